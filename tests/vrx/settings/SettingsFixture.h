#pragma once
// A store in a process of its own for each test: the user state folder and the bundle folder
// in temporary folders, the run loop and the notification centre empty and the store dropped
// before and after, the change notices collected.

#include "KMiscTools.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "TestSupport.h"
#include "vrxDevice.h"
#include "vrxNotice.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() : _savedDataHome("XDG_DATA_HOME") {}

    void SetUp() override {
        orvtest::setEnv("XDG_DATA_HOME", _state.path());
        KMiscTools::setGameFolder(_bundle.path().c_str());
        KRunLoop::reset();
        KNotificationCenter::reset();
        KRunLoop::claimMainThread();
        vrxsettings::resetSharedInstance();
        vrxNotice::addObserver(vrxsettings::kChangedNotification,
                               [this](const vrxValue &payload) { _notices.push_back(payload); });
    }
    void TearDown() override {
        vrxsettings::resetSharedInstance();
        KRunLoop::reset();
        KNotificationCenter::reset();
    }

    /** What a new process would find: the store read from its file again. */
    void restart() { vrxsettings::resetSharedInstance(); }

    /** The change notices posted so far (the run loop's pending passes run first). */
    std::vector<vrxValue> takeNotices() {
        while (KRunLoop::runPass()) {
        }
        std::vector<vrxValue> notices;
        notices.swap(_notices);
        return notices;
    }

    std::string settingsPath() const { return vrxDevice::documentsPath(vrxsettings::kSettingsFileName); }

    orvtest::TempDir _state, _bundle;
    orvtest::SavedEnv _savedDataHome;
    std::vector<vrxValue> _notices;
};
