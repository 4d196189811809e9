#pragma once
// The ad banners' tests: a fresh installation (settings sandbox) whose settings allow the
// publisher's own ads, the run loop on this thread with its clock standing still until the test
// moves it, the view kit, the package manager and the updater as a new process has them, the
// network reachable unless a test says otherwise, the pages the library opens caught, and a
// parent view of the game's 1024 x 768 points for the banners. Ad packages are written by the test: each ad a solid
// landscape picture of its own colour (768 x 75) and a smaller portrait one.

#include "VrxCaughtAlerts.h"
#include "VrxNetTestSupport.h"
#include "VrxSettingsSandbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class vrxView;
class vrxadPackage;

namespace adstest {

struct TestAd {
    TestAd(std::string szAdName) : szName(std::move(szAdName)) {}

    std::string szName;
    std::string szType = "vrx";
    /** Transitions by name ("slide", ...), empty for none; "display_from" empty for none. */
    std::string szOn, szOff, szFrom;
    std::string szUrl = "https://store.example.org/game";
    std::string szIdentifier = "com.quillmoor.marbletide_hd";
    int32_t nWeight = 1;
    /** The landscape picture's colour, bytes red, green, blue, alpha; the portrait one is the
     *  same colour. */
    uint32_t nColour = 0xff0000ffu;
    bool bPictures = true;
};

struct TestRules {
    int32_t nDisplayLength = 10, nTimeBetweenAds = 5, nTransitionTime = 0;
    std::vector<TestAd> ads;
};

/** The portrait picture's size. */
constexpr int32_t kPortraitWidth = 320, kPortraitHeight = 50;

/** The zip of a package with those rules and pictures. */
std::string packageBytes(const TestRules &rules);

class AdsFixture : public vrxtest::NetFixture, protected vrxtest::CaughtAlerts {
protected:
    void SetUp() override;
    void TearDown() override;

    /** Moves the clock and runs the passes that are due. */
    void advance(double fSeconds);
    void pass() { advance(0); }

    /** A package loaded from those rules (written into the state folder). */
    std::shared_ptr<vrxadPackage> makePackage(const TestRules &rules, const std::string &szFile = "test_package.zip");
    /** Writes a package into Documents under that name and makes it the current one, as the
     *  updater leaves a new package: the next findPackage takes it. */
    void installPackage(const TestRules &rules, const std::string &szFile);

    vrxtest::SettingsSandbox _sandbox;
    std::shared_ptr<vrxView> _lpParent;
};

} // namespace adstest
