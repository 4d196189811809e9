// The analytics log's bound: it never grows past its size, the oldest lines go first and whole;
// what it cannot hold is not recorded, a log too large to be its own is kept aside, and a log cut
// mid-line still gets its next entry on a line of its own.

#include "ReportingFixture.h"

#include <unistd.h>

#include <cstdio>
#include <string>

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
    for (int n = 0; n < 20; n++) {
        SCOPED_TRACE(n);
        const std::string szLine = numberedLine("new", n, kNewSize);
        ASSERT_TRUE(vrxAnalyticsLog::append(szLine));
        szAll += szLine + "\n";
        const std::string szText = logText();
        ASSERT_LE(szText.size(), vrxAnalyticsLog::kMaxSize);
        ASSERT_GT(szText.size() + kNewSize, vrxAnalyticsLog::kMaxSize) << "no more lines went than needed";
        // What is left is the newest lines, whole, in order.
        const size_t nDropped = szAll.size() - szText.size();
        ASSERT_EQ(szText, szAll.substr(nDropped));
        ASSERT_EQ(szAll[nDropped - 1], '\n');
    }
    EXPECT_EQ(logText().find("old "), std::string::npos) << "every old line made room by now";
}

} // namespace
