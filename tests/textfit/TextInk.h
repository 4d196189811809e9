#pragma once
// Where a drawing leaves ink on the game screen, read back from the current GL context: a part of
// the game's area is cleared to grey, the drawing runs alone, and the bounding box of the pixels
// that stand out from the grey (a channel more than 24 away from it) is its ink: a drawing in a
// colour near that grey, or that leaves only such faint pixels, leaves none. Or, over what lay
// under it where it was drawn (read then, an Underlay): the drawing runs alone over black and
// over grey, which tells how it covers and tints each pixel, and its ink is the pixels where it
// stands out from what lies under it, as it would have been laid over that (a text in the colour
// of the panel it is drawn on leaves none). Runs between two frames of a running game (its
// fonts, batch and GL context); the next frame draws the screen again.

#include "TextFitJudge.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace textfit {

/** The ink lpDraw leaves inside the game rectangle around (800 by 600 coordinates, cut to the
 *  screen); empty when it leaves none there. */
Rect inkOf(const std::function<void()> &lpDraw, const Rect &around);

/** What the screen showed in a game rectangle at one moment: its drawable's pixels there (from
 *  the bottom row up). */
struct Underlay {
    Rect around;
    std::vector<uint32_t> pixels;
};

/** The pixels inside the game rectangle around as the drawable holds them now. */
Underlay underlayOf(const Rect &around);

/** The ink lpDraw leaves where it stands out from what lay under it (in the rectangle read into
 *  the underlay, while the drawable keeps its size); empty when it leaves none. */
Rect inkOver(const std::function<void()> &lpDraw, const Underlay &under);

/** The whole game screen. */
constexpr Rect kWholeScreen = {0, 0, 800, 600};

} // namespace textfit
