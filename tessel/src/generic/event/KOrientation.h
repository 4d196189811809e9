#pragma once
// The one numbering of how the screen is held, used by the event record (nOrientation), the
// window (createGameWindow, setOrientation, getOrientation) and the platform's view controller.

#include <cstdint>

enum KOrientation : int32_t {
    /** Not known, or the device lies flat (orientation events only). */
    K_ORIENTATION_UNKNOWN = -1,
    K_ORIENTATION_PORTRAIT = 0,
    /** Landscape with the device's home button on the right. */
    K_ORIENTATION_LANDSCAPE_RIGHT = 1,
    K_ORIENTATION_PORTRAIT_UPSIDE_DOWN = 2,
    /** Landscape with the device's home button on the left. */
    K_ORIENTATION_LANDSCAPE_LEFT = 3,
};

/** True for the two portrait orientations. */
constexpr bool kIsPortrait(int32_t nOrientation) {
    return nOrientation == K_ORIENTATION_PORTRAIT || nOrientation == K_ORIENTATION_PORTRAIT_UPSIDE_DOWN;
}

/** True for the two landscape orientations. */
constexpr bool kIsLandscape(int32_t nOrientation) {
    return nOrientation == K_ORIENTATION_LANDSCAPE_RIGHT || nOrientation == K_ORIENTATION_LANDSCAPE_LEFT;
}
