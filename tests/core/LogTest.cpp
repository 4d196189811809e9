// The engine log: line format and cut, the early buffer, reopening, a file that cannot be
// opened, console echo, and whole lines from two threads.

#include "CoreTestLog.h"
#include "KQRN.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

namespace {

using coretest::messageOf;
using coretest::splitLines;
using orvtest::readText;

/** Starts every test with an empty early buffer and no open file. */
class LogTest : public testing::Test {
protected:
    // Opening a file writes out whatever earlier code left in the early buffer, and closing it
    // leaves the test without an open log. Without this, old lines would turn up in the first file
    // a test opens and upset its line counts.
    void SetUp() override {
        KQRN::enableLog(_dir.file("flush.txt").c_str(), "", "", false);
        KQRN::disableLog();
    }
    // Runs before _dir is destroyed, so no log file is open in the folder by then. A test that has
    // already closed its log is no problem, as a second close does nothing.
    void TearDown() override { KQRN::disableLog(); }

    // googletest builds a new fixture for each test, so the tests can reuse names such as log.txt.
    orvtest::TempDir _dir;
};

TEST_F(LogTest, LinesAreStampedAndCut) {
    std::string szPath = _dir.file("log.txt");
    KQRN::enableLog(szPath.c_str(), "Orvalune", "1.2", false);
    KQRN::logMessage("Sound: %s %d", "voice", 42);
    KQRN::logMessage("%s", std::string(2000, 'x').c_str());
    KQRN::disableLog();

    auto lines = splitLines(readText(szPath));
    // The start line, the two messages and the end line; the last is there because the log is
    // closed before the file is read.
    ASSERT_EQ(lines.size(), 4u);
    // The seconds may begin with 6 because tm_sec can be 60 in a leap second.
    static const std::regex stamped("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-6][0-9]: .*$");
    for (const auto &line : lines)
        EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    EXPECT_EQ(messageOf(lines[0]), "Start log: Orvalune 1.2");
    EXPECT_EQ(messageOf(lines[1]), "Sound: voice 42");
    // Of the 2000 characters 1022 remain, and the cut line still ends in a line feed, or the end
    // line would not be a line of its own.
    EXPECT_EQ(messageOf(lines[2]), std::string(1022, 'x'));
    EXPECT_EQ(messageOf(lines[3]), "End log");
}

TEST_F(LogTest, EarlyBufferKeepsExactlyItsFirst8192Bytes) {
    std::string szWritten;
    for (int i = 0; szWritten.size() < 9000; i++) {
        std::string szMessage = "Game: early line " + std::to_string(i) + " " + std::string(40, 'a' + i % 26);
        KQRN::logMessage("%s", szMessage.c_str());
        // The placeholder is as long as a real stamp, so offsets in this text match those in the
        // file.
        szWritten += "hh:mm:ss: " + szMessage + "\n";
    }
    std::string szPath = _dir.file("log.txt");
    KQRN::enableLog(szPath.c_str(), "T", "V", false);
    std::string szText = readText(szPath);

    size_t nFirstFeed = szText.find('\n');
    ASSERT_NE(nFirstFeed, std::string::npos);
    EXPECT_EQ(messageOf(szText.substr(0, nFirstFeed)), "Start log: T V");
    // The first 8192 bytes, then a line feed that ends the cut line.
    ASSERT_EQ(szText.size(), nFirstFeed + 1 + 8192 + 1);
    EXPECT_EQ(szText.back(), '\n');
    std::string szBuffered = szText.substr(nFirstFeed + 1, 8192);
    // Same bytes as written, time stamps aside.
    std::string szExpected = szWritten.substr(0, 8192);
    // Overwrites the eight stamp bytes at each line start with the placeholder from the same
    // offset. The std::min covers a cut inside a stamp, where fewer than eight bytes are left.
    for (size_t nPos = 0; nPos < szBuffered.size();) {
        szBuffered.replace(nPos, std::min<size_t>(8, szBuffered.size() - nPos), szExpected, nPos, 8);
        size_t nFeed = szBuffered.find('\n', nPos);
        // The cut line has no line feed within the 8192 bytes, so it ends the loop.
        if (nFeed == std::string::npos)
            break;
        nPos = nFeed + 1;
    }
    EXPECT_EQ(szBuffered, szExpected);

    // Once open, lines go to the file and the buffer is empty.
    KQRN::logMessage("Game: after");
    KQRN::disableLog();
    auto lines = splitLines(readText(szPath));
    ASSERT_GE(lines.size(), 2u);
    // The close adds the end line, which puts the message second to last.
    EXPECT_EQ(messageOf(lines[lines.size() - 2]), "Game: after");
}

/** The log's clock in the test: a time the test sets. */
time_t g_nLogNow = 0;
// The test passes this plain function to the log, so the time has to come from a global.
time_t logClock() { return g_nLogNow; }

/** "hh:mm:ss" of a moment, in local time as the log shows it. */
std::string stampOf(time_t nWhen) {
    struct tm local = {};
    localtime_r(&nWhen, &local);
    char sz[16];
    snprintf(sz, sizeof(sz), "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return sz;
}

TEST_F(LogTest, EveryLineKeepsTheTimeItWasMadeFromTheStartLineOn) {
    // Lines made before the file opens, a minute apart, then the file opened five minutes later.
    KQRN::setLogClock(logClock);
    const time_t nStart = 1700000000;
    // The log opens at nStart + 300, yet its start line is expected to carry nStart, the time of
    // the oldest buffered line. Buffered lines keep their own times, so the stamps in the file
    // never run backwards.
    g_nLogNow = nStart;
    KQRN::logMessage("Game: early one");
    g_nLogNow = nStart + 60;
    KQRN::logMessage("Game: early two");
    g_nLogNow = nStart + 300;
    const std::string szPath = _dir.file("log.txt");
    KQRN::enableLog(szPath.c_str(), "T", "V", false);
    g_nLogNow = nStart + 360;
    KQRN::logMessage("Game: after");
    KQRN::disableLog();
    // Done before the checks, since a failed ASSERT would return early and leave the test's clock
    // set for later tests.
    KQRN::setLogClock(nullptr);

    const auto lines = splitLines(readText(szPath));
    const struct {
        const char *lpszMessage;
        time_t nWhen;
    } expected[] = {{"Start log: T V", nStart},
                    {"Game: early one", nStart},
                    {"Game: early two", nStart + 60},
                    {"Game: after", nStart + 360},
                    {"End log", nStart + 360}};
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); i++) {
        EXPECT_EQ(messageOf(lines[i]), expected[i].lpszMessage);
        EXPECT_EQ(lines[i].substr(0, 8), stampOf(expected[i].nWhen)) << lines[i];
    }
}

