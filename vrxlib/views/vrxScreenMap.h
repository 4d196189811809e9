#pragma once
// Where the view kit's screen of 1024 by 768 points lies on the game's window: scaled into the
// game screen (the size the game asked of its window), keeping the 4:3 shape and centred, and
// through it into the same 4:3 area of the drawable, between the same bars, as the game's own
// pictures. The one mapping the drawing, the touches and the label pictures share.

#include "vrxGeometry.h"

#include <cstdint>

struct vrxScreenMap {
    static constexpr float kWidth = 1024;
    static constexpr float kHeight = 768;

    /** Game units per point and where point (0, 0) lies on the game screen. */
    float fGameScale = 1, fGameX = 0, fGameY = 0;
    /** Drawable pixels per point and where point (0, 0) lies in the drawable, from its top left. */
    float fPixelScale = 1, fPixelX = 0, fPixelY = 0;

    vrxPoint toGame(vrxPoint p) const { return {fGameX + p.x * fGameScale, fGameY + p.y * fGameScale}; }
    vrxPoint fromGame(vrxPoint p) const { return {(p.x - fGameX) / fGameScale, (p.y - fGameY) / fGameScale}; }
    vrxPoint toPixels(vrxPoint p) const { return {fPixelX + p.x * fPixelScale, fPixelY + p.y * fPixelScale}; }
};

/** The mapping for a game screen and a drawable of those sizes; sizes of 0 or less map one
 *  point to one unit at the origin. */
vrxScreenMap vrxMapScreen(int32_t nGameWidth, int32_t nGameHeight, int32_t nDrawableWidth, int32_t nDrawableHeight);
