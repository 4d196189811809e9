// Clock, folders, paths, alerts and clean-up hooks of KMiscTools.

#include "CoreTestLog.h"
#include "KMiscTools.h"
#include "KSysThread.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

// When the test program is started with this variable set, it prints its game folder and ends:
// that is how a test sees the folder a fresh process picks up from its environment.
const bool g_bPrintGameFolderOnly = [] {
    // This runs while statics are initialised, before main, so googletest never starts in such a
    // process.
    if (getenv("ORV_CORE_TEST_PRINT_GAME_FOLDER")) {
        printf("%s\n", KMiscTools::getGameFolder());
        // _exit does not flush stdio buffers, so without this call the line could be lost in a
        // pipe.
        fflush(stdout);
        _exit(0);
    }
    return false;
}();

bool isFolder(const std::string &szPath) {
    struct stat info = {};
    // stat follows symbolic links, so a link to a folder counts as one; a path that does not exist
    // gives false.
    return stat(szPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string selfPath() {
    char szExe[PATH_MAX] = {};
    // readlink adds no terminator, so the returned length sets the end of the string. A failure
    // gives an empty string, which the caller checks.
    ssize_t nLen = readlink("/proc/self/exe", szExe, sizeof(szExe) - 1);
    return nLen > 0 ? std::string(szExe, static_cast<size_t>(nLen)) : std::string();
}

/** Runs a shell command and returns its first output line. */
std::string firstLineOf(const std::string &szCommand) {
    FILE *lpPipe = popen(szCommand.c_str(), "r");
    if (!lpPipe)
        return "";
    char szLine[1024] = {};
    // A command that prints nothing gives an empty string, the same as one that could not be
    // started.
    if (!fgets(szLine, sizeof(szLine), lpPipe))
        szLine[0] = '\0';
    pclose(lpPipe);
    std::string szResult(szLine);
    if (!szResult.empty() && szResult.back() == '\n')
        szResult.pop_back();
    return szResult;
}

/** Sets or unsets an environment variable and puts the old value back at the end of the scope. */
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; string literals
    // do. The old value is copied, because changing the variable can invalidate what getenv
    // returned.
    ScopedEnv(const char *lpszName, std::optional<std::string> value) : _lpszName(lpszName) {
        if (const char *lpszOld = getenv(lpszName))
            _old = lpszOld;
        set(value);
    }
    ~ScopedEnv() { set(_old); }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    // No value means the variable is removed, which is different from setting it to an empty
    // string.
    void set(const std::optional<std::string> &value) {
        if (value)
            orvtest::setEnv(_lpszName, *value);
        else
            unsetenv(_lpszName);
    }
    const char *_lpszName;
    std::optional<std::string> _old;
};

/** Points the game folder at /game for a test and restores it afterwards. */
class GameFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // Held in a string of its own, so that the change on the next line cannot affect it.
        _szSaved = KMiscTools::getGameFolder();
        KMiscTools::setGameFolder("/game/");
    }
    void TearDown() override { KMiscTools::setGameFolder(_szSaved.c_str()); }
    std::string _szSaved;
};

TEST_F(GameFolderTest, MakeFilePathTable) {
    // Long enough to be cut in both forms. An absolute path keeps 259 characters; a relative one
    // ends at 258 in total, which is "/game/" plus 252 of the name.
    const std::string szLong(300, 'n');
    // Backslashes and colons turn into slashes, but one at the start does not make the path
    // absolute: "\data\x.png" lands under /game. In "\/abs/x" the leading backslash is dropped and
    // the rest is taken as absolute.
    struct Case {
        std::string szIn, szOut;
    } cases[] = {
        {"data/x.png", "/game/data/x.png"},
        {"/tmp/a", "/tmp/a"},
        {"\\data\\x.png", "/game/data/x.png"},
        {"data:x", "/game/data/x"},
        {":data/x", "/game/data/x"},
        {"\\/abs/x", "/abs/x"},
        {"", "/game/"},
        {"/" + szLong, ("/" + szLong).substr(0, 259)},
        {szLong, ("/game/" + szLong).substr(0, 258)},
    };
    // SetUp passed "/game/", so the trailing slash is dropped.
    EXPECT_STREQ(KMiscTools::getGameFolder(), "/game");
    for (const auto &c : cases)
        EXPECT_EQ(std::string(KMiscTools::makeFilePath(c.szIn.c_str())), c.szOut) << c.szIn;
}

