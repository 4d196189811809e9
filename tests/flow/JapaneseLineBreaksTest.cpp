// Japanese lines as the game breaks them. Japanese writes no spaces between its words, so a line
// may end at many places, but not anywhere: never before closing punctuation, a small kana or
// the long-vowel mark, never after an opening bracket, and never inside a word: not between a
// kanji and the kana that follow it (止 / めよう), not inside a run of katakana, nor of Latin
// letters and digits, nor between a number and its counter. Every text of the Japanese language
// file is laid out by the game's paragraph layout with the language's real fonts at widths from
// the widest piece that cannot be broken to 500 pixels; the file's own line breaks keep the same
// rules.

#include "LanguageFixture.h"

#include "GApp.h"
#include "GMultilineText.h"
#include "GText.h"
#include "GTextLine.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

uint32_t codeOf(const char *p) {
    const int32_t n = GTextLine::charBytes(p);
    uint32_t nCode = static_cast<unsigned char>(*p);
    if (n > 1)
        nCode &= 0x3Fu >> (n - 1);
    for (int32_t k = 1; k < n; k++)
        nCode = (nCode << 6) | (static_cast<unsigned char>(p[k]) & 0x3Fu);
    return nCode;
}

bool isOneOf(uint32_t nCode, const char *lpszList) {
    for (const char *p = lpszList; *p; p += GTextLine::charBytes(p))
        if (codeOf(p) == nCode)
            return true;
    return false;
}

bool isKanji(uint32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005; }
bool isHiragana(uint32_t c) { return c >= 0x3041 && c <= 0x309F; }
bool isKatakana(uint32_t c) { return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; }
bool isDigit(uint32_t c) { return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19); }
bool isLetter(uint32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
}

/** Why a line may not end between the characters a and b; "" when it may. */
std::string whyNotBetween(uint32_t a, uint32_t b) {
    if (isOneOf(b, "、。，．・：；？！）」』】〕〉》”’ー…‥々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ),.:;!?"))
        return "a line starts with it";
    if (isOneOf(a, "（「『【〔〈《“‘(["))
        return "a line ends on an opening bracket";
    if (isKanji(a) && isHiragana(b))
        return "a kanji parted from its kana";
    if (isKatakana(a) && isKatakana(b))
        return "inside a katakana word";
    if ((isLetter(a) || isDigit(a)) && (isLetter(b) || isDigit(b)))
        return "inside a word of letters or digits";
    if (isDigit(a) && (isKanji(b) || isHiragana(b) || isKatakana(b)))
        return "a number parted from its counter";
    return "";
}

/** The pieces of a paragraph that no line may break, each as wide as the font draws it. */
float widestUnbreakable(const std::string &szParagraph, GText *lpFont) {
    float fWidest = 0;
    std::string szPiece;
    uint32_t nLast = 0;
    for (const char *p = szParagraph.c_str(); *p; p += GTextLine::charBytes(p)) {
        const uint32_t nCode = codeOf(p);
        if (!szPiece.empty() && (nLast == ' ' || nCode == ' ' || whyNotBetween(nLast, nCode).empty())) {
            fWidest = std::max(fWidest, lpFont->getStringWidth(szPiece.c_str(), 0, 1, false));
            szPiece.clear();
        }
        szPiece.append(p, static_cast<size_t>(GTextLine::charBytes(p)));
        nLast = nCode;
    }
    if (!szPiece.empty())
        fWidest = std::max(fWidest, lpFont->getStringWidth(szPiece.c_str(), 0, 1, false));
    return fWidest;
}

/** The last character of a text (its code), 0 for an empty one. */
uint32_t lastCodeOf(const std::string &szText) {
    uint32_t nCode = 0;
    for (const char *p = szText.c_str(); *p; p += GTextLine::charBytes(p))
        nCode = codeOf(p);
    return nCode;
}

