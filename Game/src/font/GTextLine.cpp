// One line of a text broken for a width.

#include "GTextLine.h"

#include "GLineBreaks.h"
#include "GText.h"

#include <cstring>

namespace {

bool isBlank(const char *lpText, int32_t nBytes) {
    for (int32_t i = 0; i < nBytes; i++)
        if (lpText[i] != ' ' && lpText[i] != '\t')
            return false;
    return true;
}

} // namespace

int32_t GTextLine::charBytes(const char *p) {
    if (!*p)
        return 0;
    int32_t n = 1;
    while (n < kMaxCharBytes && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80)
        n++;
    return n;
}

float GTextLine::charWidth(GText *lpFont, const char *p, int32_t nBytes, float fKerning, float fZoom, bool bInLine) {
    if (!lpFont || nBytes <= 0 || nBytes > kMaxCharBytes)
        return 0;
    char szChar[kMaxCharBytes + 1];
    memcpy(szChar, p, static_cast<size_t>(nBytes));
    szChar[nBytes] = '\0';
    // Measured as the character sits inside a line, with the pen movement before it: a font whose
    // glyphs keep their bearing there would otherwise measure every line narrower than it draws.
    // A line's first character is drawn without it.
    float fWidth = lpFont->getStringWidth(szChar, fKerning, fZoom, bInLine);
    return fWidth > 0 ? fWidth : 0;
}

void GTextLine::read(const char *&lpszCursor, GText *lpFont, float fKerning, float fZoom, float fMaxWidth,
                     bool bBreakAtSpaces, bool bSkipCutTab, float fSpaceGrowth) {
    const char *p = lpszCursor ? lpszCursor : "";
    nBytes = 0;
    fWidth = 0;
    bCut = false;
    int32_t nBreak = 0;      // bytes in the line before its latest space or tab (0: none)
    float fBreakWidth = 0;   // the width up to it
    // Without spaces between words: the places where the line may end, and the two characters
    // before the next one.
    GLineBreaks::GPlaces places;
    uint32_t nBeforeLast = 0, nLastCode = 0;
    int32_t nLastBytes = 0; // the last character's bytes
    float fLastWidth = 0;   // and its width
    for (;;) {
        if (!*p) {
            nEnd = kTextEnd;
            break;
        }
        if (*p == '\n') {
            nEnd = kParagraphEnd;
            break;
        }
        int32_t n = charBytes(p);
        const uint32_t nCode = bBreakAtSpaces ? 0 : GLineBreaks::codeOf(p, n);
        // Only where the line fits its width.
        if (!bBreakAtSpaces && nBytes > 0 && fWidth <= fMaxWidth) {
            const uint32_t nNextCode = GLineBreaks::codeOf(p + n, charBytes(p + n));
            places.note(GLineBreaks::strengthAt(nBeforeLast, nLastCode, nCode, nNextCode), nBytes, fWidth);
        }
        // A line takes at least one character, so that every line moves the reading on.
        if (nBytes > 0 && fWidth >= fMaxWidth) {
            nEnd = kOverflow;
            break;
        }
        if (bBreakAtSpaces && (*p == ' ' || *p == '\t')) {
            nBreak = nBytes;
            fBreakWidth = fWidth;
        }
        nBeforeLast = nLastCode;
        nLastCode = nCode;
        fLastWidth = charWidth(lpFont, p, n, fKerning, fZoom, nBytes > 0);
        if (bBreakAtSpaces && *p == ' ')
            fLastWidth += fSpaceGrowth;
        memcpy(szText + nBytes, p, static_cast<size_t>(n));
        nBytes += n;
        nLastBytes = n;
        fWidth += fLastWidth;
        p += n;
        if (nBytes > kMaxBytes) {
            nEnd = *p == '\n' ? kParagraphEnd : kFull;
            break;
        }
    }
    bBlankRead = isBlank(szText, nBytes);
    // A full line goes back to a break point, and so does one that the text's end or a line
    // feed ended past the width: no line is wider than the width.
    const bool bTooWide = nEnd == kOverflow || ((nEnd == kTextEnd || nEnd == kParagraphEnd) && fWidth > fMaxWidth);
    // The best place in the line (GLineBreaks).
    if (bTooWide && !bBreakAtSpaces && !places.best(fMaxWidth, nBreak, fBreakWidth))
        nBreak = 0;
    // A line without one ends before the character that took it past the width, unless that is
    // its only one.
    if (bTooWide && nBreak == 0 && fWidth > fMaxWidth && nBytes > nLastBytes) {
        nBreak = nBytes - nLastBytes;
        fBreakWidth = fWidth - fLastWidth;
    }
    char cCutAt = 0;
    if (bTooWide && nBreak > 0 && nBreak < nBytes) {
        // Back to the break point: the text continues at the space or tab, or at the character
        // that begins the next word.
        p -= nBytes - nBreak;
        cCutAt = *p;
        nBytes = nBreak;
        fWidth = fBreakWidth;
        nEnd = kOverflow;
        bCut = true;
    }
    szText[nBytes] = '\0';
    bBlank = isBlank(szText, nBytes);
    bTextEnd = *p == '\0';
    if (*p == '\n' || *p == ' ' || *p == '\r' || (bCut && bSkipCutTab && cCutAt == '\t' && *p == '\t'))
        p++;
    lpszCursor = p;
}
