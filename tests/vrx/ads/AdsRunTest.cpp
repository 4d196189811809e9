// The program with the publisher library installed, run whole through the real shell on the
// generated data set, headless (see MenuRunFixture.h): the ad rotation started through the
// bridge as a test would (the game itself never starts it) shows a banner over the main menu and
// over a level, read back from the frames: sliding in at the bottom edge, in place, and rotating
// to the next ad, with the bundle's ad package. Without that call, no banner in any frame of a
// minute's play.

#include "MenuRunFixture.h"

#include "GGame.h"
#include "GLevel.h"
#include "GVrxLib.h"
#include "KRunLoop.h"
#include "vrxScreen.h"
#include "vrxView.h"
#include "vrxad.h"
#include "vrxadPackageManager.h"
#include "vrxadsController.h"
#include "vrxadsUpdater.h"
#include "vrxadsView.h"
#include "vrxGameBridge.h"
#include "vrxImage.h"
#include "vrxadPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <map>
#include <string>

namespace {

using menutest::Frame;

/** The frame's pixel under a point of the screen (1024 x 768 points over the drawable). */
uint32_t pointAt(const Frame &frame, float x, float y) {
    const auto dx = std::clamp(static_cast<int32_t>(x * frame.nWidth / 1024), 0, frame.nWidth - 1);
    const auto dy = std::clamp(static_cast<int32_t>(y * frame.nHeight / 768), 0, frame.nHeight - 1);
    return frame.pixels[static_cast<size_t>(dy) * frame.nWidth + dx];
}

bool sameColour(uint32_t a, uint32_t b) {
    for (int32_t nShift : {0, 8, 16})
        if (std::abs(static_cast<int32_t>((a >> nShift) & 0xFF) - static_cast<int32_t>((b >> nShift) & 0xFF)) > 24)
            return false;
    return true;
}

/** The share of a banner picture's opaque pixels, sampled every 5 points, that the frame shows
 *  when the banner's centre is at c (points off the screen left out). */
double pictureShare(const Frame &frame, const vrxImage &picture, vrxPoint c) {
    const float fLeft = c.x - picture.width() / 2.0f, fTop = c.y - picture.height() / 2.0f;
    int32_t nAll = 0, nSame = 0;
    for (int32_t py = 2; py < picture.height(); py += 5) {
        for (int32_t px = 2; px < picture.width(); px += 5) {
            const float x = fLeft + px + 0.5f, y = fTop + py + 0.5f;
            const uint32_t nPixel = picture.pixelAt(px, py);
            if (x < 0 || x >= 1024 || y < 0 || y >= 768 || (nPixel >> 24) < 250)
                continue;
            nAll++;
            nSame += sameColour(pointAt(frame, x, y), nPixel);
        }
    }
    return nAll ? static_cast<double>(nSame) / nAll : 0;
}

/** The banner's place at the bottom edge (origin 2). */
constexpr vrxPoint kPlace = {512, 730.5f};

class AdsRun : public menutest::MenuRunFixture {
protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        vrxGameBridge::reset();
        vrxadPackageManager::resetSharedInstance();
        // The bundle's package, its draws made plain: the first ad of its weighted list (one
        // that slides in), then the one four places on, and so on.
        vrxadPackage::setDefaultRandomSource([n = uint32_t(0)]() mutable { return 4 * n++; });
        vrxGameBridge::install();
    }
    void TearDown() override {
        vrxGameBridge::uninstall();
        vrxGameBridge::reset();
        vrxadPackageManager::resetSharedInstance();
        vrxadPackage::setDefaultRandomSource(nullptr);
        vrxScreen::reset();
        MenuRunFixture::TearDown();
    }

    static vrxadsController *controller() { return vrxGameBridge::shared().adsController().get(); }
    /** The banner shown, in place or on its way. */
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
            const vrxPoint c = lpBanner->presentation().center;
            if (std::abs(c.y - kPlace.y) < 15 || c.y > 768 + 20)
                return;
            _szFirst = bannerAd();
            _half = c;
            _lpFirstPicture = lpBanner->ad()->loadImage("landscape");
            grabNow("half");
        });
        when(nStart, nBy, [this] { return !_szFirst.empty() && settled(_szFirst); }, [this](uint32_t) {
            grabNow("first");
        });
        when(nStart, nBy, [this] { return !_szFirst.empty() && bannerAd() != _szFirst && settled(bannerAd()); },
             [this](uint32_t) {
                 _lpNextPicture = banner()->ad()->loadImage("landscape");
                 grabNow("next");
                 _script.pushQuit();
             });
    }
    void expectRotation() {
        ASSERT_EQ(_frames.count("half"), 1u) << "a banner sliding in";
        ASSERT_EQ(_frames.count("first"), 1u);
        ASSERT_EQ(_frames.count("next"), 1u) << "the rotation went on";
        ASSERT_TRUE(_lpFirstPicture && _lpNextPicture);
        // In place, each banner's picture fills the bottom 75 points from x 128 to 896.
        EXPECT_GT(pictureShare(_frames["first"], *_lpFirstPicture, kPlace), 0.9);
        EXPECT_GT(pictureShare(_frames["next"], *_lpNextPicture, kPlace), 0.9);
        EXPECT_LT(pictureShare(_frames["next"], *_lpFirstPicture, kPlace), 0.5) << "the next ad replaced the first";
        // On its way in from below: drawn where it is, not yet in its place.
        EXPECT_GT(_half.y, kPlace.y);
        EXPECT_GT(pictureShare(_frames["half"], *_lpFirstPicture, _half), 0.8);
        EXPECT_LT(pictureShare(_frames["half"], *_lpFirstPicture, kPlace), 0.5);
    }

    std::string _szFirst;
    vrxPoint _half;
    std::shared_ptr<vrxImage> _lpFirstPicture, _lpNextPicture;
};

TEST_F(AdsRun, ABannerSlidesInOverTheMainMenuAndRotatesToTheNext) {
    scriptRotation(1000, 60000);
    EXPECT_EQ(runProgram(), 0);
    expectRotation();
    EXPECT_TRUE(flowtest::alerts().empty());
}

TEST_F(AdsRun, ABannerSlidesInOverALevelAndRotatesToTheNext) {
    ASSERT_TRUE(orvtest::writeFile(statePath() + "/options.ini", "[options]\nskipmenu=1\n"));
    bool bInLevel = false;
    scriptRotation(3000, 60000);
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
    bool bUpdaterRuns = false;
    at(60000, [&] {
        bUpdaterRuns = vrxadsUpdater::sharedInstance().getState() != vrxadsUpdater::STOPPED;
        grabNow("minute");
        _script.pushQuit();
    });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_GT(nPasses, 600) << "the controller was made at the start and the game ran";
    EXPECT_EQ(nShowing, 0);
    EXPECT_TRUE(bUpdaterRuns) << "the controller started the package updater";
    ASSERT_EQ(_frames.count("minute"), 1u);
    // Where a banner would be, the game's frame: none of the package's pictures.
    auto lpPackage = vrxadPackage::initFromFile(vrxadPackageManager::kBundlePackageName);
    ASSERT_TRUE(lpPackage);
    for (const auto &lpAd : lpPackage->getAds()) {
        auto lpPicture = lpAd->loadImage("landscape");
        ASSERT_TRUE(lpPicture) << lpAd->_szName;
        EXPECT_LT(pictureShare(_frames["minute"], *lpPicture, kPlace), 0.5) << lpAd->_szName;
    }
}

} // namespace