TEST_F(LogTest, ReopeningClosesTheFirstAndTruncatesTheSecond) {
    std::string szFirst = _dir.file("first.txt"), szSecond = _dir.file("second.txt");
    // Longer than anything the log writes here, so leftovers would show if the file were not
    // truncated.
    ASSERT_TRUE(orvtest::writeFile(szSecond, std::string(5000, '#') + "\n"));
    KQRN::enableLog(szFirst.c_str(), "A", "1", false);
    KQRN::logMessage("Game: one");
    KQRN::enableLog(szSecond.c_str(), "B", "2", false);
    KQRN::logMessage("Game: two");

    auto first = splitLines(readText(szFirst));
    // Opening the second log ended the first one, with its end line, though nobody called
    // disableLog.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(messageOf(first[2]), "End log");
    auto second = splitLines(readText(szSecond));
    // Read while the log is still open: both lines must be in the file without a close.
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(messageOf(second[0]), "Start log: B 2");
    EXPECT_EQ(messageOf(second[1]), "Game: two");

    KQRN::disableLog();
    KQRN::disableLog();  // the second close does nothing
    // Three lines, not four: the two closes wrote a single end line.
    EXPECT_EQ(splitLines(readText(szSecond)).size(), 3u);
}

TEST_F(LogTest, UnopenableFileKeepsBuffering) {
    KQRN::logMessage("Game: before");
    KQRN::enableLog(_dir.file("missing/folder/log.txt").c_str(), "T", "V", false);
    KQRN::logMessage("Game: still buffered");

    std::string szPath = _dir.file("log.txt");
    KQRN::enableLog(szPath.c_str(), "T", "V", false);
    auto lines = splitLines(readText(szPath));
    // The failed opening neither drops the buffer nor leaves a start line of its own in it.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(messageOf(lines[1]), "Game: before");
    EXPECT_EQ(messageOf(lines[2]), "Game: still buffered");
}

