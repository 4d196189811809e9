// The tutorial bubbles' text layout: lines broken for a width, full lines justified word by
// word with the last word flush right (where that would open their gaps too wide, the font's own
// word space and the line's end ragged), and a quality that tells how much the lines stretch, or
// in a language without spaces how short its full lines fall.

#include "GLevel.h"

#include "GJustify.h"
#include "GLevelUi.h"
#include "GText.h"
#include "GTextLine.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float kZoom = GLevel::kBubbleTextZoom;
/** The mean stretch per word at which the quality reaches 0. */
constexpr float kWorstStretch = 40;
/** The share of the width below which a full line that is not stretched is short. */
constexpr float kFullLine = 2.0f / 3.0f;

bool isSpace(char c) { return c == ' '; }

/** A word of a line: its bytes from nStart to nEnd, the spaces that follow it included, and its
 *  width as drawn. */
struct GWord {
    int32_t nStart, nEnd;
    float fWidth;
};

/** The spaces a word takes after it. */
int32_t spacesAfter(const GTextLine &line, const GWord &word) {
    int32_t nSpaces = 0;
    for (int32_t i = word.nEnd - 1; i >= word.nStart && isSpace(line.szText[i]); i--)
        nSpaces++;
    return nSpaces;
}

/** A word's bytes as a string. */
void copyWord(const GTextLine &line, const GWord &word, char *lpszWord) {
    memcpy(lpszWord, line.szText + word.nStart, static_cast<size_t>(word.nEnd - word.nStart));
    lpszWord[word.nEnd - word.nStart] = '\0';
}

/** Cuts a line into words, each taking the spaces after it; returns the number of words. Each
 *  is measured as it stands in the line and is drawn so, with the pen movement before its first
 *  letter but the line's first word's, so the words fill the line exactly. */
int32_t cutWords(const GTextLine &line, GText *lpFont, float fKerning, GWord *lpWords) {
    int32_t nWords = 0;
    char szWord[GTextLine::kBufferSize];
    for (int32_t nStart = 0; nStart < line.nBytes;) {
        int32_t nEnd = nStart;
        while (nEnd < line.nBytes && !isSpace(line.szText[nEnd]))
            nEnd += GTextLine::charBytes(line.szText + nEnd);
        while (nEnd < line.nBytes && isSpace(line.szText[nEnd]))
            nEnd++;
        GWord &word = lpWords[nWords++];
        word = GWord{nStart, nEnd, 0};
        copyWord(line, word, szWord);
        float fWidth = lpFont ? lpFont->getStringWidth(szWord, fKerning, kZoom, nStart > 0) : 0;
        word.fWidth = fWidth > 0 ? fWidth : 0;
        nStart = nEnd;
    }
    return nWords;
}

/** Draws a full line over the width: word by word, with s the number of spaces, the words
 *  sharing what the width leaves over, m for each space, and the word with index s flush with
 *  the right edge; where m would open the gaps too wide, with the font's own word space and the
 *  line's end ragged (GJustify); a line without a space from the left. Returns the stretch m the
 *  line takes or would take, and the number of words. */
float justifyLine(const GTextLine &line, GText *lpFont, bool bDraw, float x, float y, float fWidth, float fKerning,
                  int32_t &nWords) {
    // Every word takes at least one byte of the line.
    GWord words[GTextLine::kBufferSize];
    nWords = cutWords(line, lpFont, fKerning, words);
    int32_t nSpaces = 0;
    for (int32_t i = 0; i < line.nBytes; i++)
        if (isSpace(line.szText[i]))
            nSpaces++;
    float fWordsWidth = 0;
    for (int32_t i = 0; i < nWords; i++)
        fWordsWidth += words[i].fWidth;
    const float fSpace = lpFont ? std::max(0.0f, lpFont->getStringWidth(" ", fKerning, kZoom, false)) : 0;
    const GJustify::GSpread spread =
        GJustify::spread(fWidth, fWordsWidth, nSpaces, fSpace, GJustify::wordSpaceGrowth(fKerning, kZoom), false);
    if (!spread.bJustified && spread.fGrowth == 0) {
        if (bDraw && lpFont)
            lpFont->drawStringFromLeftAnchored(line.szText, x, y, fKerning, kZoom, false);
        return spread.fStretch;
    }
    float fPen = x;
    char szWord[GTextLine::kBufferSize];
    for (int32_t i = 0; i < nWords; i++) {
        float fWordX = spread.bJustified && i == nSpaces ? x + fWidth - words[i].fWidth : fPen;
        if (bDraw && lpFont) {
            copyWord(line, words[i], szWord);
            lpFont->drawStringFromLeftAnchored(szWord, fWordX, y, fKerning, kZoom, i > 0);
        }
        fPen += words[i].fWidth + spread.fGrowth * static_cast<float>(spacesAfter(line, words[i]));
    }
    return spread.fStretch;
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
        line.read(lpszCursor, lpFont, fKerning, kZoom, fWidth, bBreakAtSpaces, false,
                  GJustify::wordSpaceGrowth(fKerning, kZoom));
        nLines++;
        float fLineY = y + fUsed;
        if (line.nEnd == GTextLine::kOverflow && bBreakAtSpaces) {
            int32_t nWords = 0;
            float m = justifyLine(line, lpFont, bDraw, x, fLineY, fWidth, fKerning, nWords);
            fStretch += m * static_cast<float>(nWords);
        } else {
            // A full line of a language without spaces is not stretched; one that fills less
            // than two thirds of the width counts what it lacks as a justified line counts its
            // stretch, so that the bubble takes a width that leaves no short line in the middle.
            if (line.nEnd == GTextLine::kOverflow)
                fStretch += std::max(0.0f, fWidth * kFullLine - line.fWidth);
            if (bDraw && lpFont)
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
