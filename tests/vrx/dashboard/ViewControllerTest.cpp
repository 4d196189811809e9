// The dashboard's controller on the view kit's model, with the data set's zips: the full-screen
// dashboard of the first activation, the skinned windowed one over the game's picture, a zip
// missing, the fade-in, the notices it answers while it is up, and the string tables it shares
// with a dashboard presented as it leaves.

#include "DashboardFixture.h"

#include "KImage.h"
#include "ZipLoaderVM.h"
#include "vrxButton.h"
#include "vrxImage.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxStrings.h"
#include "vrxadsUpdater.h"
#include "vrxpromodashboardLoadingView.h"
#include "vrxpromodashboardMainTitleView.h"
#include "vrxpromodashboardViewController.h"
#include "vrxutils.h"

namespace {

using Notices = std::vector<std::string>;

/** The close button's middle in the skinned layout. */
constexpr vrxPoint kSkinnedClose = {968, 40};

// Dereferences without a check, so call it only while a dashboard is up. A reference taken from it
// belongs to that one controller and does not follow a later one.
vrxpromodashboardViewController &dashboard() { return *vrxpromodashboardManager::presentedController(); }

/** Whether an image view shows the picture of that name in a zip, pixel for pixel. */
::testing::AssertionResult shows(const std::shared_ptr<vrxImageView> &lpView, const ZipLoaderVM *lpZip,
                                 const char *lpszName) {
    if (!lpView || !lpView->image() || !lpZip)
        return ::testing::AssertionFailure() << "no view, picture or zip";
    // The picture is read from the zip afresh, so the view is compared with the file itself and
    // not with something the controller kept.
    const vrxZipPicture expected = vrxutils::loadImageFromZipFile(*lpZip, lpszName);
    if (!expected)
        return ::testing::AssertionFailure() << lpszName << " is not in the zip";
    const vrxImage &shown = *lpView->image();
    const KImage &image = *expected.lpImage;
    // The sizes are compared first, because the loop below uses one index for both pixel arrays.
    if (shown.width() != int32_t(image.getImageWidth()) || shown.height() != int32_t(image.getImageHeight()))
        return ::testing::AssertionFailure() << "another size than " << lpszName;
    const uint32_t *lpPixels = image.getPixels();
    // Samples every 997th pixel: a picture of 1024 by 768 has 786432 pixels and gets 789
    // comparisons. As 997 is not a divisor of such a width, the samples wander across the columns
    // instead of staying in one.
    for (size_t i = 0; i < shown.pixels().size(); i += 997)
        if (shown.pixels()[i] != lpPixels[i])
            return ::testing::AssertionFailure() << "other pixels than " << lpszName;
    return ::testing::AssertionSuccess();
}

// The zips are left to each test to bundle, since one of them needs a bundle with a zip missing.
class ViewController : public DashboardFixture {
protected:
    /** Played on, then back after more than an hour away: the windowed dashboard, up. */
    void showLater() {
        // A windowed dashboard needs a first one that was played away, so the "continue" of that
        // first play is already in the notices when this returns. Settings that shape the later
        // dashboard must be stored before the call.
        showFirst();
        comeBackLater();
    }
};

TEST_F(ViewController, TheFirstActivationShowsTheFullScreenDashboardThatFadesIn) {
    bundleZips();
    showFirst();
    vrxpromodashboardViewController &c = dashboard();
    EXPECT_EQ(c.layoutName(), vrxpromodashboardViewController::kLayout);
    EXPECT_EQ(modalView(), c.view().get());
    EXPECT_EQ(c.view()->frame(), vrxRect::make(0, 0, 1024, 768));
    ASSERT_TRUE(c.frameImageView && c.backgroundImageView && c.closeButton && c.winBackground);
    EXPECT_FALSE(c.frameImageView->isHidden());
    // The frame comes from the shared resources zip and the background from the game's own, so
    // these two checks cover both packages.
    EXPECT_TRUE(shows(c.frameImageView, c.resourcesZip(), "frame.png"));
    EXPECT_TRUE(shows(c.backgroundImageView, c.gameSpecificZip(), "background.png"));
    EXPECT_TRUE(c.closeButton->isHidden());
    EXPECT_TRUE(c.winBackground->isHidden());
    // At the first activation there is no picture of the game to lie over, so the view for it is
    // not made.
    EXPECT_EQ(c.screenCapture, nullptr);
    ASSERT_TRUE(c.maintitleView && c.maintitleView->playbutton && c.maintitleView->mmbutton);
    EXPECT_FALSE(c.maintitleView->playbutton->isHidden());
    EXPECT_TRUE(c.maintitleView->mmbutton->isHidden()) << "the main menu only on the windowed dashboard";

    // The panels fade in over half a second; until then a tap does nothing.
    EXPECT_FALSE(c.maintitleView->isUserInteractionEnabled());
    // The tap lands on the play button while the panels take no input. The settle() after it shows
    // that the tap was dropped and not merely held for a later pass.
    tap(kPlay);
    settle();
    EXPECT_TRUE(_notices.empty());
    advance(vrxpromodashboardViewController::kFadeSeconds);
    EXPECT_FLOAT_EQ(c.maintitleView->presentation().fAlpha, 1);
    EXPECT_TRUE(c.maintitleView->isUserInteractionEnabled());
    tap(kPlay);
    settle();
    EXPECT_EQ(_notices, Notices{"continue"});
    EXPECT_EQ(modalView(), nullptr);
}

TEST_F(ViewController, ALaterSkinnedDashboardLiesDimmedOverThePictureOfTheGame) {
    bundleZips();
    set(vrxpromodashboardManager::kSkinnedKey, 1);
    showLater();
    vrxpromodashboardViewController &c = dashboard();
    EXPECT_TRUE(vrxpromodashboardManager::isSkinned());
    EXPECT_EQ(c.layoutName(), vrxpromodashboardViewController::kSkinnedLayout);
    // The skinned layout takes another picture from the same zip: background-win.png in place of
    // background.png.
    EXPECT_TRUE(shows(c.backgroundImageView, c.gameSpecificZip(), "background-win.png"));
    EXPECT_TRUE(c.frameImageView->isHidden());
    EXPECT_FALSE(c.winBackground->isHidden());
    EXPECT_FLOAT_EQ(c.winBackground->alpha(), vrxpromodashboardViewController::kDimAlpha);
    ASSERT_NE(c.screenCapture, nullptr);
    // Compares the picture object itself, not its pixels: the view shows the very screenshot the
    // manager holds.
    EXPECT_EQ(c.screenCapture->image(), vrxpromodashboardManager::getGameScreenShot());
    EXPECT_FALSE(c.screenCapture->isHidden());
    const auto &subviews = c.view()->subviews();
    const auto at = [&](const vrxView *lpView) {
        return std::find_if(subviews.begin(), subviews.end(), [&](const auto &v) { return v.get() == lpView; });
    };
    // Subviews are ordered from back to front. The dimming one place after the picture therefore
    // lies directly on it, with no other view between them.
    EXPECT_EQ(at(c.screenCapture.get()) + 1, at(c.winBackground.get())) << "the picture right below the dimming";
    EXPECT_FALSE(c.closeButton->isHidden());
    EXPECT_FALSE(c.maintitleView->mmbutton->isHidden());

    advance(1);
    tap(kSkinnedClose);
    settle();
    EXPECT_EQ(_notices, (Notices{"continue", "resumed"}));
    // The screenshot goes when the dashboard leaves, so a later dashboard cannot lie over an old
    // picture of the game.
    EXPECT_EQ(vrxpromodashboardManager::getGameScreenShot(), nullptr);
}

TEST_F(ViewController, AMissingZipLetsTheGameGoOnFromALaterPass) {
    // The name is that of the zip that is there. In each round the other one is missing, so both
    // failures are covered.
    for (const char *lpszPresent : {"vrxpromodashboard_resources.zip", "vrxpromodashboard_gamespecific.zip"}) {
        SCOPED_TRACE(lpszPresent);
        restart();
        // Empties the bundle between rounds. Otherwise the second round would find the first
        // round's zip beside its own, and the dashboard would come up.
        std::filesystem::remove_all(_sandbox._bundle.path());
        std::filesystem::create_directories(_sandbox._bundle.path());
        bundle(lpszPresent);
        set(vrxpromodashboardManager::kActiveKey, 1);
        initialize();
        activate();
        EXPECT_TRUE(_notices.empty()) << "nothing from inside the activation or the view's loading";
        settle();
        EXPECT_EQ(_notices, Notices{"continue"});
        EXPECT_EQ(vrxpromodashboardManager::presentedController(), nullptr);
        EXPECT_EQ(modalView(), nullptr);
    }
}

TEST_F(ViewController, ADashboardPresentedAsTheLastOneLeavesKeepsItsTexts) {
    bundleZips();
    showFirst();
    advance(1);
    // Play takes the dashboard away, let go in a later pass; another is presented in this one.
    tap(kPlay);
    // Called with no settle() after the tap, so the leaving dashboard has not yet given up its
    // string tables when the new one starts to use them.
    vrxpromodashboardManager::showDashboard();
    ASSERT_NE(vrxpromodashboardManager::presentedController(), nullptr);
    vrxpromodashboardViewController &c = dashboard();
    settle();
    // The tables are counted by their users. After the pass the old dashboard's use is gone and
    // the new one's is left; had the old one simply dropped the tables, the new one would have
    // lost its texts.
    EXPECT_EQ(vrxStrings::stringFileUsers("vrxpromodashboard"), 1);

    // A new package sets its panels up again from the tables.
    KNotificationCenter::post(vrxadsUpdater::kPackageUpdatedNotification);
    settle();
    ASSERT_TRUE(c.loadingView && c.loadingView->messagetext);
    for (const char *lpszKey : {"vrxpromodashboard/connecting", "vrxpromodashboard_maintitle/maintitle"})
        EXPECT_NE(vrxStrings::stringFromKey(lpszKey), vrxStrings::missingText(lpszKey));
    // This equality would also hold if both sides were the missing text, which is why the loop
    // above first makes sure that the keys are found.
    EXPECT_EQ(c.loadingView->messagetext->text(), vrxStrings::stringFromKey("vrxpromodashboard/connecting"));

    // Its own end lets them go.
    vrxpromodashboardManager::removeDashboard();
    // The tables are let go in a later pass, so the count is read only after this.
    settle();
    EXPECT_EQ(vrxStrings::stringFileUsers("vrxpromodashboard"), 0);
    EXPECT_EQ(vrxStrings::stringFromKey("vrxpromodashboard/connecting"),
              vrxStrings::missingText("vrxpromodashboard/connecting"));
}

TEST_F(ViewController, TheConnectingPanelFollowsTheLinkOpenerAndANewPackageRebuildsThePanelsInPlace) {
    bundleZips();
    showFirst();
    vrxpromodashboardViewController &c = dashboard();
    ASSERT_TRUE(c.loadingView);
    EXPECT_TRUE(c.loadingView->isHidden());
    // The connecting panel answers these two notices at once: no settle() stands between a post
    // and its check.
    KNotificationCenter::post(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_LONGDELAY);
    EXPECT_FALSE(c.loadingView->isHidden());
    KNotificationCenter::post(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED);
    EXPECT_TRUE(c.loadingView->isHidden());

    // Shows the panel again and posts no end for it. If it is hidden afterwards, that can only
    // come from the panels being rebuilt by the package notice.
    KNotificationCenter::post(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_LONGDELAY);
    KNotificationCenter::post(vrxadsUpdater::kPackageUpdatedNotification);
    settle();
    // The addresses are compared: the controller stays the same object while its panels are
    // replaced, so c.loadingView has to be read again from it.
    EXPECT_EQ(&dashboard(), &c) << "still up";
    EXPECT_TRUE(c.loadingView->isHidden()) << "the panels were set up anew";
    EXPECT_TRUE(_notices.empty());
}

} // namespace
