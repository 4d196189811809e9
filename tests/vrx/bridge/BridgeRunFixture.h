#pragma once
// Whole headless runs of the program with the publisher library installed as the program installs
// it (see MenuRunFixture.h): the bridge reset and installed around each run, the continue notices
// counted, and a watchdog that ends a run whose game never starts.

#include "MenuRunFixture.h"

#include "GGame.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "vrxGameBridge.h"
#include "vrxPreLaunch.h"

#include <gtest/gtest.h>

#include <string>

namespace vrxtest {

/** Passes of the run loop before the launch after which the game is taken as never starting:
 *  the continue notice comes within a few. */
constexpr int32_t kPassesBeforeLaunch = 400;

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

} // namespace vrxtest
