// The more-games screen shown by the dashboard's manager over the library's screen: the data set's
// layout with its outlets, the "mg" links while it is up, the promotion button with the zip's
// picture, the cross-sell mail by a tap on it, and the close button; and in every shipped
// language, the data set's layout and zips with its bundled ad package, the screen's texts fitting
// (the text-fit check of tests/textfit on the view kit's layout, VrxTextFit.h) with each page of
// its strip of games scrolled in, each one the data set gives in the language: a failure names the
// screen, the language, the text and the box it crossed.

#include "KRunLoop.h"
#include "ShippedLanguages.h"
#include "TestSupport.h"
#include "VrxCaughtAlerts.h"
#include "VrxCaughtMails.h"
#include "VrxNetTestSupport.h"
#include "VrxSettingsSandbox.h"
#include "VrxTestPictures.h"
#include "VrxLanguageTexts.h"
#include "VrxTextFit.h"
#include "VrxZipBuilder.h"
#include "vrxAnimation.h"
#include "vrxButton.h"
#include "vrxImage.h"
#include "vrxScreen.h"
#include "vrxSettingKeys.h"
#include "vrxStrings.h"
#include "vrxadPackageManager.h"
#include "vrxpromodashboardGameIconsView.h"
#include "vrxpromodashboardManager.h"
#include "vrxrotatingViewController.h"
#include "vrxpromodashboardMoreGamesView.h"
#include "vrxpromodashboardMoreGamesViewController.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// A small layout whose places the tests tap by number. The promotion button fills its panel, from
// 100, 100 to 700, 400, so its middle is 400, 250. The close button's middle is 976, 46. Moving
// either frame means changing those taps.
constexpr const char *kLayout = R"({"class": "vrxView", "outlet": "view", "frame": [0, 0, 1024, 768], "subviews": [
  {"class": "vrxImageView", "outlet": "backgroundImageView", "frame": [0, 0, 1024, 768], "image": "background-win.png"},
  {"class": "vrxpromodashboardMoreGamesView", "outlet": "moreGamesView", "frame": [100, 100, 600, 300], "subviews": [
    {"class": "vrxButton", "outlet": "promoButton", "frame": [0, 0, 600, 300], "actions": {"touchUpInside": "OnPromo:"}}]},
  {"class": "vrxButton", "outlet": "closeButton", "frame": [950, 20, 52, 52], "background": "#C8402A",
   "actions": {"touchUpInside": "OnClose:"}}]})";

// Gives each test a bundle folder of its own with two small zips. A test that needs other zips
// must overwrite them before initialize(), then open the screen with showMoreGames() and reach it
// through presented().
class MoreGamesScreenTest : public vrxtest::NetFixture, protected vrxtest::CaughtAlerts, protected vrxtest::CaughtMails {
protected:
    // The screen, the animations and the manager keep static state, so they are reset before
    // anything is set up; otherwise a screen left by an earlier test could still be up.
    void SetUp() override {
        NetFixture::SetUp();
        vrxScreen::reset();
        vrxAnimation::reset();
        vrxpromodashboardManager::reset();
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
        // This title is what fills the %@ of the mail's text above, giving "From Orvalune HD".
        ASSERT_TRUE(orvtest::writeFile(szBundle + "/vrxpromodashboard_gamespecific.zip",
                                       vrxtest::ZipBuilder()
                                           .add("vrxpromodashboard_maintitle.vrxstrings", R"({"maintitle": {"en": "Orvalune HD"}})")
                                           .build()));
    }
    // The manager goes first, while the screen its controller is shown on still exists. The string
    // tables are released as well, so the next test reads its own zips' texts and not these.
    void TearDown() override {
        vrxpromodashboardManager::reset();
        vrxScreen::reset();
        vrxAnimation::reset();
        vrxStrings::releaseStringFiles();
        NetFixture::TearDown();
    }
    // Moves the fake clock, then runs passes until one finds nothing to do, so work queued by
    // other work is done as well. With 0 the clock stands still and only what is already due runs.
    void advance(double fSeconds) {
        _clock.advance(fSeconds);
        while (KRunLoop::runPass()) {
        }
    }
    /** The manager over a root controller, past the first activation (the dashboard off). */
    void initialize() {
        vrxpromodashboardManager::initializeWithViewController(
            std::make_shared<vrxrotatingViewController>(std::vector<int32_t>{3, 4}));
        // Without this pass, the work queued by the start would still be waiting when the test
        // goes on.
        advance(0);
    }
    // Null when nothing is presented or when the controller is of another class. The pointer owns
    // nothing, so it must not be used once the screen has been closed.
    static vrxpromodashboardMoreGamesViewController *presented() {
        return dynamic_cast<vrxpromodashboardMoreGamesViewController *>(
            vrxpromodashboardManager::presentedController().get());
    }
    // Both phases use the same touch number and the same point, so they make one tap without
    // movement.
    static void tap(vrxPoint at) {
        vrxScreen::handleTouch(1, vrxTouchPhase::BEGAN, at);
        vrxScreen::handleTouch(1, vrxTouchPhase::ENDED, at);
    }

