// The real program on the virtual X display quit by the desktop (SIGTERM) 50, 150 and 300 ms
// after its start (the last one also no sooner than its log began), the dashboard off as it
// ships, the publisher library's endpoint a loopback server of the test's and its device report
// allowed: each time it ends with status 0 within a few seconds of the moment it can act on the
// quit (see StartUpQuit.h), its log runs from "Start log" to "End log", and no request reaches the
// server after the quit; or, for a quit before its main runs (on a busy machine), the signal ends
// it before it has written its log. At least one quit leaves a log to judge.

#include "DesktopRun.h"

#include "ShippedLanguages.h"
#include "TestSupport.h"
#include "VrxTestServer.h"
#include "vrxPlist.h"
#include "vrxSettingKeys.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

namespace desktoptest {
namespace {

/** "Within a few seconds" of the moment the program can act on the quit. */
constexpr double kExitSeconds = 5;
/** The quits' moments, in seconds after the start. */
constexpr std::array<double, 3> kQuitMoments{0.05, 0.15, 0.3};
/** How long the program may take to begin its log (the start-up's own bound). */
constexpr double kLogSeconds = 60;
/** A request the program sent just before the quit may be read by the server this much later. */
constexpr double kOnItsWaySeconds = 0.1;

class DesktopQuit : public DesktopRun {
protected:
    std::string statePath() const { return _dataHome.path() + "/Quillmoor Games/Orvalune HD"; }

    vrxtest::TestServer _server;
    orvtest::TempDir _dataHome;
};

TEST_P(DesktopQuit, AQuitAtTheStartEndsTheProgramWell) {
    ASSERT_NE(_server.port(), 0);
    // A quit that ends the program before main ran leaves no log to judge: how many did is said.
    int nLogsJudged = 0;
    for (double fAfter : kQuitMoments) {
        SCOPED_TRACE("quit " + std::to_string(fAfter) + " s after the start");
        std::filesystem::remove_all(_dataHome.path() + "/Quillmoor Games");
        const std::string szLogPath = statePath() + "/log.txt";
        std::string szSettings;
        ASSERT_TRUE(vrxPlist::toBinary(vrxValue({{vrxSettingKeys::kServicesEndpoint, _server.url("/api")},
                                                 {vrxSettingKeys::kSendInstallId, 1}}),
                                       szSettings));
        std::filesystem::create_directories(statePath() + "/Documents");
        ASSERT_TRUE(orvtest::writeFile(statePath() + "/Documents/" + vrxsettings::kSettingsFileName, szSettings));

        DesktopGame game(GetParam(), _dataHome.path(),
                         std::string(ORV_ARTEFACT_DIR) + "/quit-at-start/" + std::to_string(int(fAfter * 1000)) + "ms");
        ASSERT_TRUE(game.launch()) << game.failure();
        DesktopGame::sleep(fAfter);
        // On a busy machine main may not have run after all three moments: the last quit waits
        // for the log too, so that one quit at least is judged by its log.
        if (fAfter == kQuitMoments.back()) {
            const auto bound = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLogSeconds);
            while (!std::filesystem::exists(szLogPath) && std::chrono::steady_clock::now() < bound)
                DesktopGame::sleep(0.01);
            ASSERT_TRUE(std::filesystem::exists(szLogPath)) << "no log " << kLogSeconds << " s after the start";
        }
        const auto quit = std::chrono::steady_clock::now();
        const orvtest::StartUpQuit end = game.quitDuringStartUp(kExitSeconds);
        std::cout << "[          ] quit " << fAfter << " s after the start: " << end.describe() << std::endl;
        EXPECT_EQ(_server.describeReceivedAfter(quit, kOnItsWaySeconds), "") << "requests after the quit";
        if (end.nStatus == 128 + SIGTERM) {
            // Before main ran: the system ended it, before it wrote its log.
            EXPECT_FALSE(std::filesystem::exists(szLogPath)) << "ended by the signal after its log began";
            continue;
        }
        EXPECT_TRUE(end.sawLibraryCallsEnd()) << end.describe();
        EXPECT_EQ(end.nStatus, 0) << end.describe() << " (137: still running at its bound, then killed)";
        const std::string szLog = orvtest::readText(szLogPath);
        EXPECT_EQ(szLog.find(": Start log: Orvalune HD"), 8u) << szLog;
        EXPECT_EQ(szLog.rfind(": End log\n"), szLog.size() - 10) << szLog;
        nLogsJudged++;
    }
    std::cout << "[          ] the logs of " << nLogsJudged << " of the " << kQuitMoments.size()
              << " quits judged (the others came before main)" << std::endl;
    EXPECT_GE(nLogsJudged, 1) << "no quit left a log that was judged";
}

INSTANTIATE_TEST_SUITE_P(English, DesktopQuit, ::testing::Values("en"), orvtest::languageTestName);

} // namespace
} // namespace desktoptest
