// How a line of a justified paragraph is spread: stretched to its width while its gaps stay
// those of words; where they would open wider than the font's word space and one and a half
// spaces more, and at the end of its paragraph, not stretched at all but set at the font's own
// word space, which a paragraph drawn at a tighter kerning gives back to each space.

#include "GJustify.h"

#include <gtest/gtest.h>

namespace {

TEST(Justify, LinesStretchOnlyToFillTheirWidthWhileTheirGapsStayNarrow) {
    // A line 100 wide, spaces 5 wide as drawn: a gap may reach 12.5, or with a kerning that
    // takes 2 from each space, 14.5.
    const struct {
        const char *lpszWhat;
        float fWordsWidth;
        int32_t nSpaces;
        float fWordSpaceGrowth;
        bool bLastLine;
        float fStretch, fGrowth;
        bool bJustified;
    } cases[] = {
        {"two gaps of two spaces", 90, 2, 0, false, 5, 5, true},
        {"gaps at the bound", 85, 2, 0, false, 7.5f, 7.5f, true},
        {"gaps just past the bound are not stretched", 84.8f, 2, 0, false, 7.6f, 0, false},
        {"two long words, one wide gap", 70, 1, 0, false, 30, 0, false},
        {"a wide leftover shared by many gaps", 60, 10, 0, false, 4, 4, true},
        {"words a little wider than the line draw closer", 103, 2, 0, false, -1.5f, -1.5f, true},
        {"the paragraph's last line is not stretched", 95, 2, 0, true, 2.5f, 0, false},
        {"a line of one word", 60, 0, 0, false, 0, 0, false},
        {"tight kerning: the font's word space and one and a half spaces", 81, 2, 2, false, 9.5f, 9.5f, true},
        {"tight kerning: just past it", 80.8f, 2, 2, false, 9.6f, 2, false},
        {"tight kerning: a ragged line keeps the font's word space", 70, 1, 2, false, 30, 2, false},
        {"tight kerning: the last line keeps the font's word space", 95, 2, 2, true, 2.5f, 2, false},
    };
    for (const auto &c : cases) {
        const GJustify::GSpread spread =
            GJustify::spread(100, c.fWordsWidth, c.nSpaces, 5, c.fWordSpaceGrowth, c.bLastLine);
        EXPECT_NEAR(spread.fStretch, c.fStretch, 1e-4) << c.lpszWhat;
        EXPECT_NEAR(spread.fGrowth, c.fGrowth, 1e-4) << c.lpszWhat;
        EXPECT_EQ(spread.bJustified, c.bJustified) << c.lpszWhat;
    }
}

TEST(Justify, AKerningIsGivenBackTwiceBetweenTwoWords) {
    EXPECT_FLOAT_EQ(GJustify::wordSpaceGrowth(0, 1), 0);
    EXPECT_FLOAT_EQ(GJustify::wordSpaceGrowth(-1, 1), 2);
    EXPECT_FLOAT_EQ(GJustify::wordSpaceGrowth(-2, 0.5f), 2);
}

} // namespace
