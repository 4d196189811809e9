#pragma once
// The bridge in a process of its own for each test: a fresh installation (state folder in a
// temporary folder) with the data set's bundle files, the library installed behind GVrxLib, the
// run loop, notification centre, HTTP client and reachability reset, every component the bridge
// reaches forgotten, and the game's launch, the library's alerts and the browser caught by the
// test. The analytics log is read back as its JSON lines.

#include "GVrxLib.h"
#include "KMiscTools.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "TesselPreLaunch.h"
#include "VrxCaughtAlerts.h"
#include "VrxNetTestSupport.h"
#include "VrxSettingsSandbox.h"
#include "udidTrackerClient.h"
#include "vrxAnalyticsLog.h"
#include "vrxGameBridge.h"
#include "vrxJson.h"
#include "vrxPreLaunch.h"
#include "vrxRating.h"
#include "vrxReachability.h"
#include "vrxSaveThread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class BridgeTest : public vrxtest::NetFixture, protected vrxtest::CaughtAlerts {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
        vrxGameBridge::reset();
        vrxReachability::setFakeState(vrxNetworkState{true, false});
        vrxPreLaunch::setLauncher([this] { _nLaunches++; });
        vrxGameBridge::install();
    }
    void TearDown() override {
        vrxGameBridge::uninstall();
        vrxGameBridge::reset();
        NetFixture::TearDown();
    }

    /** The shell's launch step, as the shell runs it: the hook the bridge registered. */
    static void launch() {
        ASSERT_TRUE(TesselPreLaunch::exists());
        TesselPreLaunch::preLaunch();
    }
    /** Runs the passes that are due, and the rating prompt's counts. */
    static void settle() {
        vrxRating::waitForCounts();
        while (KRunLoop::runPass()) {
        }
    }

    /** "type" of each line of the analytics log, with the "name" after it for events. */
    static std::vector<std::string> analytics() {
        std::vector<std::string> summary;
        for (const vrxValue &line : analyticsLines()) {
            std::string szEntry = vrxValues::toText(field(line, "type"));
            if (szEntry == "event")
                szEntry += " " + vrxValues::toText(field(line, "name"));
            summary.push_back(szEntry);
        }
        return summary;
    }
    static std::vector<vrxValue> analyticsLines() {
        std::vector<vrxValue> lines;
        vrxSaveThread::drain(); // what was logged, saved
        const std::vector<uint8_t> bytes = orvtest::readFile(vrxAnalyticsLog::path());
        const std::string szText(bytes.begin(), bytes.end());
        size_t nStart = 0;
        while (nStart < szText.size()) {
            size_t nEnd = szText.find('\n', nStart);
            if (nEnd == std::string::npos)
                nEnd = szText.size();
            vrxValue line;
            EXPECT_TRUE(vrxJson::parse(szText.substr(nStart, nEnd - nStart), line));
            lines.push_back(line);
            nStart = nEnd + 1;
        }
        return lines;
    }
    static vrxValue field(const vrxValue &line, const char *lpszKey) {
        const vrxValue *lpMember = vrxValues::member(line, lpszKey);
        return lpMember ? *lpMember : vrxValue();
    }

    vrxtest::SettingsSandbox _sandbox;
    int _nLaunches = 0;
};
