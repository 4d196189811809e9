// The program itself, headless (SDL's offscreen driver), quit by the desktop's SIGTERM at moments
// of its start: at once, 10 ms to 1 s after it, and while the promotion dashboard starts
// (switched on in the library's settings as the publisher's server would, the quit sent as the
// device report that goes out with the dashboard's start reaches the server, and 0.3 s later).
// The library's endpoint is a loopback server of the test's and the report is allowed, so a
// start that goes on asks it (the report, then the package updater's inquiry). Each quit ends
// the program within seconds of the moment it can act on it (see StartUpQuit.h): with status 0 and
// its log from "Start log" to "End log", or, for a quit before main runs, by the signal itself
// with no file written; and no request reaches the server after the quit was sent.

#include "ProgramChild.h"
#include "StartUpQuit.h"
#include "TestSupport.h"
#include "VrxTestServer.h"
#include "vrxPlist.h"
#include "vrxSettingKeys.h"
#include "vrxpromodashboardManager.h"
#include "vrxsettings.h"
#include "udidTrackerClient.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

/** The longest a quit may take to end the program, from the moment the program can act on it
 *  (see StartUpQuit.h). */
constexpr double kExitSeconds = 5;
/** The longest the part of the start that no quit cuts short may take on a busy machine. */
constexpr double kStartUpSeconds = 60;
/** A request the program sent just before the quit may be read by the server this much later. */
constexpr double kOnItsWaySeconds = 0.1;
/** How long the dashboard's start (its device report at the server) is waited for once the start
 *  that no quit cuts short is over: the library's start, the dashboard's (seconds on a starved
 *  machine), and the pass that sends the request. */
constexpr double kReportSeconds = 20;

struct Moment {
    const char *lpszName;
    /** Seconds after the start, or after the device report reached the server. */
    double fSeconds;
    bool bDashboard;
};

/** How a failure names the moment. */
void PrintTo(const Moment &moment, std::ostream *lpStream) { *lpStream << moment.lpszName; }

const Moment kMoments[] = {
    {"AtOnce", 0, false},
    {"After10ms", 0.01, false},
    {"After50ms", 0.05, false},
    {"After100ms", 0.1, false},
    {"After200ms", 0.2, false},
    {"After300ms", 0.3, false},
    {"After500ms", 0.5, false},
    {"After1s", 1, false},
    {"AsTheDashboardStarts", 0, true},
    {"WhileTheDashboardLoads", 0.3, true},
};

/** Every file under a folder with its size and time, to tell whether anything was written. */
std::map<std::string, std::string> filesUnder(const std::string &szFolder) {
    std::map<std::string, std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(szFolder)) {
        std::ostringstream what;
        if (entry.is_regular_file())
            what << entry.file_size() << " " << entry.last_write_time().time_since_epoch().count();
        files[entry.path().string()] = what.str();
    }
    return files;
}

bool endsWith(const std::string &szText, const std::string &szEnd) {
    return szText.size() >= szEnd.size() && szText.compare(szText.size() - szEnd.size(), szEnd.size(), szEnd) == 0;
}

class QuitAtStart : public ::testing::TestWithParam<Moment> {
protected:
    std::string statePath() const { return _dataHome.path() + "/Quillmoor Games/Orvalune HD"; }

    /** The library's settings as its server would leave them: its endpoint the loopback server,
     *  the device report allowed, the dashboard on or off. */
    void writeSettings(bool bDashboard) {
        const vrxValue settings = {{vrxSettingKeys::kServicesEndpoint, _server.url("/api")},
                                   {vrxSettingKeys::kSendInstallId, 1},
                                   {vrxpromodashboardManager::kActiveKey, bDashboard ? 1 : 0}};
        std::string szBytes;
        ASSERT_TRUE(vrxPlist::toBinary(settings, szBytes));
        std::filesystem::create_directories(statePath() + "/Documents");
        ASSERT_TRUE(orvtest::writeFile(statePath() + "/Documents/" + vrxsettings::kSettingsFileName, szBytes));
    }

    /** Waits for the end of the start's library calls, then for the device report at the server;
     *  "" once it came, else which of them never came. */
    std::string waitForTheReport() {
        const std::string szPath = std::string("/api/") + udidTrackerClient::kServicePath;
        auto end = Clock::now() + std::chrono::duration<double>(kStartUpSeconds);
        while (!orvtest::startLibraryCallsOver(statePath() + "/log.txt")) {
            if (Clock::now() >= end || !_program.isRunning())
                return "the start's library calls never ended";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto over = Clock::now();
        end = over + std::chrono::duration<double>(kReportSeconds);
        while (_server.receivedCount(szPath) == 0) {
            if (Clock::now() >= end || !_program.isRunning())
                return "the dashboard's start sent no device report";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::cout << "[          ] the device report came " << std::chrono::duration<double>(Clock::now() - over).count()
                  << " s after the start's library calls\n";
        return "";
    }

    vrxtest::TestServer _server;
    orvtest::TempDir _dataHome, _output;
    flowtest::ProgramChild _program;
};

TEST_P(QuitAtStart, EndsTheProgramWithItsWholeLog) {
    const Moment &moment = GetParam();
    ASSERT_NE(_server.port(), 0);
    writeSettings(moment.bDashboard);
    const auto before = filesUnder(_dataHome.path());

    ASSERT_TRUE(_program.start(ORV_PROGRAM, _dataHome.path(), _output.file("stderr.txt"), "offscreen"));
    const auto started = Clock::now();
    if (moment.bDashboard) {
        ASSERT_EQ(waitForTheReport(), "");
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(moment.fSeconds));
    const auto quit = Clock::now();
    const orvtest::StartUpQuit end =
        _program.quitDuringStartUp(statePath() + "/log.txt", kExitSeconds, kStartUpSeconds);
    const int nStatus = end.nStatus;
    const double fAfterStart = std::chrono::duration<double>(quit - started).count();
    const std::string szLog = orvtest::readText(statePath() + "/log.txt");
    std::cout << "[          ] quit " << fAfterStart << " s after the start: " << end.describe() << "\n";

    EXPECT_EQ(_server.describeReceivedAfter(quit, kOnItsWaySeconds), "") << "requests after the quit (and its allowance)";
    if (nStatus == 128 + SIGTERM) {
        // Before main ran: the system ended it, before it wrote anything.
        EXPECT_EQ(filesUnder(_dataHome.path()), before) << "a file written before main";
        EXPECT_FALSE(moment.bDashboard) << "the dashboard starts long after main";
        return;
    }
    EXPECT_TRUE(end.sawLibraryCallsEnd()) << end.describe();
    EXPECT_EQ(nStatus, 0) << end.describe() << " (137: still running at its bound, then killed) "
                          << orvtest::readText(_output.file("stderr.txt"));
    EXPECT_EQ(szLog.find(": Start log: Orvalune HD"), 8u) << szLog;
    EXPECT_TRUE(endsWith(szLog, ": End log\n")) << szLog;
}

INSTANTIATE_TEST_SUITE_P(Moments, QuitAtStart, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment> &param) { return param.param.lpszName; });

} // namespace
