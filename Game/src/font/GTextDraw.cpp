// Drawing strings glyph by glyph into the shared batch, switching batches only when the page
// changes.

#include "GGame.h"
#include "GText.h"

#include "KBatch.h"

#include <algorithm>
#include <cstring>

// The entry points here pick a Placement and end in drawString, which walks the text with
// forEachGlyph, gets each glyph's rectangles from placeGlyph and sends the picture to
// GGame::_lpBatch. Before the first glyph, _lpOnDraw receives the arguments as a GDrawnString,
// which drawAgain can replay. After the last one, the characters that had no glyph are added to
// _nMissingGlyphs.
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
    // Returning here also skips the _lpOnDraw call and the missing-glyph count, which a small
    // positive height still reaches.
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
    // From x1 = 100 to x2 = 300, a text 80 wide starts at 100 + (200 - 80) / 2 = 160; one 240 wide
    // starts at 80, overhanging both ends equally.
    drawStringFromLeft(lpszText, x1 + ((x2 - x1) - fWidth) / 2, y, fKerning, fZoom, false);
}

// The replay passes through drawString, so it calls _lpOnDraw again while that is set, and the
// text pointer must still be valid.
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

    float fPen = x;
    // -1 means that no batch has been begun, so a string that draws nothing never calls endBatch.
    int32_t nCurrentPage = -1;
    int32_t nDrawn = 0;
    forEachGlyph(lpszText, bFirstKern, [&](const GFont &glyph, int32_t nPage, bool bKernBefore) {
        nDrawn++;
        if (bKernBefore)
            fPen += fZoom * glyph.nKernBefore;
        // A glyph on a page that is not set, or cut away entirely, still moves the pen.
        const GGlyphPlace place = placeGlyph(glyph, nPage, fPen, y, fMaxHeight, fKerning, fZoom, placement);
        if (place.bDrawn) {
            if (nPage != nCurrentPage) {
                if (nCurrentPage >= 0)
                    lpBatch->endBatch();
                lpBatch->beginBatch(_lpKGraphic[nPage]);
                nCurrentPage = nPage;
            }
            // A turned glyph is its picture turned half a turn.
            if (place.bTurned)
                lpBatch->blitAlphaRectFx(place.sx1, place.sy1, place.sx2, place.sy2, place.fDestX, place.fDestY, 0,
                                         fZoom, _fBlend, true, true, place.cx, place.cy);
            else
                lpBatch->blitFastRectFxF(place.sx1, place.sy1, place.sx2, place.sy2, place.fDestX, place.fDestY,
                                         fZoom, _fBlend, place.cx, place.cy);
        }
        // With advance 10, fKerning 1, page kerning -2 and zoom 0.5 the pen moves 4.5.
        fPen += fZoom * (glyph.nAdvance + fKerning + _fKerning[nPage]);
    });
    if (nCurrentPage >= 0)
        lpBatch->endBatch();
    // Line feeds are never drawn; any other character without a glyph is a hole in the text.
    const auto nLineFeeds = static_cast<int32_t>(std::count(lpszText, lpszText + strlen(lpszText), '\n'));
    // nDrawn counts the glyphs visited, even those cut away: 6 characters with 1 line feed and 4
    // glyphs add 1.
    _nMissingGlyphs += getNumChars(lpszText) - nLineFeeds - nDrawn;
}
