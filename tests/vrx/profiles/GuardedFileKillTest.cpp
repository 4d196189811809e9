// A writer of a guarded file killed at random moments, 200 times at least and on until enough kills
// fell inside a write (and enough rounds started from a damaged copy): after each kill the file reads
// as the last version written whole or the one being written, never none and never an older one,
// also when the writer started from a file whose second copy was damaged (the first copy then
// held the only good data).

#include "MD5File.h"
#include "RoundsUntil.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t kSize = 64u << 10;

/** Version n of the data: its number first, then bytes of its own. */
std::string version(uint32_t n) {
    std::string szBytes(kSize, '\0');
    std::mt19937 random(n);
    for (size_t i = 0; i < kSize; i++)
        szBytes[i] = static_cast<char>(random());
    memcpy(szBytes.data(), &n, sizeof(n));
    return szBytes;
}

using orvtest::readText;

/** The version the bytes are; UINT32_MAX for none. */
uint32_t versionOf(const std::string &szBytes) {
    uint32_t n = 0;
    if (szBytes.size() == kSize)
        memcpy(&n, szBytes.data(), sizeof(n));
    return szBytes == version(n) ? n : UINT32_MAX;
}

TEST(GuardedFile, AWriterKilledAtAnyMomentLeavesTheLastOrTheNextVersion) {
    orvtest::TempDir dir;
    const std::string szPath = dir.file("profile_1.json");

    // One timed write sets the span of the kill times, as the crash-safe writer's own test does.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(MD5File::writeToFile(szPath, version(0)));
    const long nWriteMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    std::mt19937 random(25);
    std::uniform_int_distribution<long> delay(0, std::clamp<long>(2 * nWriteMicros, 2000, 30000));

    uint32_t nLast = 0; // the last version written whole
    int nUnfinished = 0, nDamaged = 0;
    // Where the kills fall is up to the machine's scheduler: a busy machine may let a fixed number
    // of rounds pass without one inside a write.
    orvtest::RoundsUntil rounds(200, 5000, 200,
                                {{"kills inside a write", nUnfinished, 10},
                                 {"rounds from a damaged second copy", nDamaged, 10}});
    for (int nRound = 0; rounds.next(); nRound++) {
        // Every third round starts from a damaged second copy beside a good first one: the
        // writer must not replace the first copy before the second is good again.
        if (nRound % 3 == 2 && versionOf(readText(szPath + ".a")) == nLast) {
            ASSERT_TRUE(orvtest::writeFile(szPath + ".b", "damaged"));
            nDamaged++;
        }
        int nPipe[2];
        ASSERT_EQ(pipe(nPipe), 0);
        const pid_t nChild = fork();
        ASSERT_GE(nChild, 0);
        if (nChild == 0) {
            close(nPipe[0]);
            for (uint32_t v = nLast + 1;; v++) {
                MD5File::writeToFile(szPath, version(v));
                if (write(nPipe[1], &v, sizeof(v)) != sizeof(v))
                    _exit(1);
            }
        }
        close(nPipe[1]);
        uint32_t v = 0;
        // Half the rounds count the span from the writer's first whole write: on a busy machine a
        // writer may not even have begun after the whole span.
        if (nRound % 2 == 1) {
            ASSERT_EQ(read(nPipe[0], &v, sizeof(v)), static_cast<ssize_t>(sizeof(v))) << "round " << nRound;
            nLast = std::max(nLast, v);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(nChild, SIGKILL);
        int nStatus = 0;
        ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
        ASSERT_TRUE(WIFSIGNALED(nStatus)) << "round " << nRound << ": the writer ended by itself";
        while (read(nPipe[0], &v, sizeof(v)) == sizeof(v))
            nLast = std::max(nLast, v);
        close(nPipe[0]);
        // A kill inside a write leaves the crash-safe writer's temporary file or two copies
        // that differ.
        bool bUnfinished = readText(szPath + ".a") != readText(szPath + ".b");
        for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
            bUnfinished = bUnfinished || entry.path().filename().string().find(".tmp-") != std::string::npos;
        nUnfinished += bUnfinished ? 1 : 0;

        std::string szRead;
        ASSERT_TRUE(MD5File::readFromFile(szPath, szRead)) << "round " << nRound << ": nothing readable";
        const uint32_t nFound = versionOf(szRead);
        ASSERT_TRUE(nFound == nLast || nFound == nLast + 1)
            << "round " << nRound << ": version " << nFound << " read, " << nLast << " was the last written whole";
        nLast = nFound;
    }
    // The kills fell inside writes, and rounds started from a damaged copy, as often as needed.
    // (How many of the kills came after the new copy was readable, so that the version in flight
    // was read, depends on the machine's load: not checked.)
    rounds.print();
    EXPECT_TRUE(rounds.reached()) << rounds.summary();
}

} // namespace
