#pragma once
// The size the windowing system itself gives the game's window. SDL keeps a size of its own and
// sets it at once when it switches to full screen; where no window manager carries that out (a
// bare X server, a kiosk session) the real window keeps its old size, and a game laid out for
// SDL's size would draw past the window's edges and read the pointer in the wrong place. The
// GL view lays itself out over the real size wherever the windowing system can tell it.

#include <SDL.h>

#include <cstdint>

using KDesktopWindowSizeFn = bool (*)(SDL_Window *lpWindow, int32_t &nWidth, int32_t &nHeight);

/** The window's real size in pixels (on X11, where pixels and window units are one); false
 *  where the windowing system cannot tell (other video drivers, no window). */
bool kDesktopWindowSize(SDL_Window *lpWindow, int32_t &nWidth, int32_t &nHeight);

/** Replaces the query (tests stand in for a windowing system); null brings back the real one. */
void kSetDesktopWindowSizeSource(KDesktopWindowSizeFn lpSource);
