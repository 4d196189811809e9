// The game's lines of Japanese text, read one at a time for a width with the small Japanese
// font's own glyph table (its kernings as the game sets them): at every width from the widest
// word the table keeps whole to the whole text, no line ends where a reader would not end it,
// and none parts those words (the same table as the publisher library's labels are held to).

#include "GText.h"
#include "GTextLine.h"
#include "JapaneseLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string &szText, GText &font, float fWidth) {
    std::vector<std::string> lines;
    const char *lpszCursor = szText.c_str();
    GTextLine line;
    do {
        line.read(lpszCursor, &font, 0, 1, fWidth, false, true);
        lines.emplace_back(line.szText, static_cast<size_t>(line.nBytes));
    } while (*lpszCursor);
    return lines;
}

TEST(JapaneseLines, BreakBetweenPhrasesAndNeverInsideAWord) {
    GText font;
    font.setFontTable(g_fontSmallJpData);
    font.setGlobalKerning(0, -3);
    font.setGlobalKerning(1, -2);
    for (const orvtest::JapaneseLineCase &c : orvtest::japaneseLineCases()) {
        SCOPED_TRACE(c.szText);
        float fLeast = 0;
        for (const std::string &szWord : c.whole)
            fLeast = std::max(fLeast, font.getStringWidth(szWord.c_str(), 0, 1, false));
        const float fWhole = font.getStringWidth(c.szText.c_str(), 0, 1, false);
        ASSERT_GT(fLeast, 0);
        std::vector<std::string> bad;
        for (float fWidth = fLeast; fWidth <= fWhole; fWidth += 3) {
            const std::vector<std::string> lines = linesOf(c.szText, font, fWidth);
            for (const std::string &szBad : orvtest::badJapaneseBreaks(c.szText, lines, c.whole))
                bad.push_back(szBad + " at width " + std::to_string(static_cast<int>(fWidth)));
        }
        for (size_t i = 0; i < bad.size() && i < 10; i++)
            ADD_FAILURE() << bad[i];
        EXPECT_TRUE(bad.empty()) << bad.size() << " bad line breaks";
    }
}

} // namespace
