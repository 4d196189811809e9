// Files of one package read from two threads at once: each read positions the shared handle
// under the package's lock, so neither thread sees the other's bytes.

#include "PackageFixture.h"

#include "KResource.h"

#include <atomic>
#include <thread>

using namespace orvtest;

namespace {

using PackageThreads = PackageFixture;

// Opens, reads and compares one packaged file 40 times, first in pieces through KResource::read
// and then whole through loadResource, counting mismatches in a shared atomic; a failed open ends
// the rounds early. The test below runs it in two threads on two entries of one mounted package,
// and checks the common count once both have joined.
void readRepeatedly(const char *lpszName, const std::string &szExpected, std::atomic<int> &nFailures) {
    for (int nRound = 0; nRound < 40; nRound++) {
        KResource file;
        if (file.open(lpszName) != K_RES_OK) {
            nFailures++;
            return;
        }
        std::string szData(szExpected.size(), 0);
        for (size_t nDone = 0; nDone < szData.size(); nDone += 997) {
            // The last piece is shorter: 49157 bytes take 49 reads of 997 and one of 304.
            const uint32_t nChunk = static_cast<uint32_t>(std::min<size_t>(997, szData.size() - nDone));
            if (file.read(&szData[nDone], nChunk) != K_RES_OK)
                nFailures++;
        }
        unsigned char *lpWhole = nullptr;
        uint32_t nSize = 0;
        // The size is compared before memcmp(), so the comparison stays within both buffers.
        if (szData != szExpected || !KResource::loadResource(lpszName, lpWhole, nSize) || nSize != szExpected.size() ||
            memcmp(lpWhole, szExpected.data(), nSize) != 0)
            nFailures++;
        delete[] lpWhole;
    }
}

TEST_F(PackageThreads, TwoThreadsReadDifferentEntriesCorrectly) {
    const std::string szFirst = patternBytes(48 * 1024 + 5, 1), szSecond = patternBytes(40 * 1024 + 11, 2);
    pack(3, {{"data/first.bin", szFirst}, {"data/second.bin", szSecond}});
    ASSERT_EQ(mountDefault(), K_RES_OK);
    std::atomic<int> nFailures{0};
    std::thread first(readRepeatedly, "data/first.bin", std::cref(szFirst), std::ref(nFailures));
    std::thread second(readRepeatedly, "data/second.bin", std::cref(szSecond), std::ref(nFailures));
    first.join();
    second.join();
    EXPECT_EQ(nFailures.load(), 0);
}

} // namespace
