#pragma once
// Ten pointer slots (one per mouse or finger a multi-pointer input could report), each with a
// position and six button flags, kept within the logical screen. The level resets them and
// reads their click flags; nothing on this platform sets the flags.

#include <cstdint>

struct KMultiInputSlot {
    int32_t x;
    int32_t y;
    uint8_t bFlags[6]; // the fourth to sixth are the click flags
};

class KMultiInput {
public:
    static constexpr int32_t kSlots = 10;

    /** Every slot at the current pointer position (cut to 16 bits), flags cleared, clipped. */
    static void initialize();
    /** Keeps one slot's position in its bounds; other indices are refused. */
    static void clipMouse(int32_t nSlot);

    inline static KMultiInputSlot _mouse[kSlots] = {};
    inline static int32_t _nScreenWidth = 800;
    inline static int32_t _nScreenHeight = 600;
};