TEST_F(GameFolderTest, EachThreadHasItsOwnPathBuffer) {
    const char *lpszMain = KMiscTools::makeFilePath("main.txt");
    std::string szOther;
    // The result is copied inside the worker, as the thread's buffer need not outlive it. With one
    // shared buffer, lpszMain would read "/game/worker.txt" after the join.
    std::thread worker([&] { szOther = KMiscTools::makeFilePath("worker.txt"); });
    worker.join();
    EXPECT_STREQ(lpszMain, "/game/main.txt");
    EXPECT_EQ(szOther, "/game/worker.txt");
}

TEST_F(GameFolderTest, OverlongOrEmptyGameFolderIsRefused) {
    // Too long at 301 characters. This call and the next two must each leave the folder from SetUp
    // in place.
    KMiscTools::setGameFolder(("/" + std::string(300, 'g')).c_str());
    KMiscTools::setGameFolder("");
    KMiscTools::setGameFolder(nullptr);
    EXPECT_STREQ(KMiscTools::getGameFolder(), "/game");
}

TEST(MiscToolsTest, GameFolderComesFromTheEnvironmentOrTheExecutable) {
    std::string szSelf = selfPath();
    ASSERT_FALSE(szSelf.empty());
    // The variable makes the child print its folder and end; without it the child would run the
    // whole test suite again.
    std::string szRun = "ORV_CORE_TEST_PRINT_GAME_FOLDER=1 '" + szSelf + "'";
    EXPECT_EQ(firstLineOf("ORV_BUNDLE_DIR=/opt/orv/bundle/ " + szRun), "/opt/orv/bundle");
    // env -u removes a value the test may have inherited, so the folder falls back to the part of
    // the executable's path before its last slash.
    EXPECT_EQ(firstLineOf("env -u ORV_BUNDLE_DIR " + szRun), szSelf.substr(0, szSelf.rfind('/')));
}

TEST(MiscToolsTest, PreferencesFolderIsMadeLevelByLevel) {
    orvtest::TempDir dir;
    // A trailing slash is dropped and missing levels are made. An unset or relative XDG_DATA_HOME
    // leads to .local/share under HOME.
    struct Case {
        std::optional<std::string> dataHome;
        std::string szExpected;
    } cases[] = {
        {dir.file("xdg/deep/share/"), dir.file("xdg/deep/share")},
        {std::nullopt, dir.file("home/.local/share")},
        {std::string("relative/ignored"), dir.file("home/.local/share")},
    };
    ScopedEnv home("HOME", dir.file("home"));
    ASSERT_TRUE(KMiscTools::createDirectory(dir.file("home").c_str()));
    for (const auto &c : cases) {
        // Scoped to one pass, so each case starts from the original value.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(std::string(KMiscTools::getPreferencesFolder()), c.szExpected);
        EXPECT_TRUE(isFolder(c.szExpected)) << c.szExpected;
    }
}

