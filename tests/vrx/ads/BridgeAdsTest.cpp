// The bridge's ad calls through GVrxLib with the library installed: the ad view and controller
// made once at start (the game's orientation and origin, a package check asked for), started and
// stopped at most once each, shown and hidden; nothing before the set-up, nothing while ads are
// deactivated.

#include "AdsFixture.h"

#include "GVrxLib.h"
#include "KNotificationCenter.h"
#include "vrxGameBridge.h"
#include "vrxScreen.h"
#include "vrxView.h"
#include "vrxadsController.h"
#include "vrxadsUpdater.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class BridgeAds : public adstest::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        vrxGameBridge::reset();
        vrxGameBridge::install();
    }
    void TearDown() override {
        vrxGameBridge::uninstall();
        vrxGameBridge::reset();
        AdsFixture::TearDown();
    }
    static vrxGameBridge &bridge() { return vrxGameBridge::shared(); }
    static size_t onScreen() {
        const auto &views = vrxScreen::root().subviews();
        return static_cast<size_t>(std::count(views.begin(), views.end(), bridge().adsView()));
    }
};

TEST_F(BridgeAds, TheViewAndControllerAreMadeOnceAndStartAndStopOnce) {
    // Before the set-up every call does nothing.
    GVrxLib::startAds();
    GVrxLib::showAds();
    EXPECT_FALSE(bridge().adsView());
    EXPECT_EQ(onScreen(), 0u);

    GVrxLib::initAds();
    ASSERT_TRUE(bridge().adsView());
    ASSERT_TRUE(bridge().adsController());
    const auto lpController = bridge().adsController();
    EXPECT_EQ(bridge().adsView()->frame(), vrxRect::make(0, 0, 1024, 768));
    EXPECT_EQ(lpController->orientation(), 4);
    EXPECT_EQ(lpController->origin(), 2);
    EXPECT_EQ(lpController->adParent(), bridge().adsView());
    // The controller started the package updater, armed in the next pass, and the bridge asked
    // for an early check: the start the updater's own tests make as the game's.
    EXPECT_EQ(vrxadsUpdater::sharedInstance().getState(), vrxadsUpdater::ARM_COUNTDOWN);
    EXPECT_TRUE(vrxadsUpdater::sharedInstance().isImmediateCheck());
    GVrxLib::initAds();
    EXPECT_EQ(bridge().adsController(), lpController) << "made once";

    GVrxLib::stopAds();
    EXPECT_FALSE(lpController->isRunning()) << "a stop without a start does nothing";
    EXPECT_FALSE(lpController->adPackage());
    GVrxLib::startAds();
    GVrxLib::startAds();
    EXPECT_EQ(onScreen(), 1u) << "added once";
    EXPECT_TRUE(lpController->isRunning());
    EXPECT_EQ(KNotificationCenter::getObserverCount(vrxadsController::kAppleAdStartedNotification), 1);

    GVrxLib::hideAds();
    EXPECT_TRUE(bridge().adsView()->isHidden());
    EXPECT_TRUE(lpController->isRunning()) << "hiding does not stop the rotation";
    GVrxLib::showAds();
    EXPECT_FALSE(bridge().adsView()->isHidden());

    GVrxLib::stopAds();
    EXPECT_EQ(onScreen(), 0u);
    EXPECT_FALSE(lpController->isRunning());
    GVrxLib::stopAds();
    GVrxLib::hideAds();
    GVrxLib::startAds();
    EXPECT_EQ(onScreen(), 1u);
    EXPECT_FALSE(bridge().adsView()->isHidden()) << "a start shows the view";
}

TEST_F(BridgeAds, WhileAdsAreDeactivatedThereIsNoControllerToStart) {
    vrxsettings::set(vrxadsController::kDeactivatedKey, vrxValue(1));
    GVrxLib::initAds();
    EXPECT_FALSE(bridge().adsController());
    GVrxLib::startAds();
    EXPECT_EQ(onScreen(), 0u);
}

TEST_F(BridgeAds, TheBundlesDefaultsKeepAdsActive) {
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    GVrxLib::initAds();
    EXPECT_EQ(vrxsettings::get(vrxadsController::kDeactivatedKey), vrxValue(0));
    EXPECT_TRUE(bridge().adsController());
}

} // namespace
