// The program with the publisher library installed, run whole through the real shell on the
// generated data set, headless (see MenuRunFixture.h), with no publisher's server: the game
// starts through the library's continue notice, once, and reaches its main menu, and the library
// lets go of its components at the end; the dashboard's main-menu request ends a level. A
// watchdog ends a run whose game never starts.

#include "BridgeRunFixture.h"

#include "GVrxLib.h"
#include "KNotificationCenter.h"
#include "vrxAnalyticsLog.h"
#include "vrxPreLaunch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vrxtest::BridgeRun;
using flowtest::occurrences;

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
