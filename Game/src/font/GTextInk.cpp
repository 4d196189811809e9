// Where a string's glyphs leave ink, as the drawing places them (see GText::getStringInk).

#include "GText.h"

#include <algorithm>
#include <cstdlib>

GText::GInk GText::getStringInk(const char *lpszText, float fKerning, float fZoom, bool bFirstKern,
                                Placement placement) {
    GInk ink;
    if (!lpszText || !_lpFontTable)
        return ink;
    // Every table begins with the space, on an empty area that the blank characters share.
    const GFont &blank = _lpFontTable[0];
    // As drawString places a glyph: its picture is taken from s left of the glyph's own columns
    // (an empty one), drawn from s left of the pen, and zoomed about the pen on the line top
    // (anchored) or about its own middle.
    const float s = fKerning == 0 ? 0.5f : 1.0f;
    float fPen = 0;
    forEachGlyph(lpszText, bFirstKern, [&](const GFont &glyph, int32_t nPage, bool bKernBefore) {
        if (bKernBefore)
            fPen += fZoom * glyph.nKernBefore;
        const float fLeft = static_cast<float>(std::abs(glyph.nX1));
        const bool bBlank = blank.nCode == ' ' && fLeft == blank.nX1 && glyph.nY1 == blank.nY1 && glyph.nX2 == blank.nX2 &&
                            glyph.nY2 == blank.nY2 && glyph.nPage == blank.nPage;
        if (!bBlank) {
            const float w = glyph.nX2 + 1.0f - fLeft, h = glyph.nY2 + 1.0f - glyph.nY1;
            const float fTop = static_cast<float>(_nYOffset[nPage] + glyph.nYOffset);
            // The picture's empty column lies left of the letter, or right of it when it is turned.
            const float fQuad = fPen - s, fLetter = glyph.nX1 < 0 ? 0 : s;
            const bool bAnchored = placement == Placement::Anchored;
            const float px = bAnchored ? s : (w + s) / 2;
            const float x1 = fQuad + px + (fLetter - px) * fZoom, x2 = x1 + w * fZoom;
            const float y1 = bAnchored ? fZoom * fTop : fTop + h / 2 * (1 - fZoom), y2 = y1 + h * fZoom;
            if (ink.empty()) {
                ink = GInk{x1, y1, x2, y2};
            } else {
                ink.fLeft = std::min(ink.fLeft, x1);
                ink.fTop = std::min(ink.fTop, y1);
                ink.fRight = std::max(ink.fRight, x2);
                ink.fBottom = std::max(ink.fBottom, y2);
            }
        }
        fPen += fZoom * (glyph.nAdvance + fKerning + _fKerning[nPage]);
    });
    return ink;
}
