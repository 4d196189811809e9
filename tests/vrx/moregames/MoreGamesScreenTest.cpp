// The more-games screen from its layout over the library's screen: the promotion button with the
// zip's picture, the cross-sell mail by a tap on it, and the close button.

#include "KRunLoop.h"
#include "TestSupport.h"
#include "VrxCaughtAlerts.h"
#include "VrxCaughtMails.h"
#include "VrxNetTestSupport.h"
#include "VrxSettingsSandbox.h"
#include "VrxTestPictures.h"
#include "VrxZipBuilder.h"
#include "vrxAnimation.h"
#include "vrxButton.h"
#include "vrxImage.h"
#include "vrxScreen.h"
#include "vrxSettingKeys.h"
#include "vrxStrings.h"
#include "vrxpromodashboardMoreGamesView.h"
#include "vrxpromodashboardMoreGamesViewController.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

namespace {

constexpr const char *kLayout = R"({"class": "vrxView", "outlet": "view", "frame": [0, 0, 1024, 768], "subviews": [
  {"class": "vrxImageView", "outlet": "backgroundImageView", "frame": [0, 0, 1024, 768], "image": "background-win.png"},
  {"class": "vrxpromodashboardMoreGamesView", "outlet": "moreGamesView", "frame": [100, 100, 600, 300], "subviews": [
    {"class": "vrxButton", "outlet": "promoButton", "frame": [0, 0, 600, 300], "actions": {"touchUpInside": "OnPromo:"}}]},
  {"class": "vrxButton", "outlet": "closeButton", "frame": [950, 20, 52, 52], "background": "#C8402A",
   "actions": {"touchUpInside": "OnClose:"}}]})";

class MoreGamesScreenTest : public vrxtest::NetFixture, protected vrxtest::CaughtAlerts, protected vrxtest::CaughtMails {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        vrxScreen::reset();
        vrxAnimation::reset();
        vrxsettings::set(vrxSettingKeys::kServicesEndpoint, "");
        const std::string szBundle = _sandbox._bundle.path();
        ASSERT_TRUE(orvtest::writeFile(
            szBundle + "/vrxpromodashboard_resources.zip",
            vrxtest::ZipBuilder()
                .add("vrxpromodashboardMoreGames-ipad.json", kLayout)
                .add("promo.png", vrxtest::pngBytes(6, 3, 0x808080ffu))
                .add("background-win.png", vrxtest::pngBytes(8, 8, 0x202020ffu))
                .add("vrxmoregames.vrxstrings", R"({"newsletter_emailtitle": {"en": "Try it"},
                    "newsletter_emailtext": {"en": "From %@"}, "dbgcrosssell_emailaddress": {"en": "x@quillmoor.example"}})")
                .build()));
        ASSERT_TRUE(orvtest::writeFile(szBundle + "/vrxpromodashboard_gamespecific.zip",
                                       vrxtest::ZipBuilder()
                                           .add("vrxpromodashboard_maintitle.vrxstrings", R"({"maintitle": {"en": "Orvalune HD"}})")
                                           .build()));
    }
    void TearDown() override {
        vrxpromodashboardMoreGamesViewController::removeMoreGames();
        vrxScreen::reset();
        vrxAnimation::reset();
        vrxStrings::releaseStringFiles();
        NetFixture::TearDown();
    }
    void advance(double fSeconds) {
        _clock.advance(fSeconds);
        while (KRunLoop::runPass()) {
        }
    }
    static void tap(vrxPoint at) {
        vrxScreen::handleTouch(1, vrxTouchPhase::BEGAN, at);
        vrxScreen::handleTouch(1, vrxTouchPhase::ENDED, at);
    }

    vrxtest::SettingsSandbox _sandbox;
};

TEST_F(MoreGamesScreenTest, ATapOnThePromotionWritesTheCrossSellMailAndCloseTakesTheScreenAway) {
    ASSERT_TRUE(vrxpromodashboardMoreGamesViewController::showMoreGames());
    vrxpromodashboardMoreGamesViewController *lpScreen = vrxpromodashboardMoreGamesViewController::presented();
    ASSERT_NE(lpScreen, nullptr);
    EXPECT_TRUE(lpScreen->isMoreGames());
    ASSERT_TRUE(lpScreen->moreGamesView && lpScreen->moreGamesView->promoButton);
    EXPECT_EQ(vrxScreen::modalView(), lpScreen->view().get());
    const std::shared_ptr<vrxImage> lpPromo = lpScreen->moreGamesView->promoButton->backgroundImage(vrxControlState::NORMAL);
    ASSERT_TRUE(lpPromo);
    EXPECT_EQ(lpPromo->width(), 6);

    tap({400, 250});
    EXPECT_TRUE(_mails.empty()) << "the panels take no touch while they fade in";
    advance(1);
    tap({400, 250});
    ASSERT_EQ(_mails.size(), 1u);
    EXPECT_EQ(_mails[0].szSubject, "Try it");
    EXPECT_EQ(_mails[0].szText, "From Orvalune HD");
    auto lpSent = vrxImage::fromBytes(reinterpret_cast<const uint8_t *>(_mails[0].szPicture.data()), _mails[0].szPicture.size());
    ASSERT_TRUE(lpSent);
    EXPECT_EQ(lpSent->pixels(), lpPromo->pixels());
    EXPECT_TRUE(lpScreen->mailController);
    finishMail(vrxMailResult::SENT);
    EXPECT_FALSE(lpScreen->mailController);

    tap({976, 46});
    advance(1);
    EXPECT_EQ(vrxpromodashboardMoreGamesViewController::presented(), nullptr);
    EXPECT_EQ(vrxScreen::modalView(), nullptr);
}

TEST_F(MoreGamesScreenTest, WithoutItsLayoutThereIsNoScreen) {
    ASSERT_TRUE(orvtest::writeFile(_sandbox._bundle.path() + "/vrxpromodashboard_resources.zip",
                                   vrxtest::ZipBuilder().add("promo.png", vrxtest::pngBytes(6, 3, 0x808080ffu)).build()));
    EXPECT_FALSE(vrxpromodashboardMoreGamesViewController::showMoreGames());
    EXPECT_EQ(vrxpromodashboardMoreGamesViewController::presented(), nullptr);
    EXPECT_FALSE(vrxScreen::isShowingAnything());
}

} // namespace
