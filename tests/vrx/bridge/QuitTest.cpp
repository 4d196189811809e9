// The program itself, with the publisher library installed as it ships, on a desktop of the
// test's own (Xvfb), quit while each of its screens shows: the first start's full-screen dashboard
// (switched on in the settings as the server would), read back from the window's pixels, closed
// by its window's close button and by the desktop's SIGTERM; the game's main menu; a level. Each
// time it ends with status 0, and what the library saves at the quit is on the disk: the package
// updater's countdown and the time it stopped, as the next start reads them; a quit from the
// dashboard leaves the log of the whole run.

#include "FlowFixture.h"
#include "ProgramChild.h"
#include "TestSupport.h"
#include "VirtualDesktop.h"
#include "vrxadsUpdater.h"
#include "vrxpromodashboardManager.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using flowtest::occurrences;

uint32_t channel(uint32_t nPixel, int32_t nShift) { return (nPixel >> nShift) & 0xFF; }

/** Asks the condition every 50 ms until it holds; false after fSeconds. */
bool eventually(const std::function<bool()> &lpCondition, double fSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(fSeconds);
    while (!lpCondition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

class Quit : public flowtest::FlowFixture {
protected:
    enum class How { CLOSE_BUTTON, TERM_SIGNAL };

    /** The settings as the publisher's server left them, in the installation's file. */
    static void serverSettings(int64_t nDashboardActive) {
        vrxsettings::resetSharedInstance();
        vrxsettings::set(vrxpromodashboardManager::kActiveKey, vrxValue(nDashboardActive));
        ASSERT_TRUE(vrxsettings::write());
        vrxsettings::resetSharedInstance();
    }

    /** Starts the program on the test's desktop and waits for its window. */
    void start() {
        ASSERT_FALSE(_desktop.name().empty()) << "no X server (Xvfb) for the test";
        ASSERT_TRUE(_program.start(ORV_PROGRAM, _dataHome.path(), stderrPath(), nullptr, _desktop.name()));
        ASSERT_TRUE(eventually([this] { return (_nWindow = _desktop.windowOf(_program.pid())) != 0; }, 60))
            << "the program's window";
    }

    /** The full-screen dashboard's frame: brass along the window's edge, the teal play button. */
    bool dashboardShows() const {
        const uint32_t nEdge = _desktop.pixel(_nWindow, 6, 300), nPlay = _desktop.pixel(_nWindow, 395, 470);
        return channel(nEdge, 16) > channel(nEdge, 0) + 40 && channel(nPlay, 8) > channel(nPlay, 16) + 30;
    }

    /** The game's own window is up, and a moment has gone by on its screen. */
    bool gameRuns(double fSettleSeconds) {
        const bool bUp = eventually([this] { return occurrences(log(), "game window created") == 1; }, 120);
        std::this_thread::sleep_for(std::chrono::duration<double>(fSettleSeconds));
        return bUp;
    }

    /** Quits the program as asked; its exit status. */
    int quit(How how) {
        if (how == How::CLOSE_BUTTON)
            _desktop.close(_nWindow);
        else
            _program.signal(SIGTERM);
        return _program.waitForExit();
    }

    /** The first start's dashboard up, its panels faded in (which wakes the package updater),
     *  and the program quit; the game never started. */
    void quitFromTheDashboard(How how) {
        serverSettings(1);
        start();
        ASSERT_TRUE(eventually([this] { return dashboardShows(); }, 60)) << "the dashboard never showed";
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_EQ(quit(how), 0) << stderrText();
        expectTheQuitSaved();
        // The game never started, yet the log holds the run from its start line to its end: the
        // library's lines of the dashboard are there.
        const std::string szLog = log();
        EXPECT_EQ(szLog.find(": Start log: Orvalune HD"), 8u) << szLog;
        EXPECT_EQ(occurrences(szLog, ": no publisher endpoint set\n"), 1) << szLog;
        const std::string szEnd = ": End log\n";
        EXPECT_EQ(szLog.substr(szLog.size() - std::min(szEnd.size(), szLog.size())), szEnd) << szLog;
    }

    /** The library's settings as the next start reads them. */
    static void expectTheQuitSaved() {
        vrxsettings::resetSharedInstance();
        EXPECT_GT(vrxValues::toReal(vrxsettings::get(vrxadsUpdater::kCheckShutdownKey)), 0)
            << "the updater's stop time was saved";
        // Its countdown, from none to the longest interval.
        const int64_t nCountdown = vrxValues::toInteger(vrxsettings::get(vrxadsUpdater::kCheckIntervalKey), -1);
        EXPECT_GE(nCountdown, 0) << "and its countdown";
        EXPECT_LE(nCountdown, vrxadsUpdater::kMaxCheckIntervalSeconds) << "and its countdown";
        vrxsettings::resetSharedInstance();
    }

    std::string stderrPath() const { return _dataHome.path() + "/stderr.txt"; }
    std::string log() const { return flowtest::readText(statePath() + "/log.txt"); }
    std::string stderrText() const { return flowtest::readText(stderrPath()); }

    flowtest::VirtualDesktop _desktop;
    flowtest::ProgramChild _program;
    unsigned long _nWindow = 0;
};

TEST_F(Quit, ByTheCloseButtonWhileTheFirstStartsDashboardShows) { quitFromTheDashboard(How::CLOSE_BUTTON); }

TEST_F(Quit, BySigtermWhileTheFirstStartsDashboardShows) { quitFromTheDashboard(How::TERM_SIGNAL); }

TEST_F(Quit, WhileTheMainMenuShows) {
    serverSettings(0);
    start();
    ASSERT_TRUE(gameRuns(2.0)) << log();
    EXPECT_EQ(quit(How::CLOSE_BUTTON), 0) << stderrText();
    expectTheQuitSaved();
}

TEST_F(Quit, WhileALevelIsPlayed) {
    serverSettings(0);
    ASSERT_TRUE(orvtest::writeFile(statePath() + "/options.ini", "[options]\nskipmenu=1\n"));
    start();
    ASSERT_TRUE(gameRuns(3.0)) << log();
    EXPECT_EQ(quit(How::CLOSE_BUTTON), 0) << stderrText();
    expectTheQuitSaved();
}

} // namespace
