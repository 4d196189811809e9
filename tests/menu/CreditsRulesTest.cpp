// The credits' pages: each page's heading, where its rows go, the scan line and the fade, and
// the pages file read into twenty pages.

#include "GCreditsRules.h"
#include "GCreditsText.h"
#include "GMessageIds.h"

#include <gtest/gtest.h>

namespace {

using namespace GCreditsRules;

TEST(CreditsPages, HeadingsRunThroughTheirMessagesAndTwoAreShared) {
    const int32_t nExpected[20] = {1108, 1109, 1110, 1111, 1112, 1113, 1114, 1114, 1114, 1115,
                                   1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1123, 1124};
    for (int32_t nPage = 0; nPage < 20; nPage++)
        EXPECT_EQ(headingMessage(nPage), nExpected[nPage]) << "page " << nPage;
    EXPECT_EQ(headingMessage(6), G_MSG_CREDITS_QA_TESTING);
    EXPECT_EQ(headingMessage(19), G_MSG_CREDITS_COPYRIGHT);
    for (int32_t nPage = 0; nPage < 20; nPage++) {
        // A heading that goes on holds; the next page does not reveal it again.
        EXPECT_EQ(headingContinuesAfter(nPage), headingMessage(nPage) == headingMessage(nPage + 1)) << nPage;
        EXPECT_EQ(headingContinuesFromBefore(nPage), nPage > 0 && headingMessage(nPage) == headingMessage(nPage - 1))
            << nPage;
    }
}

TEST(CreditsPages, RowsAreCentredOnTheirCount) {
    EXPECT_EQ(lineCount(""), 1);
    EXPECT_EQ(lineCount(nullptr), 1);
    EXPECT_EQ(lineCount("VERSION 1.0.7"), 1);
    EXPECT_EQ(lineCount("a\nb\nc\n"), 4); // a trailing line feed leaves an empty fourth line
    EXPECT_FLOAT_EQ(firstRowTop(1), 261);
    EXPECT_FLOAT_EQ(firstRowTop(4), 195);
    // The heading and four lines of 44 end where a page of one line would have centred them.
    EXPECT_FLOAT_EQ(firstRowTop(4) + kHeadingHeight + 4 * kLineHeight, 409);
}

TEST(CreditsPages, TheScanLineRevealsThenThePageStandsAndFades) {
    const GPagePhase start = pagePhase(0);
    EXPECT_TRUE(start.bScanning);
    EXPECT_FLOAT_EQ(start.fScanY, 153);
    EXPECT_FLOAT_EQ(pagePhase(2000).fScanY, 445);
    EXPECT_FLOAT_EQ(pagePhase(1000).fScanY, 299);
    const GPagePhase standing = pagePhase(3000);
    EXPECT_FALSE(standing.bScanning);
    EXPECT_FLOAT_EQ(standing.fAlpha, 1);
    EXPECT_FLOAT_EQ(pagePhase(4875).fAlpha, 1);
    EXPECT_FLOAT_EQ(pagePhase(4937.5).fAlpha, 0.5f);
    EXPECT_NEAR(scanInset(153), 35, 1e-9);
    EXPECT_NEAR(scanInset(198), 0, 1e-9);
    EXPECT_DOUBLE_EQ(scanInset(300), 0);
    EXPECT_NEAR(scanInset(445), 35, 1e-9);
}

TEST(CreditsText, TwentyLinesMakeTwentyPagesWithTheirRows) {
    std::string szText;
    for (int32_t i = 0; i < 19; i++)
        szText += "Line " + std::to_string(i) + "^second\r\n";
    szText += "VERSION 1.0.7\n";
    std::string pages[20];
    ASSERT_TRUE(GCreditsText::parse(szText, pages));
    EXPECT_EQ(pages[0], "Line 0\nsecond");
    EXPECT_EQ(pages[19], "VERSION 1.0.7");
    std::string noPages[20];
    EXPECT_FALSE(GCreditsText::parse(szText + "one more\n", noPages));
    EXPECT_FALSE(GCreditsText::parse("only one\n", noPages));
    EXPECT_FALSE(GCreditsText::parse(std::string("a\0b\n", 4), noPages));
}

} // namespace
