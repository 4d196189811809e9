#pragma once
// The polled pointer: the last touch position in game coordinates (on the desktop also where
// the mouse hovers) and whether a finger is down. Written by the window as touches and hovers
// arrive, read by the game's widgets and screens. Main thread only.

#include <cstdint>

class KInput {
public:
    /** Last pointer x; only the low 16 bits of the stored value, as a signed number. */
    static int32_t getMouseX();
    static int32_t getMouseY();
    static bool getLeftButtonState();
    /** Stores the position; phase 0 presses the button, phase 2 releases it. */
    static void processTouchDown(int32_t nX, int32_t nY, int32_t nPhase);
    /** Back to the start state: (-1000, -1000), button up (tests, window creation). */
    static void reset();

    static int32_t g_nXMouse;
    static int32_t g_nYMouse;
    static bool g_bMouseButtonDown;
};
