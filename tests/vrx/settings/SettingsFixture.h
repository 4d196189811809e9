#pragma once
// A store in a process of its own for each test: the user state folder and the bundle folder
// in temporary folders, the run loop and the notification centre empty and the store dropped
// before and after, the change notices collected.

#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "VrxSettingsSandbox.h"
#include "vrxDevice.h"
#include "vrxNotice.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KRunLoop::reset();
        KNotificationCenter::reset();
        KRunLoop::claimMainThread();
        vrxNotice::addObserver(vrxsettings::kChangedNotification,
                               [this](const vrxValue &payload) { _notices.push_back(payload); });
    }
    void TearDown() override {
        vrxsettings::resetSharedInstance();
        KRunLoop::reset();
        KNotificationCenter::reset();
    }

    void restart() { _sandbox.restart(); }

    /** The change notices posted so far (the run loop's pending passes run first). */
    std::vector<vrxValue> takeNotices() {
        while (KRunLoop::runPass()) {
        }
        std::vector<vrxValue> notices;
        notices.swap(_notices);
        return notices;
    }

    std::string settingsPath() const { return vrxDevice::documentsPath(vrxsettings::kSettingsFileName); }

    vrxtest::SettingsSandbox _sandbox;
    std::vector<vrxValue> _notices;
};