class JapaneseLineBreaks : public flowtest::LanguageFixture {
protected:
    /** One line for each place where a line of the paragraph ends that may not, at the width. */
    static std::vector<std::string> badBreaks(const std::string &szParagraph, GText *lpFont, float fWidth) {
        const GMultilineText::GLayout layout = GMultilineText::layout(
            szParagraph.c_str(), lpFont, fWidth, 0, 20, 1, GMultilineText::kWrap, 0, 0, true);
        std::vector<std::string> bad;
        size_t nRead = 0;
        for (size_t i = 0; i + 1 < layout.pieces.size(); i++) {
            const std::string &szLine = layout.pieces[i].szText;
            const std::string &szNext = layout.pieces[i + 1].szText;
            nRead += szLine.size();
            // A line cut at a space gives the space to neither line.
            if (nRead < szParagraph.size() && szParagraph[nRead] == ' ') {
                nRead++;
                continue;
            }
            if (szLine.empty() || szNext.empty())
                continue;
            const std::string szWhy = whyNotBetween(lastCodeOf(szLine), codeOf(szNext.c_str()));
            if (!szWhy.empty())
                bad.push_back(szWhy + ": \"" + szLine + "\" / \"" + szNext + "\" at width " +
                              std::to_string(static_cast<int>(fWidth)));
        }
        return bad;
    }
};

TEST_P(JapaneseLineBreaks, NoLineBreaksAWordOrStartsWithClosingPunctuation) {
    GText *lpFont = font(GFlow::kFontSmall);
    std::vector<std::string> bad;
    for (uint32_t nId = GApp::kFirstMessage; nId < GApp::kFirstMessage + GApp::kMessageCount; nId++) {
        const char *lpszText = GApp::getMessage(nId);
        if (!lpszText || !*lpszText)
            continue;
        const std::string szName = GApp::_lpszIdTable[nId - GApp::kFirstMessage];
        const std::string szText = lpszText;
        size_t nStart = 0;
        for (size_t nEnd; nStart <= szText.size(); nStart = nEnd + 1) {
            nEnd = std::min(szText.find('\n', nStart), szText.size());
            const std::string szParagraph = szText.substr(nStart, nEnd - nStart);
            // The file's own break after this paragraph.
            if (nEnd < szText.size() && !szParagraph.empty() && nEnd + 1 < szText.size()) {
                const std::string szWhy = whyNotBetween(lastCodeOf(szParagraph), codeOf(szText.c_str() + nEnd + 1));
                if (!szWhy.empty())
                    bad.push_back(szName + ", the language file's break: " + szWhy + " after \"" + szParagraph + "\"");
            }
            const float fLeast = std::max(100.0f, std::ceil(widestUnbreakable(szParagraph, lpFont)));
            for (float fWidth = fLeast; fWidth <= 500; fWidth += 9)
                for (const std::string &szBad : badBreaks(szParagraph, lpFont, fWidth))
                    bad.push_back(szName + ", " + szBad);
        }
    }
    for (size_t i = 0; i < bad.size() && i < 30; i++)
        ADD_FAILURE() << bad[i];
    EXPECT_TRUE(bad.empty()) << bad.size() << " bad line breaks";
}

TEST_P(JapaneseLineBreaks, TheWelcomeBubbleKeepsItsVerbWhole) {
    // "…出口に着く前に止めよう。" in the first lesson's bubble, at each width the bubble can take.
    GText *lpFont = font(GFlow::kFontSmall);
    const std::string szText = GApp::getMessage(G_MSG_TUTORIAL_1);
    for (float fWidth = 338 - 88; fWidth < 338 + 50 - 88; fWidth += 5) {
        const GMultilineText::GLayout layout = GMultilineText::layout(
            szText.c_str(), lpFont, fWidth, 0, 20, 0.714f, GMultilineText::kWrap, 0, 0, true);
        bool bWhole = false;
        for (const GMultilineText::GPiece &piece : layout.pieces)
            bWhole = bWhole || piece.szText.find("止めよう") != std::string::npos;
        EXPECT_TRUE(bWhole) << "at width " << fWidth;
    }
}

INSTANTIATE_TEST_SUITE_P(Japanese, JapaneseLineBreaks, ::testing::Values("japanese"), orvtest::languageTestName);

} // namespace