    // Its bundle folder is where the zips are written; the real bundle is only read from.
    vrxtest::SettingsSandbox _sandbox;
};

// Runs on the real zips, so it fails when the data set's layout loses an outlet the controller
// needs. The type of screen reported changes along the way: "fs" before, "mg" while the screen is
// up and "pm" after it has closed.
TEST_F(MoreGamesScreenTest, TheDataSetsLayoutShowsTheScreenWithItsOutletsAndLinksSayMoreGames) {
    // SetUp() has already written files of these names, so the copy has to be allowed to
    // overwrite; without that option copy_file would throw.
    for (const char *lpszZip : {"vrxpromodashboard_resources.zip", "vrxpromodashboard_gamespecific.zip"})
        std::filesystem::copy_file(std::filesystem::path(ORV_BUNDLE_DIR) / lpszZip, _sandbox._bundle.path() + "/" + lpszZip,
                                   std::filesystem::copy_options::overwrite_existing);
    initialize();
    EXPECT_STREQ(vrxpromodashboardManager::currentUITypeAsString(), "fs");  // no dashboard shown yet
    ASSERT_TRUE(vrxpromodashboardManager::showMoreGames());
    vrxpromodashboardMoreGamesViewController *lpScreen = presented();
    ASSERT_NE(lpScreen, nullptr);
    EXPECT_EQ(lpScreen->layoutName(), vrxpromodashboardMoreGamesViewController::kLayout);
    EXPECT_EQ(vrxScreen::modalView(), lpScreen->view().get());
    ASSERT_TRUE(lpScreen->moreGamesView && lpScreen->moreGamesView->promoButton);
    ASSERT_TRUE(lpScreen->gameiconView && lpScreen->weeklyView && lpScreen->backgroundImageView && lpScreen->winBackground);
    ASSERT_TRUE(lpScreen->closeButton);
    EXPECT_FALSE(lpScreen->closeButton->isHidden()) << "windowed";
    EXPECT_FLOAT_EQ(lpScreen->winBackground->alpha(), 0.5f);
    EXPECT_TRUE(lpScreen->moreGamesView->promoButton->backgroundImage(vrxControlState::NORMAL)) << "promo.png";
    EXPECT_EQ(vrxpromodashboardManager::currentUIType(), vrxpromodashboardManager::UI_MORE_GAMES);
    EXPECT_STREQ(vrxpromodashboardManager::currentUITypeAsString(), "mg");
    // The "mg" inside the u1 value is the current screen's type, so links followed from here can
    // be told from the dashboard's.
    EXPECT_NE(vrxpromodashboardManager::trackingParameter(vrxpromodashboardManager::currentUITypeAsString(), "icon", "x")
                  .find("&u1=01mg110icon0"),
              std::string::npos);
    advance(1);
    EXPECT_FLOAT_EQ(lpScreen->moreGamesView->alpha(), 1.0f) << "faded in";

    // Taken from the layout, since the data set may place the button anywhere, and copied before
    // the tap because the screen is gone afterwards.
    const vrxRect close = lpScreen->closeButton->frame();
    tap({close.origin.x + close.size.width / 2, close.origin.y + close.size.height / 2});
    advance(0);
    EXPECT_EQ(vrxpromodashboardManager::presentedController(), nullptr);
    EXPECT_EQ(vrxScreen::modalView(), nullptr);
    EXPECT_STREQ(vrxpromodashboardManager::currentUITypeAsString(), "pm");
}

