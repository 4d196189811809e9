// Laying out a paragraph text, and GGame::createMultilineText, which makes its widgets.

#include "GMultilineText.h"

#include "GGame.h"
#include "GJustify.h"
#include "GOptions.h"
#include "GText.h"
#include "GTextLine.h"
#include "KSysDebug.h"
#include "KWidgetText.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using GMultilineText::GLayout;
using GMultilineText::GPiece;

/** The fields of a call that every line needs. */
struct GStyle {
    GText *lpFont;
    float fWidth, fKerning, fZoom;
};

/** The width of a text as drawn on its own, or, with bInLine, as it stands inside a line, with
 *  the pen movement before its first letter. */
float widthOf(const GStyle &style, const std::string &szText, bool bInLine = false) {
    if (!style.lpFont || szText.empty())
        return 0;
    float fWidth = style.lpFont->getStringWidth(szText.c_str(), style.fKerning, style.fZoom, bInLine);
    return fWidth > 0 ? fWidth : 0;
}

/** A line without wrapping: up to a line feed or the end, at most 511 bytes; the line feed or
 *  the terminator is consumed. True when the terminator was. */
bool readUnwrapped(const char *&lpszCursor, std::string &szLine) {
    size_t nLength = 0;
    while (lpszCursor[nLength] && lpszCursor[nLength] != '\n' && nLength < size_t(GMultilineText::kMaxUnwrapped))
        nLength++;
    szLine.assign(lpszCursor, nLength);
    lpszCursor += nLength;
    if (nLength == size_t(GMultilineText::kMaxUnwrapped))
        return false; // cut: the next line goes on with the next byte
    if (*lpszCursor == '\n') {
        lpszCursor++;
        return false;
    }
    return true;
}

bool isBlank(const std::string &szLine) { return szLine.find_first_not_of(" \t") == std::string::npos; }

/** One widget for the whole line, centred on request. */
void placeLine(GLayout &layout, const GStyle &style, float y, bool bCentre, const std::string &szLine) {
    float x = bCentre ? std::ceil((style.fWidth - widthOf(style, szLine)) / 2) : 0;
    layout.pieces.push_back(GPiece{x, y, style.fWidth, szLine});
}

size_t trailingSpaces(const std::string &szWord) {
    const size_t nLast = szWord.find_last_not_of(' ');
    return nLast == std::string::npos ? szWord.size() : szWord.size() - nLast - 1;
}

/** A line of a language that breaks at spaces, one widget per word with the spaces after it,
 *  each where it stands in the line as the font sets it. A full line that may fill its width is
 *  stretched so that the piece numbered by the count of spaces ends at the right edge; any other
 *  line keeps the font's own word space, centred on request (GJustify). False, and nothing
 *  placed, for a line without a space and for one that its font already sets so (drawn at the
 *  font's own kerning and not stretched). */
bool placeWords(GLayout &layout, const GStyle &style, float y, const std::string &szLine, bool bLastLine,
                bool bCentre) {
    std::vector<GPiece> words;
    std::vector<float> leads; // the pen movement before each word's first letter
    int32_t nSpaces = 0;
    float fWordsWidth = 0;
    for (size_t nStart = 0; nStart < szLine.size();) {
        size_t nEnd = nStart;
        while (nEnd < szLine.size() && szLine[nEnd] != ' ')
            nEnd++;
        for (; nEnd < szLine.size() && szLine[nEnd] == ' '; nEnd++)
            nSpaces++;
        std::string szWord = szLine.substr(nStart, nEnd - nStart);
        // Each word is drawn on its own, without the movement before its first letter.
        const float fWordWidth = widthOf(style, szWord);
        const float fLead = nStart > 0 ? widthOf(style, szWord, true) - fWordWidth : 0;
        words.push_back(GPiece{0, y, fWordWidth, std::move(szWord)});
        leads.push_back(fLead);
        fWordsWidth += fLead + fWordWidth;
        nStart = nEnd;
    }
    if (nSpaces == 0)
        return false;
    const GJustify::GSpread spread =
        GJustify::spread(style.fWidth, fWordsWidth, nSpaces, widthOf(style, " "),
                         GJustify::wordSpaceGrowth(style.fKerning, style.fZoom), bLastLine);
    // Set as the font sets the whole line: one widget does.
    if (!spread.bJustified && spread.fGrowth == 0)
        return false;
    const float fLineWidth = fWordsWidth + spread.fGrowth * static_cast<float>(nSpaces);
    float fOffset = !spread.bJustified && bCentre ? std::ceil((style.fWidth - fLineWidth) / 2) : 0;
    for (size_t i = 0; i < words.size(); i++) {
        GPiece &word = words[i];
        fOffset += leads[i];
        word.x = spread.bJustified && static_cast<int32_t>(i) == nSpaces ? style.fWidth - word.fWidth : fOffset;
        fOffset += word.fWidth + spread.fGrowth * static_cast<float>(trailingSpaces(word.szText));
        layout.pieces.push_back(std::move(word));
    }
    return true;
}

} // namespace

