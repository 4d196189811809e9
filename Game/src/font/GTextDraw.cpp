// Drawing strings glyph by glyph into the shared batch, switching batches only when the page
// changes.

#include "GGame.h"
#include "GText.h"

#include "KBatch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void GText::drawStringFromLeft(const char *lpszText, float x, float y, float fKerning, float fZoom,
                               bool bFirstKern) {
    drawString(lpszText, x, y, 0, fKerning, fZoom, bFirstKern, Placement::FromLeft);
}

void GText::drawStringFromLeftAnchored(const char *lpszText, float x, float y, float fKerning, float fZoom,
                                       bool bFirstKern) {
    drawString(lpszText, x, y, 0, fKerning, fZoom, bFirstKern, Placement::Anchored);
}

void GText::drawStringFromLeftMaxHeight(const char *lpszText, float x, float y, float fMaxHeight, float fKerning,
                                        float fZoom, bool bFirstKern) {
    if (fMaxHeight <= 0)
        return;
    drawString(lpszText, x, y, fMaxHeight, fKerning, fZoom, bFirstKern, Placement::MaxHeight);
}

void GText::drawStringCentered(const char *lpszText, float x1, float x2, float y, float fKerning, float fZoom) {
    if (!lpszText || !_lpFontTable)
        return;
    float fWidth = getStringWidth(lpszText, fKerning, fZoom, false);
    if (fWidth <= 0)
        return;
    drawStringFromLeft(lpszText, x1 + ((x2 - x1) - fWidth) / 2, y, fKerning, fZoom, false);
}

void GText::drawAgain(const GDrawnString &drawn) {
    drawString(drawn.lpszText, drawn.x, drawn.y, drawn.fMaxHeight, drawn.fKerning, drawn.fZoom, drawn.bFirstKern,
               drawn.placement);
}

void GText::drawString(const char *lpszText, float x, float y, float fMaxHeight, float fKerning, float fZoom,
                       bool bFirstKern, Placement placement) {
    KBatch *lpBatch = GGame::_lpBatch;
    if (!lpszText || !lpBatch || !_lpKGraphic[0] || !_lpFontTable || getNumChars(lpszText) < 1)
        return;
    if (_lpOnDraw)
        _lpOnDraw(GDrawnString{this, lpszText, x, y, fMaxHeight, fKerning, fZoom, bFirstKern, placement});

    // Glyphs sit half a pixel left of the pen without extra kerning, one pixel with it.
    float s = fKerning == 0 ? 0.5f : 1.0f;
    float fPen = x;
    int32_t nCurrentPage = -1;
    int32_t nDrawn = 0;
    forEachGlyph(lpszText, bFirstKern, [&](const GFont &glyph, int32_t nPage, bool bKernBefore) {
        nDrawn++;
        if (bKernBefore)
            fPen += fZoom * glyph.nKernBefore;

        KGraphic *lpPage = _lpKGraphic[nPage];
        bool bFlipped = glyph.nX1 < 0;
        float fLeft = static_cast<float>(std::abs(glyph.nX1));
        float fOffsetY = static_cast<float>(_nYOffset[nPage] + glyph.nYOffset);
        float sx1 = fLeft - s, sy1 = glyph.nY1, sx2 = glyph.nX2 + 1.0f, sy2 = glyph.nY2 + 1.0f;
        float fDestY = y + fOffsetY, cx = 0, cy = 0;
        if (placement == Placement::Anchored) {
            fDestY = y + fZoom * fOffsetY;
            cx = -(glyph.nX2 + 1 - fLeft - s) / 2;
            cy = -(glyph.nY2 + 1.0f - glyph.nY1) / 2;
        } else if (placement == Placement::MaxHeight) {
            sy2 = glyph.nY1 + std::min(fMaxHeight - fOffsetY, glyph.nY2 + 1.0f - glyph.nY1);
        }

        // A glyph on a page that is not set, or cut away entirely, still moves the pen.
        if (lpPage && sy2 > sy1) {
            if (nPage != nCurrentPage) {
                if (nCurrentPage >= 0)
                    lpBatch->endBatch();
                lpBatch->beginBatch(lpPage);
                nCurrentPage = nPage;
            }
            if (bFlipped)
                lpBatch->blitAlphaRectFx(sx1, sy1, sx2, sy2, fPen - s, fDestY, 0, fZoom, _fBlend, true, true, cx,
                                         cy);
            else
                lpBatch->blitFastRectFxF(sx1, sy1, sx2, sy2, fPen - s, fDestY, fZoom, _fBlend, cx, cy);
        }
        fPen += fZoom * (glyph.nAdvance + fKerning + _fKerning[nPage]);
    });
    if (nCurrentPage >= 0)
        lpBatch->endBatch();
    // Line feeds are never drawn; any other character without a glyph is a hole in the text.
    const auto nLineFeeds = static_cast<int32_t>(std::count(lpszText, lpszText + strlen(lpszText), '\n'));
    _nMissingGlyphs += getNumChars(lpszText) - nLineFeeds - nDrawn;
}
