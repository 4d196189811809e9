// The tutorial bubbles' text layout: lines broken for a width, full lines justified word by
// word with the last word flush right, and a quality that tells how much the lines stretch.

#include "GLevel.h"

#include "GLevelUi.h"
#include "GText.h"
#include "GTextLine.h"

namespace {

constexpr float kZoom = 0.714f;
/** The mean stretch per word at which the quality reaches 0. */
constexpr float kWorstStretch = 40;

bool isSpace(char c) { return c == ' '; }

/** Draws a full line word by word over the width; returns the stretch m between the words and
 *  the number of words. Each word takes the spaces after it; the word with index s (the number of
 *  spaces) is drawn flush with the right edge. */
float justifyLine(const GTextLine &line, GText *lpFont, bool bDraw, float x, float y, float fWidth, float fKerning,
                  int32_t &nWords) {
    int32_t nSpaces = 0;
    for (int32_t i = 0; i < line.nBytes; i++)
        if (isSpace(line.szText[i]))
            nSpaces++;
    float m = nSpaces > 0 ? (fWidth - line.fWidth) / static_cast<float>(nSpaces) : 0;
    nWords = 0;
    float fPen = x;
    int32_t nStart = 0;
    while (nStart < line.nBytes) {
        // A word: its characters, then the spaces that follow it.
        int32_t nEnd = nStart;
        while (nEnd < line.nBytes && !isSpace(line.szText[nEnd]))
            nEnd += GTextLine::charBytes(line.szText + nEnd);
        while (nEnd < line.nBytes && isSpace(line.szText[nEnd]))
            nEnd++;
        char szWord[GTextLine::kBufferSize];
        float fWordWidth = 0;
        int32_t nLength = 0;
        for (int32_t i = nStart; i < nEnd;) {
            int32_t n = GTextLine::charBytes(line.szText + i);
            fWordWidth += GTextLine::charWidth(lpFont, line.szText + i, n, fKerning, kZoom);
            for (int32_t k = 0; k < n; k++)
                szWord[nLength++] = line.szText[i + k];
            i += n;
        }
        szWord[nLength] = '\0';
        float fWordX = nWords == nSpaces ? x + fWidth - fWordWidth : fPen;
        if (bDraw && lpFont)
            lpFont->drawStringFromLeftAnchored(szWord, fWordX, y, fKerning, kZoom, false);
        fPen += fWordWidth + m;
        nWords++;
        nStart = nEnd;
    }
    return m;
}

} // namespace

void GLevel::blitJustifiedText(const char *lpszText, GText *lpFont, float fLineHeight, bool bDraw, float x, float y,
                               float fWidth, float fMaxHeight, float fKerning, float fLineSpacing, float &fQuality,
                               float &fHeight) {
    bool bBreakAtSpaces = !GLevelUi::isCJK();
    const char *lpszCursor = lpszText ? lpszText : "";
    float fUsed = 0;
    float fStretch = 0;
    int32_t nLines = 0;
    GTextLine line;
    for (;;) {
        line.read(lpszCursor, lpFont, fKerning, kZoom, fWidth, bBreakAtSpaces, false);
        nLines++;
        float fLineY = y + fUsed;
        if (line.nEnd == GTextLine::kOverflow && bBreakAtSpaces) {
            int32_t nWords = 0;
            float m = justifyLine(line, lpFont, bDraw, x, fLineY, fWidth, fKerning, nWords);
            fStretch += m * static_cast<float>(nWords);
        } else if (bDraw && lpFont) {
            lpFont->drawStringFromLeftAnchored(line.szText, x, fLineY, fKerning, kZoom, false);
        }
        fUsed += fLineHeight + fLineSpacing;
        if (line.nEnd == GTextLine::kParagraphEnd)
            fUsed += fLineHeight + fLineSpacing;
        if (line.bBlank)
            fUsed -= fLineHeight / 2;
        if (!*lpszCursor || (fMaxHeight != 0 && fUsed > fMaxHeight))
            break;
    }
    // nLines is at least 1: even an empty text gives one (blank) line.
    float g = fStretch / static_cast<float>(nLines);
    fQuality = g >= kWorstStretch ? 0 : 1 - g / kWorstStretch;
    fHeight = fUsed - fLineSpacing;
}
