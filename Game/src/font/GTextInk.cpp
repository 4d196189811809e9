// Where a string's glyphs leave ink, as the drawing places them (see GText::getStringInk).

#include "GText.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {
constexpr float kUncut = std::numeric_limits<float>::max();
}

GText::GInk GText::getStringInk(const char *lpszText, float fKerning, float fZoom, bool bFirstKern,
                                Placement placement) {
    GInk ink;
    if (!lpszText || !_lpFontTable)
        return ink;
    // Every table begins with the space, on an empty area that the blank characters share.
    const GFont &blank = _lpFontTable[0];
    float fPen = 0;
    forEachGlyph(lpszText, bFirstKern, [&](const GFont &glyph, int32_t nPage, bool bKernBefore) {
        if (bKernBefore)
            fPen += fZoom * glyph.nKernBefore;
        const bool bBlank = blank.nCode == ' ' && std::abs(glyph.nX1) == blank.nX1 && glyph.nY1 == blank.nY1 &&
                            glyph.nX2 == blank.nX2 && glyph.nY2 == blank.nY2 && glyph.nPage == blank.nPage;
        // A string cut at a height is taken whole.
        const GGlyphPlace place = placeGlyph(glyph, nPage, fPen, 0, kUncut, fKerning, fZoom, placement);
        if (place.bDrawn && !bBlank) {
            const GInk &letter = place.letter;
            if (ink.empty()) {
                ink = letter;
            } else {
                ink.fLeft = std::min(ink.fLeft, letter.fLeft);
                ink.fTop = std::min(ink.fTop, letter.fTop);
                ink.fRight = std::max(ink.fRight, letter.fRight);
                ink.fBottom = std::max(ink.fBottom, letter.fBottom);
            }
        }
        fPen += fZoom * (glyph.nAdvance + fKerning + _fKerning[nPage]);
    });
    return ink;
}
