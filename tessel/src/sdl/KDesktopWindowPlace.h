#pragma once
// Where the game's window opens on the desktop. A window manager draws its frame (title bar,
// borders) around the window and places the two together; a window laid out for the whole
// screen would then run past a laptop screen's bottom edge. The frame is known only once the
// window is shown: the window is then sized and moved so that it fits the usable part of its
// display (less the panels) with its frame, centred on it.

#include <SDL.h>

#include <cstdint>

/** Sizes and moves a shown window: nWantedWidth x nWantedHeight where the usable area has room
 *  for it and its frame, else the largest size of the same shape that does (never below the
 *  minimum), the window and its frame centred on the area. Waits a moment for the window
 *  manager's frame where one runs; without one the window keeps no frame. */
void kPlaceDesktopWindow(SDL_Window *lpWindow, int32_t nWantedWidth, int32_t nWantedHeight, int32_t nMinWidth,
                         int32_t nMinHeight);
