// The program with the publisher library installed, run whole through the real shell on the
// generated data set, headless (see MenuRunFixture.h): the ad rotation started through the
// bridge as a test would (the game itself never starts it) shows a banner over the main menu and
// over a level, read back from the frames: sliding in at the bottom edge, in place, and rotating
// to the next ad. Without that call, no banner in any frame of a minute's play.

#include "AdsFixture.h"
#include "MenuRunFixture.h"

#include "GGame.h"
#include "GLevel.h"
#include "GVrxLib.h"
#include "KRunLoop.h"
#include "vrxDevice.h"
#include "vrxScreen.h"
#include "vrxView.h"
#include "vrxad.h"
#include "vrxadPackageManager.h"
#include "vrxadsController.h"
#include "vrxadsView.h"
#include "vrxGameBridge.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

using adstest::TestAd;
using adstest::TestRules;
using menutest::Frame;

constexpr uint32_t kRed = 0xff0000ffu, kGreen = 0xff00ff00u;

/** A point of the screen (1024 x 768 points) on the game's 800 x 600 screen. */
uint32_t pointAt(const Frame &frame, float x, float y) {
    return frame.at(static_cast<int32_t>(x * 800 / 1024), static_cast<int32_t>(y * 600 / 768));
}

bool sameColour(uint32_t a, uint32_t b) {
    for (int32_t nShift : {0, 8, 16})
        if (std::abs(static_cast<int32_t>((a >> nShift) & 0xFF) - static_cast<int32_t>((b >> nShift) & 0xFF)) > 8)
            return false;
    return true;
}

/** How many of a row of points across the banner's width show the colour. */
int32_t rowOf(const Frame &frame, float y, uint32_t nColour) {
    int32_t n = 0;
    for (float x = 140; x < 890; x += 25)
        n += sameColour(pointAt(frame, x, y), nColour);
    return n;
}
constexpr int32_t kRowPoints = 30;