TEST_F(LogTest, ConsoleEchoRepeatsBufferedAndNewLines) {
    // Logged before the capture starts, so its echo can only come from the replay when the file
    // opens.
    KQRN::logMessage("Game: buffered");
    testing::internal::CaptureStderr();
    KQRN::enableLog(_dir.file("log.txt").c_str(), "T", "V", true);
    KQRN::logMessage("Game: live");
    KQRN::disableLog();
    std::string szEcho = testing::internal::GetCapturedStderr();
    KQRN::enableLog(_dir.file("quiet.txt").c_str(), "T", "V", false);  // echo off again

    auto lines = splitLines(szEcho);
    ASSERT_EQ(lines.size(), 4u) << szEcho;
    EXPECT_EQ(messageOf(lines[0]), "Start log: T V");
    EXPECT_EQ(messageOf(lines[1]), "Game: buffered");
    EXPECT_EQ(messageOf(lines[2]), "Game: live");
    EXPECT_EQ(messageOf(lines[3]), "End log");
}

TEST_F(LogTest, LinesOfStaticObjectsGoingAwayAtExitReachTheFile) {
    // The engine's tools are a static object that logs "System: cleaned up" when it is destroyed
    // at exit, after the game opened the log in main.
    std::string szPath = _dir.file("exit.txt");
    // The statement runs in a child process. There exit runs the destructors of static objects but
    // not that of the fixture, so the folder is still there for the parent to read.
    EXPECT_EXIT(
        {
            KQRN::enableLog(szPath.c_str(), "T", "V", false);
            exit(0);
        },
        testing::ExitedWithCode(0), "");
    auto lines = splitLines(readText(szPath));
    // Counted from the end, because other static objects may log before the tools do. The log has
    // to outlive the tools for their line to come before the end line.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(messageOf(lines[0]), "Start log: T V");
    EXPECT_EQ(messageOf(lines[lines.size() - 2]), "System: cleaned up");
    EXPECT_EQ(messageOf(lines.back()), "End log");
}

TEST_F(LogTest, TwoThreadsNeverTearLines) {
    std::string szPath = _dir.file("log.txt");
    KQRN::enableLog(szPath.c_str(), "T", "V", false);
    constexpr int kLines = 2000;
    // Each thread repeats one letter, so a line that mixes the two, or is cut short, matches
    // neither expected text.
    auto writer = [](char c) {
        std::string szBody(300, c);
        for (int i = 0; i < kLines; i++)
            KQRN::logMessage("Game: %s", szBody.c_str());
    };
    std::thread a(writer, 'A'), b(writer, 'B');
    a.join();
    b.join();
    KQRN::disableLog();

    auto lines = splitLines(readText(szPath));
    // 2000 lines from each thread plus the start and end lines, 4002 in all. The loop below skips
    // those two and accepts the threads' lines in any order.
    ASSERT_EQ(lines.size(), 2u + 2 * kLines);
    int nA = 0, nB = 0;
    for (size_t i = 1; i + 1 < lines.size(); i++) {
        std::string szMessage = messageOf(lines[i]);
        if (szMessage == "Game: " + std::string(300, 'A'))
            nA++;
        else if (szMessage == "Game: " + std::string(300, 'B'))
            nB++;
        else
            ADD_FAILURE() << "torn line " << i << ": " << lines[i].substr(0, 60);
    }
    EXPECT_EQ(nA, kLines);
    EXPECT_EQ(nB, kLines);
}

} // namespace
