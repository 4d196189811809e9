// Resetting and clipping the pointer slots.

#include "KMultiInput.h"

#include "KInput.h"
#include "KSysDebug.h"

void KMultiInput::initialize() {
    for (int32_t i = 0; i < kSlots; i++) {
        KMultiInputSlot &slot = _mouse[i];
        slot.x = static_cast<int16_t>(KInput::getMouseX());
        slot.y = static_cast<int16_t>(KInput::getMouseY());
        for (uint8_t &bFlag : slot.bFlags)
            bFlag = 0;
        clipMouse(i);
    }
}

void KMultiInput::clipMouse(int32_t nSlot) {
    KAssert(nSlot >= 0 && nSlot < kSlots);
    if (nSlot < 0 || nSlot >= kSlots)
        return;
    KMultiInputSlot &slot = _mouse[nSlot];
    int32_t w = _nScreenWidth, h = _nScreenHeight;
    if (slot.x < 0)
        slot.x = 0;
    // Positions up to 20 pixels right of the screen stay; beyond them the slot goes to W - 21.
    if (slot.x >= w + 20)
        slot.x = w - 21;
    if (slot.y < -20)
        slot.y = -20;
    if (slot.y >= h)
        slot.y = h - 1;
}
