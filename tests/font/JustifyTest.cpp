// How a line of a justified paragraph is spread: stretched to its width while its gaps stay
// those of words; where they would open wider than two and a half spaces, grown to that and
// left ragged; not stretched at all without a gap or at the end of its paragraph.

#include "GJustify.h"

#include <gtest/gtest.h>

namespace {

TEST(Justify, LinesStretchOnlyWhileTheirGapsStayNarrow) {
    // A line 100 wide, spaces 5 wide: a gap may reach 12.5.
    const struct {
        const char *lpszWhat;
        float fWordsWidth;
        int32_t nSpaces;
        bool bLastLine;
        float fStretch, fGrowth;
        bool bJustified;
    } cases[] = {
        {"two gaps of two spaces", 90, 2, false, 5, 5, true},
        {"gaps at the bound", 85, 2, false, 7.5f, 7.5f, true},
        {"gaps just past the bound grow to it", 84.8f, 2, false, 7.6f, 7.5f, false},
        {"two long words, one wide gap", 70, 1, false, 30, 7.5f, false},
        {"a wide leftover shared by many gaps", 60, 10, false, 4, 4, true},
        {"words a little wider than the line draw closer", 103, 2, false, -1.5f, -1.5f, true},
        {"the paragraph's last line", 95, 2, true, 2.5f, 0, false},
        {"a line of one word", 60, 0, false, 0, 0, false},
    };
    for (const auto &c : cases) {
        const GJustify::GSpread spread = GJustify::spread(100, c.fWordsWidth, c.nSpaces, 5, c.bLastLine);
        EXPECT_NEAR(spread.fStretch, c.fStretch, 1e-4) << c.lpszWhat;
        EXPECT_NEAR(spread.fGrowth, c.fGrowth, 1e-4) << c.lpszWhat;
        EXPECT_EQ(spread.bJustified, c.bJustified) << c.lpszWhat;
    }
}

} // namespace