TEST(MiscToolsTest, CreateDirectoryIsTrueOnlyForAFolder) {
    orvtest::TempDir dir;
    ASSERT_TRUE(orvtest::writeFile(dir.file("file"), "x"));
    // An existing folder counts as success. A file in the way and a missing parent do not: only
    // one level is made per call.
    struct Case {
        std::string szPath;
        bool bExpected;
    } cases[] = {
        {dir.file("new"), true},
        {dir.file("new"), true},  // already there
        {dir.path(), true},
        {dir.file("file"), false},
        {dir.file("missing/child"), false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KMiscTools::createDirectory(c.szPath.c_str()), c.bExpected) << c.szPath;
    EXPECT_TRUE(isFolder(dir.file("new")));
    // Kept out of the table because a std::string cannot be built from null.
    EXPECT_FALSE(KMiscTools::createDirectory(nullptr));
}

TEST(MiscToolsTest, ClockStartsNearZeroAndNeverGoesBack) {
    uint32_t nFirst = KMiscTools::getMilliseconds();
    EXPECT_LT(nFirst, 60000u);  // counted from process start
    uint32_t nLast = nFirst;
    for (int i = 0; i < 100000; i++) {
        uint32_t nNow = KMiscTools::getMilliseconds();
        // ASSERT stops at the first step back instead of reporting up to 100000 failures.
        ASSERT_GE(nNow, nLast);
        nLast = nNow;
    }
    KSysThread::sleep(30);
    EXPECT_GE(KMiscTools::getMilliseconds() - nFirst, 30u);
}

TEST(MiscToolsTest, OSVersionNamesTheSystem) {
    struct utsname name = {};
    ASSERT_EQ(uname(&name), 0);
    // For example, system "Linux" with release "6.1.0" gives "Linux 6.1.0 (Device)".
    EXPECT_EQ(std::string(KMiscTools::getOSVersion()),
              std::string(name.sysname) + " " + name.release + " (Device)");
}

int g_nScriptedButton = 0;
// The presenter is a plain function without captures, so the test hands it the button through a
// global.
int scriptedPresenter(const char *, const char *, const char *, const char *) {
    return g_nScriptedButton;
}

TEST(MiscToolsTest, AlertAnswersFromThePresenter) {
    // Button 1 counts only if a second button was offered; without one it becomes 0, as do
    // out-of-range answers such as 7 and -1.
    struct Case {
        int nPressed;
        const char *lpszSecond;
        int nExpected;
    } cases[] = {
        {1, "Cancel", 1}, {0, "Cancel", 0}, {1, nullptr, 0}, {7, "Cancel", 0}, {-1, "Cancel", 0},
    };
    KMiscTools::setAlertPresenter(scriptedPresenter);
    for (const auto &c : cases) {
        g_nScriptedButton = c.nPressed;
        EXPECT_EQ(KMiscTools::alertBox("Title", "Text", "Ok", c.lpszSecond), c.nExpected) << c.nPressed;
    }
    // Puts the headless behaviour back, which the next test relies on.
    KMiscTools::setAlertPresenter(nullptr);
}

TEST(MiscToolsTest, HeadlessAlertReportsAndAnswersAtOnce) {
    coretest::ScopedLog log;
    testing::internal::CaptureStderr();
    int nButton = KMiscTools::alertBox("Saving failed", "The disk is full.", "Retry", "Quit");
    KMiscTools::messageBox("Notice", "Done.");
    // The capture ends before the first check, so failure messages go to the real stderr.
    std::string szErr = testing::internal::GetCapturedStderr();

    EXPECT_EQ(nButton, 0);
    EXPECT_NE(szErr.find("Saving failed\nThe disk is full.\n"), std::string::npos) << szErr;
    EXPECT_NE(szErr.find("Notice\nDone.\n"), std::string::npos) << szErr;
    auto messages = log.messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "System: alert \"Saving failed\": The disk is full."),
              messages.end());
}

std::string g_szHookOrder;
void firstHook() { g_szHookOrder += "1"; }
void secondHook() { g_szHookOrder += "2"; }

TEST(MiscToolsTest, CleanupRunsEachHookOnceLatestFirst) {
    coretest::ScopedLog log;
    g_szHookOrder.clear();
    KMiscTools::addCleanupHook(firstHook);
    KMiscTools::addCleanupHook(secondHook);
    KMiscTools::addCleanupHook(firstHook);
    KMiscTools::addCleanupHook(nullptr);
    KMiscTools::cleanup();
    KMiscTools::cleanup();
    // firstHook was added first and again last, but runs once and after secondHook: a repeated add
    // keeps the earlier place, otherwise the result would be "12". The null hook is ignored.
    EXPECT_EQ(g_szHookOrder, "21");
    auto messages = log.messages();
    // The second cleanup finds no hooks left but still logs its line.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "System: cleaned up"), 2);
}

} // namespace
