// Where one glyph goes: the one placement that drawing a string and finding its ink share.

#include "GText.h"

#include <algorithm>
#include <cstdlib>

GText::GGlyphPlace GText::placeGlyph(const GFont &glyph, int32_t nPage, float fPen, float y, float fMaxHeight,
                                     float fKerning, float fZoom, Placement placement) const {
    GGlyphPlace place;
    const float s = fKerning == 0 ? 0.5f : 1.0f;
    const float fLeft = static_cast<float>(std::abs(glyph.nX1));
    const float fOffsetY = static_cast<float>(_nYOffset[nPage] + glyph.nYOffset);
    const float w = glyph.nX2 + 1.0f - fLeft, h = glyph.nY2 + 1.0f - glyph.nY1;
    place.bTurned = glyph.nX1 < 0;
    place.sx1 = fLeft - s;
    place.sy1 = static_cast<float>(glyph.nY1);
    place.sx2 = glyph.nX2 + 1.0f;
    place.sy2 = glyph.nY2 + 1.0f;
    place.fDestX = fPen - s;
    place.fDestY = y + fOffsetY;
    if (placement == Placement::Anchored) {
        // Zoomed about the pen on the line top: the pivot sits s right of the picture's left edge.
        place.fDestY = y + fZoom * fOffsetY;
        place.cx = -(w - s) / 2;
        place.cy = -h / 2;
    } else if (placement == Placement::MaxHeight) {
        place.sy2 = place.sy1 + std::min(fMaxHeight - fOffsetY, h);
    }
    place.bDrawn = _lpKGraphic[nPage] && place.sy2 > place.sy1;

    // As the batch zooms the picture: about its middle moved by (cx, cy), the pivot in place.
    const float fPictureW = place.sx2 - place.sx1, fPictureH = place.sy2 - place.sy1;
    const float px = place.cx + fPictureW / 2, py = place.cy + fPictureH / 2;
    const float fLetter = place.bTurned ? 0 : s;
    place.letter.fLeft = place.fDestX + px + (fLetter - px) * fZoom;
    place.letter.fRight = place.letter.fLeft + w * fZoom;
    place.letter.fTop = place.fDestY + py - py * fZoom;
    place.letter.fBottom = place.letter.fTop + fPictureH * fZoom;
    return place;
}
