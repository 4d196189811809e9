// The analytics log's bound: it never grows past its size, the oldest lines go first and whole,
// and a full log is cut back to three quarters. Its lines are saved by the save thread in the
// order they were appended, however the saves fall between the appends, and the caller neither
// writes nor waits.

#include "ReportingFixture.h"
#include "SaveWatch.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

/** Line n of a log: its number, padded to nSize bytes with its line end. */
std::string numberedLine(const char *lpszWhat, int n, size_t nSize) {
    char szHead[32];
    snprintf(szHead, sizeof(szHead), "%s %05d ", lpszWhat, n);
    std::string szLine = szHead;
    szLine.resize(nSize - 1, '.');
    return szLine;
}

TEST_F(ReportingTest, TheLogKeepsItsNewestLinesWithinItsBound) {
    // A log nearly at its bound, in lines of 100 bytes.
    std::string szOld;
    for (int n = 0; szOld.size() + 100 <= vrxAnalyticsLog::kMaxSize - 50; n++)
        szOld += numberedLine("old", n, 100) + "\n";
    ASSERT_TRUE(orvtest::writeFile(vrxAnalyticsLog::path(), szOld));

    // New lines of 4000 bytes: twenty of them fill the log more than once.
    constexpr size_t kNewSize = 4000;
    std::string szAll = szOld; // every line ever written, oldest first
    size_t nDroppedBefore = 0;
    int nCuts = 0;
    for (int n = 0; n < 20; n++) {
        SCOPED_TRACE(n);
        const std::string szLine = numberedLine("new", n, kNewSize);
        ASSERT_TRUE(vrxAnalyticsLog::append(szLine));
        szAll += szLine + "\n";
        const std::string szText = logText();
        ASSERT_LE(szText.size(), vrxAnalyticsLog::kMaxSize);
        // What is left is the newest lines, whole, in order.
        const size_t nDropped = szAll.size() - szText.size();
        ASSERT_EQ(szText, szAll.substr(nDropped));
        ASSERT_TRUE(nDropped == 0 || szAll[nDropped - 1] == '\n');
        if (nDropped != nDroppedBefore) {
            // A cut: only when the line did not fit, and back to three quarters, no further.
            nCuts++;
            ASSERT_GT(szAll.size() - nDroppedBefore, vrxAnalyticsLog::kMaxSize);
            ASSERT_LE(szText.size(), vrxAnalyticsLog::kTrimmedSize);
            const size_t nLastDropped = szAll.rfind('\n', nDropped - 2) + 1;
            ASSERT_GT(szAll.size() - nLastDropped, vrxAnalyticsLog::kTrimmedSize) << "no more lines went than needed";
        }
        nDroppedBefore = nDropped;
    }
    EXPECT_GE(nCuts, 2);
    EXPECT_EQ(logText().find("old "), std::string::npos) << "every old line made room by now";
}

TEST_F(ReportingTest, TheSaveThreadSavesTheLinesInTheirOrder) {
    // Logged while a frame is drawn: the caller writes nothing and waits for nothing, while the
    // save thread saves what came before, its saves falling among the appends as the threads run.
    constexpr int kLines = 300;
    orvtest::SaveWatch saves;
    std::string szExpected;
    for (int n = 0; n < kLines; n++) {
        const std::string szLine = numberedLine("line", n, 16);
        ASSERT_TRUE(vrxAnalyticsLog::append(szLine));
        szExpected += szLine + "\n";
    }
    EXPECT_EQ(saves.byThisThread(), std::vector<std::string>{}) << "the caller waited on the disk";
    EXPECT_EQ(logText(), szExpected) << "every line once, in its order";
    EXPECT_EQ(saves.savedElsewhere(), std::vector<std::string>{vrxAnalyticsLog::path()}) << "the save thread saved it";

    // A log cut mid-line by another hand: the next entry still starts a line of its own.
    ASSERT_TRUE(orvtest::writeFile(vrxAnalyticsLog::path(), std::string("first\nsec")));
    vrxAnalyticsLog::reset();
    ASSERT_TRUE(vrxAnalyticsLog::append("third"));
    EXPECT_EQ(logText(), "first\nsec\nthird\n");
}

} // namespace
