// The crash-safe writer: a writer killed at any moment leaves the old or the new file whole,
// every failure keeps the old file, removes the temporary file and logs one line, and the
// streaming form gives the same file as the whole-buffer call.

#include "CoreTestLog.h"
#include "KSafeFile.h"
#include "RoundsUntil.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using orvtest::readText;

/** The names in a folder other than the given one (temporary files left behind). */
std::vector<std::string> othersIn(const std::string &szFolder, const std::string &szKeep) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(szFolder, ec)) {
        if (entry.path().filename() != szKeep)
            names.push_back(entry.path().filename().string());
    }
    return names;
}

/** How many log lines contain the text. */
int countLines(const coretest::ScopedLog &log, const std::string &szText) {
    int nCount = 0;
    for (const std::string &line : log.messages())
        nCount += line.find(szText) != std::string::npos;
    return nCount;
}

TEST(SafeFile, WritesReplacesAndStreams) {
    orvtest::TempDir dir;
    const std::string szPath = dir.file("options.ini");
    ASSERT_TRUE(KSafeFile::write(szPath, "[options]\nmusicvol=70\n"));
    EXPECT_EQ(readText(szPath), "[options]\nmusicvol=70\n");

    // A file the user made private stays private when it is replaced.
    chmod(szPath.c_str(), 0600);
    ASSERT_TRUE(KSafeFile::write(szPath.c_str(), "x", 1));
    EXPECT_EQ(readText(szPath), "x");
    struct stat info = {};
    ASSERT_EQ(stat(szPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    {
        KSafeFile file(szPath.c_str());
        EXPECT_TRUE(file.append("[options]\n"));
        EXPECT_TRUE(file.append(std::string(100000, 'a')));
        EXPECT_EQ(readText(szPath), "x"); // nothing visible before the commit
        EXPECT_TRUE(file.commit());
        EXPECT_FALSE(file.commit()); // once only
    }
    EXPECT_EQ(readText(szPath), "[options]\n" + std::string(100000, 'a'));

    {
        KSafeFile abandoned(szPath.c_str());
        abandoned.append("half");
    }
    EXPECT_EQ(readText(szPath).size(), 100010u);

    ASSERT_TRUE(KSafeFile::write(szPath.c_str(), "", 0));
    EXPECT_TRUE(fs::exists(szPath));
    EXPECT_EQ(fs::file_size(szPath), 0u);
    EXPECT_TRUE(othersIn(dir.path(), "options.ini").empty());
}

TEST(SafeFile, FailuresKeepTheOldFileAndSayWhy) {
    orvtest::TempDir dir;
    const std::string szOld = "old content\n";
    ASSERT_TRUE(orvtest::writeFile(dir.file("plain.txt"), szOld));
    ASSERT_TRUE(orvtest::writeFile(dir.file("folder/inside.txt"), szOld));
    fs::create_directories(dir.file("locked"));
    ASSERT_TRUE(orvtest::writeFile(dir.file("locked/old.txt"), szOld));
    chmod(dir.file("locked").c_str(), 0500);

    struct Case {
        std::string szPath;
        std::string szWhy;
        bool bOnlyUnprivileged; // root writes into a read-only folder all the same
    };
    const Case cases[] = {
        {dir.file("folder"), "renaming", false},             // the path is a folder
        {dir.file("missing/new.txt"), "making", false},      // no such folder
        {dir.file("plain.txt/new.txt"), "making", false},    // the folder is a file
        {"/proc/self/orv-safe-file-test", "making", false},  // a folder nobody can add to
        {dir.file("locked/old.txt"), "making", true},        // a read-only folder
        {"", "no file name", false},
        {dir.file("folder/"), "no file name", false},
    };
    for (const Case &c : cases) {
        if (c.bOnlyUnprivileged && geteuid() == 0)
            continue;
        coretest::ScopedLog log;
        EXPECT_FALSE(KSafeFile::write(c.szPath.c_str(), "new", 3)) << c.szPath;
        EXPECT_EQ(countLines(log, "System: cannot write"), 1) << c.szPath;
        EXPECT_EQ(countLines(log, c.szWhy), 1) << c.szPath;
    }
    {
        coretest::ScopedLog log;
        EXPECT_FALSE(KSafeFile::write(nullptr, "new", 3));
        EXPECT_EQ(countLines(log, "no file name"), 1);
    }
    chmod(dir.file("locked").c_str(), 0700);

    EXPECT_TRUE(fs::is_directory(dir.file("folder")));
    EXPECT_EQ(readText(dir.file("folder/inside.txt")), szOld);
    EXPECT_EQ(readText(dir.file("plain.txt")), szOld);
    EXPECT_EQ(readText(dir.file("locked/old.txt")), szOld);
    EXPECT_EQ(othersIn(dir.file("folder"), "inside.txt"), std::vector<std::string>());
    EXPECT_EQ(othersIn(dir.file("locked"), "old.txt"), std::vector<std::string>());
}

TEST(SafeFile, AWriteThatRunsOutOfRoomKeepsTheOldFile) {
    // A file-size limit makes the write itself fail halfway, as a full disk would.
    orvtest::TempDir dir;
    const std::string szPath = dir.file("players.dat");
    ASSERT_TRUE(orvtest::writeFile(szPath, "the old players\n"));
    struct rlimit saved = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*lpOldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    bool bWritten;
    bool bStreamGood;
    {
        coretest::ScopedLog log;
        std::vector<uint8_t> big(1 << 20, 0x5A);
        bWritten = KSafeFile::write(szPath.c_str(), big.data(), big.size());
        KSafeFile stream(szPath.c_str());
        stream.append(big.data(), big.size());
        stream.append("more", 4); // after a failure: no second log line
        EXPECT_FALSE(stream.isGood());
        bStreamGood = stream.commit();
        EXPECT_EQ(countLines(log, "System: cannot write"), 2);
        EXPECT_EQ(countLines(log, "writing"), 2);
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, lpOldHandler);

    EXPECT_FALSE(bWritten);
    EXPECT_FALSE(bStreamGood);
    EXPECT_EQ(readText(szPath), "the old players\n");
    EXPECT_TRUE(othersIn(dir.path(), "players.dat").empty());
}

/** A whole file in one read (the kill test reads a large file hundreds of times). */
std::vector<uint8_t> readAtOnce(const std::string &szPath) {
    std::vector<uint8_t> bytes;
    FILE *lpFile = fopen(szPath.c_str(), "rb");
    if (!lpFile)
        return bytes;
    bytes.resize(1 << 21);
    bytes.resize(fread(bytes.data(), 1, bytes.size(), lpFile));
    fclose(lpFile);
    return bytes;
}

/** Content number n of the kill test: a header with its number, then bytes of its own. */
std::vector<uint8_t> version(uint32_t n, size_t nSize) {
    std::vector<uint8_t> bytes(nSize);
    std::mt19937 random(n);
    for (size_t i = 0; i < nSize; i += 4) {
        uint32_t nWord = random();
        memcpy(&bytes[i], &nWord, std::min<size_t>(4, nSize - i));
    }
    memcpy(bytes.data(), &n, sizeof(n));
    return bytes;
}

TEST(SafeFile, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    orvtest::TempDir dir;
    const std::string szName = "saved.dat";
    const std::string szPath = dir.file(szName);
    constexpr size_t kSize = 1 << 20;
    const std::vector<uint8_t> versions[3] = {version(0, kSize), version(1, kSize), version(2, kSize)};

    // One timed write sets the span of the random kill times, so that kills fall before,
    // inside and after the write of a file on this machine's disk (2 to 30 ms, so that the
    // test stays quick on a slow disk). Half the rounds count that span from the writer's first
    // complete write rather than from its start: on a busy machine a writer may not even have
    // begun after the whole span, and those rounds still kill it in the middle of its writes.
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(KSafeFile::write(szPath.c_str(), versions[0].data(), kSize));
    auto nWriteMicros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                            .count();
    std::mt19937 random(12);
    std::uniform_int_distribution<long> delay(0, std::clamp<long>(2 * nWriteMicros, 2000, 30000));

    // 200 rounds at least, and on until enough kills fell inside a write and enough rounds found
    // what the writers wrote: where the kills fall is up to the machine's scheduler.
    int nSeen[3] = {};
    int nTempsLeft = 0, nNewer = 0;
    orvtest::RoundsUntil rounds(200, 5000, 200,
                                {{"kills inside a write", nTempsLeft, 10},
                                 {"rounds that found a version the writers wrote", nNewer, 10}});
    for (int nRound = 0; rounds.next(); nRound++) {
        int nPipe[2];
        ASSERT_EQ(pipe(nPipe), 0);
        pid_t nChild = fork();
        ASSERT_GE(nChild, 0);
        if (nChild == 0) {
            close(nPipe[0]);
            for (uint32_t i = 0;; i++) {
                KSafeFile::write(szPath.c_str(), versions[1 + i % 2].data(), kSize);
                if (i == 0 && write(nPipe[1], "w", 1) != 1)
                    _exit(1);
            }
        }
        close(nPipe[1]);
        char cWritten;
        if (nRound % 2 == 1) {
            ASSERT_EQ(read(nPipe[0], &cWritten, 1), 1) << "round " << nRound << ": the writer died";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(nChild, SIGKILL);
        int nStatus = 0;
        ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
        ASSERT_TRUE(WIFSIGNALED(nStatus)) << "round " << nRound << ": the writer ended by itself";
        close(nPipe[0]);

        std::vector<uint8_t> found = readAtOnce(szPath);
        int nMatch = -1;
        for (int v = 0; v < 3; v++) {
            if (found == versions[v])
                nMatch = v;
        }
        ASSERT_NE(nMatch, -1) << "round " << nRound << ": a file of " << found.size() << " bytes that is no version";
        nSeen[nMatch]++;
        nNewer = nSeen[1] + nSeen[2];
        // A killed writer may leave its temporary file; the next writer does not mind it.
        nTempsLeft += othersIn(dir.path(), szName).empty() ? 0 : 1;
    }
    // The kills did fall inside writes, and writes did complete between kills, as often as needed.
    rounds.print();
    EXPECT_TRUE(rounds.reached()) << rounds.summary();

    // The next complete write clears what the killed writers left; a file of another name and
    // a temporary file of a process that still runs stay.
    const std::string szLive = szName + ".tmp-" + std::to_string(getpid()) + "-999999";
    ASSERT_TRUE(KSafeFile::write(dir.file(szLive), std::string("in flight")));
    ASSERT_TRUE(KSafeFile::write(dir.file("other.dat"), std::string("other")));
    ASSERT_TRUE(KSafeFile::write(szPath.c_str(), versions[0].data(), kSize));
    std::vector<std::string> left = othersIn(dir.path(), szName);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.dat", szLive}));
}

} // namespace
