// Japanese lines as the game breaks them. Japanese writes no spaces between its words, so a line
// may end at many places, but not anywhere: never before closing punctuation, a small kana or
// the long-vowel mark, never after an opening bracket, and never inside a word (see
// JapaneseLines.h: not between a kanji and the kana that follow it (止 / めよう), nor where a
// verb's stem joins two kanji (受け / 止めよう, 守り / 人), not inside a run of katakana, nor of Latin
// letters, digits and signs, nor at the space of a Latin name (Orvalune / HD), nor between a
// number and its counter). Every text of the Japanese language file is laid out by the game's
// paragraph layout with the language's real fonts at widths from the widest piece that cannot be
// broken to 500 pixels; the file's own line breaks keep the same rules.

#include "LanguageFixture.h"

#include "GApp.h"
#include "GMultilineText.h"
#include "GText.h"
#include "JapaneseLines.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class JapaneseLineBreaks : public flowtest::LanguageFixture {
protected:
    /** The lines of a paragraph as the game's paragraph layout breaks it at a width. */
    static std::vector<std::string> linesOf(const std::string &szParagraph, GText *lpFont, float fWidth) {
        const GMultilineText::GLayout layout = GMultilineText::layout(
            szParagraph.c_str(), lpFont, fWidth, 0, 20, 1, GMultilineText::kWrap, 0, 0, true);
        std::vector<std::string> lines;
        for (const GMultilineText::GPiece &piece : layout.pieces)
            lines.push_back(piece.szText);
        return lines;
    }
};

TEST_P(JapaneseLineBreaks, NoLineBreaksAWordOrStartsWithClosingPunctuation) {
    GText *lpFont = font(GFlow::kFontSmall);
    std::vector<std::string> bad;
    auto measure = [lpFont](const std::string &szText) { return lpFont->getStringWidth(szText.c_str(), 0, 1, false); };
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
                const std::vector<uint32_t> before = orvtest::codePoints(szParagraph);
                const std::vector<uint32_t> after = orvtest::codePoints(szText.substr(nEnd + 1));
                const std::string szWhy = orvtest::whyNotBetween(before.size() > 1 ? before[before.size() - 2] : 0,
                                                                 before.back(), after[0], after.size() > 1 ? after[1] : 0);
                if (!szWhy.empty())
                    bad.push_back(szName + ", the language file's break: " + szWhy + " after \"" + szParagraph + "\"");
            }
            const auto breakLines = [&](float fWidth) { return linesOf(szParagraph, lpFont, fWidth); };
            for (const std::string &szBad : orvtest::japaneseSweep(szParagraph, measure, breakLines, 500))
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