// Uses the small layout and zips of SetUp(), so the places to tap and the expected texts are known
// exactly.
TEST_F(MoreGamesScreenTest, ATapOnThePromotionWritesTheCrossSellMailAndCloseTakesTheScreenAway) {
    initialize();
    ASSERT_TRUE(vrxpromodashboardManager::showMoreGames());
    vrxpromodashboardMoreGamesViewController *lpScreen = presented();
    ASSERT_NE(lpScreen, nullptr);
    EXPECT_TRUE(lpScreen->isMoreGames());
    ASSERT_TRUE(lpScreen->moreGamesView && lpScreen->moreGamesView->promoButton);
    EXPECT_EQ(vrxScreen::modalView(), lpScreen->view().get());
    const std::shared_ptr<vrxImage> lpPromo = lpScreen->moreGamesView->promoButton->backgroundImage(vrxControlState::NORMAL);
    ASSERT_TRUE(lpPromo);
    // The width of promo.png, which shows that the button's picture came from the zip and not from
    // the layout, which names none for it.
    EXPECT_EQ(lpPromo->width(), 6);

    // The middle of the promotion button. No time has passed since the screen opened, so the same
    // tap that works a second later must do nothing yet.
    tap({400, 250});
    EXPECT_TRUE(_mails.empty()) << "the panels take no touch while they fade in";
    advance(1);
    tap({400, 250});
    ASSERT_EQ(_mails.size(), 1u);
    EXPECT_EQ(_mails[0].szSubject, "Try it");
    EXPECT_EQ(_mails[0].szText, "From Orvalune HD");
    // The mail's picture is decoded again and compared by its pixels, so the test does not depend
    // on how the PNG was encoded.
    auto lpSent = vrxImage::fromBytes(reinterpret_cast<const uint8_t *>(_mails[0].szPicture.data()), _mails[0].szPicture.size());
    ASSERT_TRUE(lpSent);
    EXPECT_EQ(lpSent->pixels(), lpPromo->pixels());
    // The controller of the mail is held while the mail is open and let go once its result
    // arrives.
    EXPECT_TRUE(lpScreen->mailController);
    finishMail(vrxMailResult::SENT);
    EXPECT_FALSE(lpScreen->mailController);

    // The middle of the close button, here given by number because the layout is the test's own.
    tap({976, 46});
    advance(1);
    EXPECT_EQ(vrxpromodashboardManager::presentedController(), nullptr);
    EXPECT_EQ(vrxScreen::modalView(), nullptr);
}

// The zip is there and can be read but holds only a picture. The failed attempt must also leave
// nothing behind: no controller and nothing on the screen.
TEST_F(MoreGamesScreenTest, WithoutItsLayoutThereIsNoScreen) {
    ASSERT_TRUE(orvtest::writeFile(_sandbox._bundle.path() + "/vrxpromodashboard_resources.zip",
                                   vrxtest::ZipBuilder().add("promo.png", vrxtest::pngBytes(6, 3, 0x808080ffu)).build()));
    initialize();
    EXPECT_FALSE(vrxpromodashboardManager::showMoreGames());
    EXPECT_EQ(vrxpromodashboardManager::presentedController(), nullptr);
    EXPECT_FALSE(vrxScreen::isShowingAnything());
}

// Runs the same screen once per shipped language, with the data set's real zips in place of the
// small ones.
class MoreGamesTextFit : public MoreGamesScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    // The language and the zips have to be in place before the test calls initialize(). The base
    // comes first, since it writes the small zips that the copies below replace.
    void SetUp() override {
        MoreGamesScreenTest::SetUp();
        // Held by a pointer because it has to live from here until the end of TearDown(), longer
        // than this function.
        _lpLanguage = std::make_unique<orvtest::SavedEnv>("LANGUAGE");
        orvtest::setEnv("LANGUAGE", orvtest::deviceCodeOf(GetParam()));
        for (const char *lpszName : {"vrxpromodashboard_resources.zip", "vrxpromodashboard_gamespecific.zip",
                                     vrxadPackageManager::kBundlePackageName})
            std::filesystem::copy_file(std::filesystem::path(ORV_BUNDLE_DIR) / lpszName,
                                       _sandbox._bundle.path() + "/" + lpszName,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // The base is torn down first, so LANGUAGE stays under the test's control until the manager
    // and the string tables are gone.
    void TearDown() override {
        MoreGamesScreenTest::TearDown();
        _lpLanguage.reset();
    }

    std::unique_ptr<orvtest::SavedEnv> _lpLanguage;
};

// Needs the strip of games with its scroll view, as the check goes through the strip page by page
// and looks at the whole screen each time.
TEST_P(MoreGamesTextFit, EveryPage) {
    initialize();
    ASSERT_TRUE(vrxpromodashboardManager::showMoreGames());
    advance(1); // faded in
    vrxpromodashboardMoreGamesViewController *lpScreen = presented();
    ASSERT_NE(lpScreen, nullptr);
    ASSERT_TRUE(lpScreen->gameiconView && lpScreen->gameiconView->scrollview);
    // Read from the data set's folder for the same language as the screen, and handed to the check
    // along with the view.
    const textfit::LanguageTexts texts =
        vrxtextfit::dashboardLanguageTexts(ORV_BUNDLE_DIR, orvtest::deviceCodeOf(GetParam()));
    // The passed function lets a page settle without moving the clock. Each fault is added as a
    // failure of its own, so one run lists all that were found in the language.
    for (const std::string &szFault : vrxtextfit::faultsOnEveryPage("the more-games screen", GetParam(), *lpScreen->view(),
                                                                     *lpScreen->gameiconView->scrollview,
                                                                     [this] { advance(0); }, {}, &texts))
        ADD_FAILURE() << szFault;
}

// The languages come from the shared list, so one added there is tested here without a change, and
// its name becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, MoreGamesTextFit, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