namespace GMultilineText {

GLayout layout(const char *lpszText, GText *lpFont, float fWidth, float fSpacing, float fLineHeight, float fZoom,
               int32_t nFlags, float fKerning, float fHeightLimit, bool bBreakAnywhere) {
    GLayout result;
    bool bWrap = (nFlags & kWrap) != 0;
    // A wrap needs a width: without one every line would end before its first character.
    KAssert(!bWrap || fWidth > 0);
    if (fWidth <= 0)
        bWrap = false;
    const GStyle style{lpFont, fWidth, fKerning, fZoom};
    const bool bCentre = (nFlags & kCentre) != 0;
    const char *lpszCursor = lpszText ? lpszText : "";
    GTextLine line;
    std::string szLine;
    bool bTextEnd;
    do {
        float y = result.fHeight;
        bool bParagraphEnd = false;
        bool bBlank;
        if (bWrap) {
            // Every space takes the font's own word space.
            line.read(lpszCursor, lpFont, fKerning, fZoom, fWidth, !bBreakAnywhere, true,
                      GJustify::wordSpaceGrowth(fKerning, fZoom));
            szLine.assign(line.szText, static_cast<size_t>(line.nBytes));
            // Spaces before a word carried over to the next line do not make a blank line.
            bBlank = line.bBlankRead;
            bTextEnd = line.bTextEnd;
            bParagraphEnd = line.nEnd == GTextLine::kParagraphEnd;
            // Lines of languages that break at spaces are justified, but a paragraph's last.
            if (bBreakAnywhere || !placeWords(result, style, y, szLine, line.nEnd != GTextLine::kOverflow, bCentre))
                placeLine(result, style, y, bCentre, szLine);
        } else {
            bTextEnd = readUnwrapped(lpszCursor, szLine);
            bBlank = isBlank(szLine);
            placeLine(result, style, y, bCentre, szLine);
        }
        result.fHeight += fLineHeight + fSpacing;
        if (bParagraphEnd)
            result.fHeight += fLineHeight + fSpacing;
        if (bBlank)
            result.fHeight -= fLineHeight / 2;
    } while (!bTextEnd && (fHeightLimit == 0 || result.fHeight < fHeightLimit));
    result.lpszRest = bTextEnd ? nullptr : lpszCursor;
    return result;
}

} // namespace GMultilineText

void GGame::createMultilineText(float x, float &y, float fWidth, float fSpacing, KWidget *lpParent, GText *lpFont,
                                float fLineHeight, float fZoom, int32_t nFlags, const char *lpszText,
                                const char *&lpszRest, float fKerning, float fHeightLimit, bool bGlyphCentred) {
    const bool bBreakAnywhere = _lpOptions && GOptions::breaksAnywhere(_lpOptions->szLanguage);
    GMultilineText::GLayout layout = GMultilineText::layout(lpszText, lpFont, fWidth, fSpacing, fLineHeight, fZoom,
                                                           nFlags, fKerning, fHeightLimit, bBreakAnywhere);
    for (const GMultilineText::GPiece &piece : layout.pieces) {
        // The parent owns the widgets and deletes them with itself.
        auto *lpWidget = new KWidgetText(lpParent, x + piece.x, y + piece.y, piece.fWidth, fLineHeight, 1);
        if (lpParent)
            lpWidget->setLayer(lpParent->_nLayer);
        lpWidget->setFont(lpFont);
        lpWidget->setZoom(fZoom);
        lpWidget->setText(piece.szText.c_str());
        lpWidget->setKerning(fKerning);
        lpWidget->_bAnchored = bGlyphCentred;
    }
    y += layout.fHeight;
    lpszRest = layout.lpszRest;
}
