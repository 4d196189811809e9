#pragma once
// Where a drawing leaves ink on the game screen, read back from the current GL context: a part of
// the game's area is cleared to grey, the drawing runs alone, and the bounding box of the pixels
// that stand out from the grey (a channel more than 24 away from it) is its ink: a drawing in a
// colour near that grey, or that leaves only such faint pixels, leaves none. Runs between two
// frames of a running game (its fonts, batch and GL context); the next frame draws the screen
// again.

#include "TextFitJudge.h"

#include <functional>

namespace textfit {

/** The ink lpDraw leaves inside the game rectangle around (800 by 600 coordinates, cut to the
 *  screen); empty when it leaves none there. */
Rect inkOf(const std::function<void()> &lpDraw, const Rect &around);

/** The whole game screen. */
constexpr Rect kWholeScreen = {0, 0, 800, 600};

} // namespace textfit
