// The real program on the virtual X display quit by the desktop (SIGTERM) 50, 150 and 300 ms
// after its start, the dashboard off as it ships, the publisher library's endpoint a loopback
// server of the test's and its device report allowed: each time it ends with status 0 within a
// few seconds, its log runs from "Start log" to "End log", and no request reaches the server
// after the quit.

#include "DesktopRun.h"

#include "ShippedLanguages.h"
#include "TestSupport.h"
#include "VrxTestServer.h"
#include "vrxPlist.h"
#include "vrxSettingKeys.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace desktoptest {
namespace {

/** "Within a few seconds". */
constexpr double kExitSeconds = 5;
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
    for (double fAfter : {0.05, 0.15, 0.3}) {
        SCOPED_TRACE("quit " + std::to_string(fAfter) + " s after the start");
        std::filesystem::remove_all(_dataHome.path() + "/Quillmoor Games");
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
        const auto quit = std::chrono::steady_clock::now();
        EXPECT_EQ(game.quit(kExitSeconds), 0) << "137: still running " << kExitSeconds << " s after the quit";
        EXPECT_EQ(_server.describeReceivedAfter(quit, kOnItsWaySeconds), "") << "requests after the quit";
        const std::string szLog = orvtest::readText(statePath() + "/log.txt");
        EXPECT_EQ(szLog.find(": Start log: Orvalune HD"), 8u) << szLog;
        EXPECT_EQ(szLog.rfind(": End log\n"), szLog.size() - 10) << szLog;
    }
}

INSTANTIATE_TEST_SUITE_P(English, DesktopQuit, ::testing::Values("en"), orvtest::languageTestName);

} // namespace
} // namespace desktoptest
