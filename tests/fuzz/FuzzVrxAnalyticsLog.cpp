// Fuzz target of the analytics log when it is read back: the input lies in the user state folder
// as "analytics.log" when the process starts; then entries are recorded, short ones and long
// ones, until the log has been cut back. Whatever the file held, after every entry
// recorded the log holds at most its bound and ends with that entry on a line of its own.

#include "FuzzSupport.h"
#include "TestSupport.h"
#include "vrxAnalyticsLog.h"
#include "vrxFile.h"
#include "vrxSaveThread.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void expectEndsWith(const std::string &szPath, const std::string &szEntry) {
    std::string szLog, szWhy;
    if (vrxFile::readWhole(szPath, vrxAnalyticsLog::kMaxSize, szLog, szWhy) != vrxFile::vrxRead::kRead)
        abort();
    const std::string szLine = szEntry + "\n";
    if (szLog.size() < szLine.size() || szLog.compare(szLog.size() - szLine.size(), szLine.size(), szLine) != 0)
        abort();
    if (szLog.size() > szLine.size() && szLog[szLog.size() - szLine.size() - 1] != '\n')
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    vrxAnalyticsLog::reset();
    const std::string szPath = vrxAnalyticsLog::path();
    std::error_code error;
    std::filesystem::remove(szPath + ".bad", error);
    if (szPath.empty() || !orvtest::writeFile(szPath, lpData, nSize))
        abort();
    const std::string szLong(vrxAnalyticsLog::kMaxLineSize - 1, 'x');
    for (int32_t i = 0; i < 24; i++) {
        const std::string szEntry = i % 4 == 0 ? "{\"type\":\"event\",\"n\":" + std::to_string(i) + "}"
                                               : std::to_string(i) + szLong.substr(std::to_string(i).size());
        if (!vrxAnalyticsLog::append(szEntry))
            abort();
        vrxSaveThread::drain();
        expectEndsWith(szPath, szEntry);
    }
    if (vrxAnalyticsLog::append(szLong + "y") || vrxAnalyticsLog::append("two\nlines"))
        abort();
    return 0;
}
