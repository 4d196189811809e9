// The polled pointer state of KInput.

#include "KInput.h"

// Holds one static pointer position and button flag that each touch or hover overwrites and the
// getters read.
int32_t KInput::g_nXMouse = -1000;
int32_t KInput::g_nYMouse = -1000;
bool KInput::g_bMouseButtonDown = false;

int32_t KInput::getMouseX() {
    // 40000 reads back as -25536, while -1000 survives unchanged.
    return static_cast<int16_t>(static_cast<uint32_t>(g_nXMouse) & 0xffff);
}

int32_t KInput::getMouseY() {
    return static_cast<int16_t>(static_cast<uint32_t>(g_nYMouse) & 0xffff);
}

bool KInput::getLeftButtonState() {
    return g_bMouseButtonDown;
}

void KInput::processTouchDown(int32_t nX, int32_t nY, int32_t nPhase) {
    g_nXMouse = nX;
    g_nYMouse = nY;
    // Phase 1 moves the position and leaves the button alone.
    if (nPhase == 0)
        g_bMouseButtonDown = true;
    else if (nPhase == 2)
        g_bMouseButtonDown = false;
}

void KInput::reset() {
    g_nXMouse = -1000;
    g_nYMouse = -1000;
    g_bMouseButtonDown = false;
}
