// Drawing the text field: the bevelled box, the text scrolled so that the cursor stays
// visible, and the cursor bar.

#include "KWidgetEdit.h"

#include "GText.h"
#include "GTextLine.h"
#include "KGraphic.h"
#include "KSysDebug.h"

#include <algorithm>
#include <cstring>

// Draws the box, then the visible characters one at a time, then a bar below the cursor's place
// when the field has focus. Each blit measures the characters again before anything else about the
// text, because the scroll distance, the first visible character and the bar are all sums of those
// widths. A character that would start left of the text area is left out whole.
void KWidgetEdit::drawBox(float x, float y, float w, float h, float fBlend) {
    KGraphic *lpBox = _lpBoxGraphic;
    if (!lpBox)
        return;
    const float *c = (_nState == K_WIDGET_OVER || _nState == K_WIDGET_PRESSED) ? _fColorOver : _fColor;
    float fAlpha = c[3] * fBlend;
    if (!_bBevel) {
        lpBox->drawRect(x, y, x + w, y + h, c[0], c[1], c[2], fAlpha);
        return;
    }
    float dr = c[0] * 0.5f, dg = c[1] * 0.5f, db = c[2] * 0.5f;
    // The edge shades come from the fill colour: a channel of 0.3 gives 0.15 for dark and 0.6 for
    // light, and one of 0.7 is capped at 1 for light.
    float lr = std::min(c[0] * 2, 1.0f), lg = std::min(c[1] * 2, 1.0f), lb = std::min(c[2] * 2, 1.0f);
    float fEdgeAlpha = fAlpha * 0.8f;
    // Dark strips run along the top and left, light ones along the bottom and right, each edge two
    // units thick. They meet at the corners without overlapping, so the translucent colour is not
    // laid down twice.
    const float dark[4][4] = {
        {x, y, x + w, y + 1}, {x, y + 1, x + w - 1, y + 2}, {x, y + 2, x + 1, y + h}, {x + 1, y + 2, x + 2, y + h - 1}};
    const float light[4][4] = {{x + 2, y + h - 2, x + w, y + h - 1},
                               {x + 1, y + h - 1, x + w, y + h},
                               {x + w - 2, y + 2, x + w - 1, y + h - 2},
                               {x + w - 1, y + 1, x + w, y + h - 2}};
    for (const auto &r : dark)
        lpBox->drawRect(r[0], r[1], r[2], r[3], dr, dg, db, fEdgeAlpha);
    for (const auto &r : light)
        lpBox->drawRect(r[0], r[1], r[2], r[3], lr, lg, lb, fEdgeAlpha);
    lpBox->drawRect(x + 2, y + 2, x + w - 2, y + h - 2, c[0], c[1], c[2], fAlpha);
}

uint32_t KWidgetEdit::copyChar(uint32_t nIndex, char (&szChar)[kCharBuffer]) const {
    uint32_t nTotal = charLength(nIndex);
    // At most 7 bytes are copied to leave room for the terminator, but the full length is returned
    // so that the caller still steps past the whole character.
    uint32_t nBytes = std::min(nTotal, kCharBuffer - 1);
    std::memcpy(szChar, _szText + nIndex, nBytes);
    szChar[nBytes] = 0;
    return nTotal;
}

float KWidgetEdit::textWidth(const char *lpszText, float fZoom) const {
    if (!_lpFont || !lpszText)
        return 0;
    float fWidth = 0;
    for (const char *p = lpszText; *p;) {
        const int32_t nBytes = GTextLine::charBytes(p);
        fWidth += GTextLine::charWidth(_lpFont, p, nBytes, _fTextKerning, fZoom, false);
        p += nBytes;
    }
    return fWidth;
}

void KWidgetEdit::measureChars() {
    char szChar[kCharBuffer];
    for (uint32_t i = 0; i < _nLength;) {
        uint32_t nTotal = copyChar(i, szChar);
        // Negative widths are raised to 0 so that the running sums never shrink, which the search
        // for the first visible character depends on.
        _fCharWidth[i] = std::max(_lpFont->getStringWidth(szChar, _fTextKerning, _fTextZoom, false), 0.0f);
        // Clears widths left by an earlier text, so that sums taken byte by byte count each
        // character once.
        for (uint32_t j = 1; j < nTotal; j++)
            _fCharWidth[i + j] = 0;
        i += nTotal;
    }
}

void KWidgetEdit::blit(float x, float y, float, float, float w, float h, float fBlend) {
    drawBox(x, y, w, h, fBlend);
    if (!_lpFont)
        return;
    float fAreaWidth = w - kTextMargin;
    float fTop = y + (h - _fFontHeight) / 2 + _fTextShiftY;
    measureChars();

    // Scroll so that the cursor stays inside the text area.
    float fCursorX = kTextLeft;
    for (uint32_t i = 0; i < _nCursor && i < _nLength; i++)
        fCursorX += _fCharWidth[i];
    // In a field 120 wide the area is 100. With characters 10 wide and the cursor at byte 13,
    // fCursorX is 134 and the scroll 34; the right edges 10, 20, 30, 40 make index 3 the first
    // candidate.
    float fScroll = std::max(fCursorX - fAreaWidth, 0.0f);
    uint32_t nFirst = 0;
    for (float fRight = 0; nFirst < _nLength; nFirst++) {
        fRight += _fCharWidth[nFirst];
        if (fRight >= fScroll)
            break;
    }
    KAssert(nFirst <= _nCursor);

    _lpFont->setBlend(fBlend);
    float fOffset = 0;
    for (uint32_t i = 0; i < nFirst; i++)
        fOffset += _fCharWidth[i];
    char szChar[kCharBuffer];
    for (uint32_t i = nFirst; i < _nLength;) {
        float fShown = fOffset - fScroll;
        if (fShown >= fAreaWidth)
            break;
        uint32_t nTotal = copyChar(i, szChar);
        // In that example index 3 would start at 30 - 34 = -4 and is skipped, and index 4 is drawn
        // 6 past the text's left edge.
        if (fShown >= 0)
            _lpFont->drawStringFromLeft(szChar, x + kTextLeft + fShown, fTop, _fTextKerning, _fTextZoom, false);
        fOffset += _fCharWidth[i];
        i += nTotal;
    }

    if (_bFocused && _lpBoxGraphic) {
        float fLeft = x + kTextLeft - fScroll;
        for (uint32_t i = 0; i < _nCursor && i < _nLength; i++)
            fLeft += _fCharWidth[i];
        // The bar spans the character at the cursor. At the end of the text it is 14 wide, from 1
        // to 15 past the last character, so the right edge is computed before the left one moves.
        float fRight = _nCursor < _nLength ? fLeft + _fCharWidth[_nCursor] : fLeft + 1 + 14;
        if (_nCursor >= _nLength)
            fLeft += 1;
        _lpBoxGraphic->drawRect(fLeft, fTop + _fFontHeight, fRight, fTop + _fFontHeight + 2, _fCursorColor[0],
                                _fCursorColor[1], _fCursorColor[2], fBlend);
    }
    // The blend is set on the font itself, so it is put back to full for whatever is drawn with
    // that font next.
    _lpFont->setBlend(1.0f);
}