class AdsRun : public menutest::MenuRunFixture {
protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        vrxGameBridge::reset();
        vrxadPackageManager::resetSharedInstance();
        // Two ads, red and green, each sliding in and out, 3 s on screen, 1 s apart.
        TestRules rules;
        rules.nDisplayLength = 3;
        rules.nTimeBetweenAds = 1;
        // Slow slides: a frame of a level can span a few tenths of a second of game time.
        rules.nTransitionTime = 3;
        TestAd red{"red"}, green{"green"};
        green.nColour = kGreen;
        for (TestAd *lpAd : {&red, &green})
            lpAd->szOn = lpAd->szOff = "slide";
        rules.ads = {red, green};
        ASSERT_TRUE(orvtest::writeFile(vrxDevice::documentsPath("run_package.zip"), adstest::packageBytes(rules)));
        vrxsettings::set(vrxadPackageManager::kPackageKey, vrxValue("run_package.zip"));
        ASSERT_TRUE(vrxsettings::write());
        vrxGameBridge::install();
    }
    void TearDown() override {
        vrxGameBridge::uninstall();
        vrxGameBridge::reset();
        vrxadPackageManager::resetSharedInstance();
        vrxScreen::reset();
        MenuRunFixture::TearDown();
    }

    static vrxadsController *controller() { return vrxGameBridge::shared().adsController().get(); }
    /** The banner shown, when it is in place or on its way. */
    static vrxadsView *banner() {
        vrxadsController *lpController = controller();
        return lpController ? lpController->currentAdView().get() : nullptr;
    }
    static std::string bannerAd() { return banner() && banner()->ad() ? banner()->ad()->_szName : ""; }
    /** A banner of that ad settled in its place. */
    static bool settled(const std::string &szAd) {
        return bannerAd() == szAd && controller()->state() == vrxadsController::ON_SCREEN;
    }
    /** The script shared by the menu and the level: the rotation started, its first banner read
     *  back on its way in and in place, and the next ad's banner in place. */
    void scriptRotation(uint32_t nStart, uint32_t nBy) {
        // The publisher's own ads allowed (the main menu does it at each frame, a level does not),
        // then the rotation started.
        at(nStart, [] {
            GVrxLib::updateAds();
            GVrxLib::startAds();
        });
        // The frame on the screen was drawn after the last pass: read at the start of a pass,
        // before the animations move on, it shows the banner where its presentation is now.
        KRunLoop::addPassHook([this] {
            vrxadsView *lpBanner = banner();
            if (!_szFirst.empty() || !lpBanner || controller()->state() != vrxadsController::TRANSITION)
                return;
            const float fY = lpBanner->presentation().center.y;
            if (fY < 745 || fY > 795)
                return;
            _szFirst = bannerAd();
            _fHalfTop = fY - 37.5f;
            grabNow("half");
        });
        when(nStart, nBy, [this] { return !_szFirst.empty() && settled(_szFirst); }, [this](uint32_t) {
            grabNow("first");
        });
        when(nStart, nBy, [this] { return !_szFirst.empty() && bannerAd() != _szFirst && settled(bannerAd()); },
             [this](uint32_t) {
                 _szNext = bannerAd();
                 grabNow("next");
                 _script.pushQuit();
             });
    }
    void expectRotation() {
        ASSERT_EQ(_frames.count("half"), 1u) << "a banner sliding in";
        ASSERT_EQ(_frames.count("first"), 1u);
        ASSERT_EQ(_frames.count("next"), 1u) << "the rotation went on";
        const uint32_t nFirst = _szFirst == "red" ? kRed : kGreen;
        const uint32_t nNext = _szNext == "red" ? kRed : kGreen;
        EXPECT_NE(_szFirst, _szNext);
        // In place: the banner fills the bottom 75 points from x 128 to 896; the game's frame
        // shows around it.
        for (const char *lpszName : {"first", "next"}) {
            SCOPED_TRACE(lpszName);
            const Frame &frame = _frames[lpszName];
            const uint32_t nColour = std::string(lpszName) == "first" ? nFirst : nNext;
            EXPECT_EQ(rowOf(frame, 700, nColour), kRowPoints);
            EXPECT_EQ(rowOf(frame, 760, nColour), kRowPoints);
            EXPECT_EQ(rowOf(frame, 680, nColour), 0) << "nothing above its place";
            EXPECT_FALSE(sameColour(pointAt(frame, 60, 730), nColour)) << "the game's frame beside it";
            EXPECT_FALSE(sameColour(pointAt(frame, 960, 730), nColour));
        }
        // On its way in: below its top edge it shows, above it the game's frame.
        const Frame &half = _frames["half"];
        EXPECT_EQ(rowOf(half, _fHalfTop + 6, nFirst), kRowPoints);
        EXPECT_EQ(rowOf(half, _fHalfTop - 6, nFirst), 0);
    }

    std::string _szFirst, _szNext;
    float _fHalfTop = 0;
};

TEST_F(AdsRun, ABannerSlidesInOverTheMainMenuAndRotatesToTheNext) {
    scriptRotation(1000, 30000);
    EXPECT_EQ(runProgram(), 0);
    expectRotation();
    EXPECT_TRUE(flowtest::alerts().empty());
}

TEST_F(AdsRun, ABannerSlidesInOverALevelAndRotatesToTheNext) {
    ASSERT_TRUE(orvtest::writeFile(statePath() + "/options.ini", "[options]\nskipmenu=1\n"));
    bool bInLevel = false;
    scriptRotation(3000, 40000);
    at(3000, [&] { bInLevel = GGame::_lpLevel && g_bPlaying; });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(bInLevel) << "the level was being played";
    expectRotation();
}

TEST_F(AdsRun, WithoutTheCallNoBannerIsInAnyFrameOfAMinutesPlay) {
    ASSERT_TRUE(orvtest::writeFile(statePath() + "/options.ini", "[options]\nskipmenu=1\n"));
    int32_t nPasses = 0, nShowing = 0;
    KRunLoop::addPassHook([&] {
        if (!controller())
            return;
        nPasses++;
        const bool bShowing = vrxScreen::isShowingAnything() || controller()->state() != vrxadsController::MADE ||
                              banner() || vrxGameBridge::shared().adsView()->superview();
        nShowing += bShowing;
    });
    at(60000, [this] {
        grabNow("minute");
        _script.pushQuit();
    });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_GT(nPasses, 600) << "the controller was made at the start and the game ran";
    EXPECT_EQ(nShowing, 0);
    ASSERT_EQ(_frames.count("minute"), 1u);
    for (uint32_t nColour : {kRed, kGreen})
        EXPECT_LT(rowOf(_frames["minute"], 730, nColour), kRowPoints);
}

} // namespace
