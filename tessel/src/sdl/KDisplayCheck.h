#pragma once
// Whether the program has a display to show itself on. Where the desktop has none (no DISPLAY
// and no WAYLAND_DISPLAY: over ssh, on a server), SDL falls back to a video driver that shows
// nothing (offscreen, or dummy), and a program started there would run unseen for ever. Tests
// and benchmarks ask for the offscreen driver through SDL_VIDEODRIVER: that is not such a case.

/** True when lpszDriver, SDL's video driver, is one that shows nothing and lpszAsked (the driver
 *  asked for: one name or several separated by commas, null or empty when none was) does not
 *  name it. Names compare without regard to case. */
bool kIsUnaskedHeadlessDriver(const char *lpszDriver, const char *lpszAsked);

/** The same for SDL's running video subsystem and the driver asked for (SDL_VIDEODRIVER or the
 *  hint of that name); false while SDL's video is not started. */
bool kHasNoDisplay();
