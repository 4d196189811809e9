// The program with the publisher library installed, run whole through the real shell on the
// generated data set, headless (see MenuRunFixture.h), with no publisher's server: the game
// starts through the library's continue notice, once, and reaches its main menu, and the library
// lets go of its components at the end; the dashboard's main-menu request ends a level. A
// watchdog ends a run whose game never starts.

#include "MenuRunFixture.h"

#include "GGame.h"
#include "GVrxLib.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "vrxAnalyticsLog.h"
#include "vrxGameBridge.h"
#include "vrxPreLaunch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/** Passes of the run loop before the launch after which the game is taken as never starting:
 *  the continue notice comes within a few. */
constexpr int32_t kPassesBeforeLaunch = 400;

using flowtest::occurrences;

class BridgeRun : public menutest::MenuRunFixture {
protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        vrxGameBridge::reset();
        vrxGameBridge::install();
        _nContinueObserver = KNotificationCenter::addObserver(vrxPreLaunch::kContinueNotification, [this] {
            if (_nContinues++ == 0)
                _bGameRanBeforeContinue = GGame::_lpKWindow != nullptr;
        });
        KRunLoop::addPassHook([this] {
            if (vrxPreLaunch::isGameLaunched() || ++_nPassesBeforeLaunch != kPassesBeforeLaunch)
                return;
            ADD_FAILURE() << "the game was not launched";
            _script.pushQuit();
        });
    }
    void TearDown() override {
        KNotificationCenter::removeObserver(_nContinueObserver);
        vrxGameBridge::uninstall();
        vrxGameBridge::reset();
        MenuRunFixture::TearDown();
    }
    std::string log() const { return flowtest::readText(statePath() + "/log.txt"); }

    int32_t _nContinueObserver = 0;
    int32_t _nContinues = 0;
    bool _bGameRanBeforeContinue = false;
    int32_t _nPassesBeforeLaunch = 0;
};

TEST_F(BridgeRun, TheGameStartsThroughTheContinueNoticeAndReachesItsMainMenuWithoutAServer) {
    bool bMenuReached = false;
    at(1000, [&] {
        bMenuReached = true;
        // Another continue notice while the game runs launches nothing.
        KNotificationCenter::post(vrxPreLaunch::kContinueNotification);
    });
    at(1500, [this] { _script.pushQuit(); });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(bMenuReached);
    EXPECT_EQ(_nContinues, 2);
    EXPECT_FALSE(_bGameRanBeforeContinue) << "the game waited for the continue notice";
    const std::string szLog = log();
    EXPECT_EQ(occurrences(szLog, "Start log"), 1);
    EXPECT_EQ(occurrences(szLog, "no publisher endpoint set"), 1);
    EXPECT_EQ(occurrences(szLog, "the publisher library is not available"), 0);
    EXPECT_TRUE(flowtest::alerts().empty());
    const std::string szAnalytics = flowtest::readText(statePath() + "/" + vrxAnalyticsLog::kFileName);
    EXPECT_EQ(occurrences(szAnalytics, "\"session start\""), 1);
    EXPECT_EQ(occurrences(szAnalytics, "\"session end\""), 1);
    // The library's end step let go of its components while the engine stood: nothing of it
    // observes the application's activations any more.
    EXPECT_EQ(KNotificationCenter::getObserverCount(K_NOTIFICATION_BECAME_ACTIVE), 0);
}

TEST_F(BridgeRun, TheDashboardsMainMenuRequestEndsALevel) {
    ASSERT_TRUE(orvtest::writeFile(statePath() + "/options.ini", "[options]\nskipmenu=1\n"));
    bool bQuitByTest = false;
    at(3000, [] { KNotificationCenter::post(vrxPreLaunch::kMainMenuNotification); });
    at(60000, [&] {
        ADD_FAILURE() << "the level did not end";
        bQuitByTest = true;
        _script.pushQuit();
    });

    // Played from the option's level straight on, the game has no menu to go back to: the level
    // left for the main menu ends the game.
    EXPECT_EQ(runProgram(), 0);
    EXPECT_FALSE(bQuitByTest);
    EXPECT_EQ(_nContinues, 1);
    EXPECT_FALSE(GVrxLib::mustGoToMainMenu()) << "the level took the request";
}

} // namespace
