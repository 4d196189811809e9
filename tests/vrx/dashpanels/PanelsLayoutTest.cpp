// The title and connecting panels, and all the panels made from one layout file as the dashboard
// makes them: each finds its own views even where two panels name a view alike, and a finger on
// the play button reaches the dashboard's continue.

#include "PanelsFixture.h"
#include "ViewsFixture.h"

#include "KNotificationCenter.h"
#include "vrxButton.h"
#include "vrxImage.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxLayout.h"
#include "vrxPageControl.h"
#include "vrxScreen.h"
#include "vrxScrollView.h"
#include "vrxStrings.h"
#include "vrxpromodashboardGameIconsView.h"
#include "vrxpromodashboardLoadingView.h"
#include "vrxpromodashboardMainTitleView.h"
#include "vrxpromodashboardPanelClasses.h"
#include "vrxpromodashboardWeeklyView.h"
#include "vrxutils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vrxtest::kRed;
using vrxtest::kGreen;
using vrxtest::kBlue;

// Two panels have a title and two a background, so the main title's pair and the other titles
// carry their panel's name in front, while views with a unique name go plain. Each action's text
// must match a key the fixture puts into context.actions. The weekly panel has no countdown here,
// which a test relies on.
constexpr const char *kLayout = R"({"class": "vrxView", "outlet": "view", "frame": [0, 0, 1024, 768], "subviews": [
  {"class": "vrxpromodashboardMainTitleView", "outlet": "maintitleView", "frame": [100, 50, 824, 250], "subviews": [
    {"class": "vrxImageView", "outlet": "maintitleView.background", "frame": [0, 0, 10, 10]},
    {"class": "vrxLabel", "outlet": "maintitleView.title", "frame": [200, 20, 400, 40]},
    {"class": "vrxButton", "outlet": "icon", "frame": [20, 20, 150, 150]},
    {"class": "vrxButton", "outlet": "playbutton", "frame": [600, 150, 200, 60],
     "actions": {"touchUpInside": "playbuttonclick:"}},
    {"class": "vrxButton", "outlet": "mmbutton", "frame": [380, 150, 200, 60],
     "actions": {"touchUpInside": "mmbuttonclick:"}}]},
  {"class": "vrxpromodashboardGameIconsView", "outlet": "gameiconView", "frame": [100, 320, 824, 200], "subviews": [
    {"class": "vrxLabel", "outlet": "gameiconView.title", "frame": [0, 0, 824, 20]},
    {"class": "vrxScrollView", "outlet": "scrollview", "frame": [12, 30, 800, 140], "paging": true},
    {"class": "vrxPageControl", "outlet": "pages", "frame": [0, 175, 824, 20],
     "actions": {"valueChanged": "changePage:"}}]},
  {"class": "vrxpromodashboardWeeklyView", "outlet": "weeklyView", "frame": [100, 540, 824, 200], "subviews": [
    {"class": "vrxButton", "outlet": "background", "frame": [0, 0, 824, 200], "actions": {"touchUpInside": "dealClicked:"}},
    {"class": "vrxLabel", "outlet": "weeklyView.title", "frame": [0, 0, 10, 10]},
    {"class": "vrxLabel", "outlet": "gameTitle", "frame": [120, 10, 300, 20]}]},
  {"class": "vrxpromodashboardLoadingView", "outlet": "loadingView", "frame": [312, 284, 400, 200], "subviews": [
    {"class": "vrxLabel", "outlet": "messagetext", "frame": [0, 40, 400, 40]},
    {"class": "vrxButton", "outlet": "cancelbutton", "frame": [120, 120, 160, 50],
     "actions": {"touchUpInside": "action_cancel_button:"}}]}]})";

class Panels : public vrxtest::PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        // The pictures differ in width and colour so that a test can tell where one came from: the
        // buttons are 20 wide here and 30 in the game's own zip. The pressed picture of the play
        // button exists here alone.
        _lpResources = vrxtest::zipOf({{"maintitle_background.png", vrxtest::pngOf(300, 100, kRed)},
                                       {"btn_play_up.png", vrxtest::pngOf(20, 10, kRed)},
                                       {"btn_play_down.png", vrxtest::pngOf(20, 10, kGreen)},
                                       {"btn_main_up.png", vrxtest::pngOf(20, 10, kRed)}});
        _lpGamespecific = vrxtest::zipOf({{"maintitle.png", vrxtest::pngOf(64, 64, kBlue)},
                                          {"btn_play_up.png", vrxtest::pngOf(30, 10, kBlue)},
                                          {"btn_main_up.png", vrxtest::pngOf(30, 10, kBlue)}});
        // Loaded after the base SetUp, which releases the string tables and would otherwise
        // discard this one.
        ASSERT_TRUE(vrxStrings::loadStringFileFromString("vrxpromodashboard_maintitle.vrxstrings",
                                                         R"({"maintitle": {"en": "Orvalune HD"}})"));
        // The dashboard's actions call into its panels, found once the layout is read.
        vrxLayoutContext context;
        vrxpromodashboardAddPanelClasses(context);
        // The actions must be in the context before the file is read, when the panels do not exist
        // yet. They capture the fixture and look up the member when a control fires, so none may
        // fire before the outlets below are found.
        context.actions["playbuttonclick:"] = [this](vrxControl &c) { _lpTitle->playbuttonclick(c); };
        context.actions["mmbuttonclick:"] = [this](vrxControl &c) { _lpTitle->mmbuttonclick(c); };
        context.actions["changePage:"] = [this](vrxControl &c) { _lpIcons->changePage(c); };
        context.actions["dealClicked:"] = [this](vrxControl &c) { _lpWeekly->dealClicked(c); };
        context.actions["action_cancel_button:"] = [this](vrxControl &c) { _lpLoading->action_cancel_button(c); };
        _layout = vrxLayout::read(kLayout, context);
        ASSERT_TRUE(_layout.root());
        _lpTitle = _layout.outlet<vrxpromodashboardMainTitleView>("maintitleView");
        _lpIcons = _layout.outlet<vrxpromodashboardGameIconsView>("gameiconView");
        _lpWeekly = _layout.outlet<vrxpromodashboardWeeklyView>("weeklyView");
        _lpLoading = _layout.outlet<vrxpromodashboardLoadingView>("loadingView");
        // Stops here if a panel is absent or of another class, since the lines that follow go
        // through these pointers.
        ASSERT_TRUE(_lpTitle && _lpIcons && _lpWeekly && _lpLoading);
        // The panel's own outlet name is passed along, so that it can find "maintitleView.title"
        // rather than some other panel's title.
        _lpTitle->connectOutlets(_layout, "maintitleView");
        ASSERT_TRUE(_lpIcons->connectOutlets(_layout, "gameiconView"));
        _lpWeekly->connectOutlets(_layout, "weeklyView");
        _lpLoading->connectOutlets(_layout, "loadingView");
        // Touches and screen points work once the layout hangs under the root, so this is needed
        // before tap().
        vrxScreen::root().addSubview(_layout.root());
    }
    // Goes through the screen as a real finger would, so the view must be visible and on top at
    // its centre. The connecting panel lies over the others from (312, 284) to (712, 484); the
    // play button's centre at (800, 230) and the main menu button's at (580, 230) are clear of it.
    void tap(const vrxView &view) {
        const vrxPoint at = view.convertPointToView({view.bounds().midX(), view.bounds().midY()}, nullptr);
        vrxScreen::handleTouch(0, vrxTouchPhase::BEGAN, at);
        vrxScreen::handleTouch(0, vrxTouchPhase::ENDED, at);
    }

    vrxLayout _layout;
    std::shared_ptr<vrxpromodashboardMainTitleView> _lpTitle;
    std::shared_ptr<vrxpromodashboardGameIconsView> _lpIcons;
    std::shared_ptr<vrxpromodashboardWeeklyView> _lpWeekly;
    std::shared_ptr<vrxpromodashboardLoadingView> _lpLoading;
    std::shared_ptr<const ZipLoaderVM> _lpResources, _lpGamespecific;
};

TEST_F(Panels, EachPanelTakesItsOwnViewsOfTheLayout) {
    EXPECT_EQ(_lpTitle->title, _layout.outlet<vrxLabel>("maintitleView.title"));
    EXPECT_EQ(_lpIcons->title, _layout.outlet<vrxLabel>("gameiconView.title"));
    EXPECT_EQ(_lpIcons->scrollview, _layout.outlet<vrxScrollView>("scrollview"));
    EXPECT_EQ(_lpTitle->playbutton, _layout.outlet<vrxButton>("playbutton"));
    EXPECT_EQ(_lpWeekly->gameTitle, _layout.outlet<vrxLabel>("gameTitle"));
    EXPECT_EQ(_lpWeekly->countdown, nullptr) << "a view the file lacks stays absent";
    // A plain name lying in another panel is not taken.
    vrxpromodashboardLoadingView stray;
    stray.connectOutlets(_layout, "stray");
    EXPECT_EQ(stray.cancelbutton, nullptr);
}

TEST_F(Panels, TheFirstLaunchShowsPlayNowAndNoMainMenuButton) {
    // Both flags are false by default: the dashboard is neither windowed nor skinned.
    _lpTitle->start(_lpResources.get(), _lpGamespecific.get());
    EXPECT_EQ(_lpTitle->title->text(), "Orvalune HD");
    EXPECT_EQ(_lpTitle->playbutton->title(vrxControlState::NORMAL), "Play now");
    // The title is set for the other states too, or the text could change while the button is
    // selected.
    EXPECT_EQ(_lpTitle->playbutton->title(vrxControlState::SELECTED), "Play now");
    // A width of 20 is the common picture; the game's own one of 30 is there as well but is not
    // used without a skin.
    EXPECT_EQ(_lpTitle->playbutton->backgroundImage(vrxControlState::NORMAL)->width(), 20);
    EXPECT_EQ(_lpTitle->playbutton->backgroundImage(vrxControlState::HIGHLIGHTED)->pixelAt(0, 0), kGreen);
    EXPECT_TRUE(_lpTitle->mmbutton->isHidden());
    // The title's background at its picture's size, centred in the panel; the game's icon.
    EXPECT_EQ(_lpTitle->background->frame(), vrxRect::make(262, 75, 300, 100));
    EXPECT_EQ(_lpTitle->icon->backgroundImage(vrxControlState::HIGHLIGHTED)->width(), 64);
    // The button shrinks from the 150 of the file to the 64 of its picture.
    EXPECT_EQ(_lpTitle->icon->bounds().size, (vrxSize{64, 64}));

    tap(*_lpTitle->playbutton);
    // The whole way is covered: the screen finds the button, the button fires "playbuttonclick:",
    // the panel calls the hook, and the fixture records "continue".
    EXPECT_EQ(_calls, (std::vector<std::string>{"continue"}));
}

TEST_F(Panels, TheWindowedSkinnedDashboardResumesAndOffersTheMainMenu) {
    // Set before start(), which reads both through the hooks to choose the texts and the pictures.
    _bWindowed = true;
    _bSkinned = true;
    _lpTitle->start(_lpResources.get(), _lpGamespecific.get());
    EXPECT_EQ(_lpTitle->playbutton->title(vrxControlState::NORMAL), "Resume");
    // The same file name is in both zips, so the width is what shows that the game's own one was
    // preferred.
    EXPECT_EQ(_lpTitle->playbutton->backgroundImage(vrxControlState::NORMAL)->width(), 30) << "the skin's picture";
    EXPECT_FALSE(_lpTitle->mmbutton->isHidden());
    EXPECT_EQ(_lpTitle->mmbutton->title(vrxControlState::HIGHLIGHTED), "Main menu");
    EXPECT_EQ(_lpTitle->mmbutton->backgroundImage(vrxControlState::NORMAL)->width(), 30);
    tap(*_lpTitle->mmbutton);
    EXPECT_EQ(_calls, (std::vector<std::string>{"mainmenu"}));
}

TEST_F(Panels, TheConnectingPanelCancelsTheLinkBeingOpened) {
    _lpLoading->setup();
    EXPECT_EQ(_lpLoading->messagetext->text(), "Connecting...");
    EXPECT_EQ(_lpLoading->cancelbutton->title(vrxControlState::NORMAL), "Cancel");
    int32_t nEnded = 0;
    // The observer refers to a local, so nEnded must be alive whenever the notice is posted.
    // TearDown empties the notification centre, which keeps the observer out of the next test.
    KNotificationCenter::addObserver(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED, [&nEnded] { nEnded++; });
    // The connecting panel is the last one in the file and so lies on top; its button's centre is
    // at (512, 429), over the strip of games, and the tap must not reach the views beneath.
    tap(*_lpLoading->cancelbutton);
    EXPECT_EQ(nEnded, 1);
}

TEST_F(Panels, WithoutAPackageTheStripIsEmptyAndTheOfferLeaves) {
    // _lpPackage is still null, so the hook answers that there is no package to both panels.
    _lpIcons->start();
    _lpWeekly->setup(_lpResources.get(), _lpGamespecific.get());
    EXPECT_TRUE(_lpIcons->scrollview->subviews().empty());
    // The weekly panel takes itself out of its superview when it has no offer. The fixture's own
    // pointer keeps it alive, so it can still be asked here.
    EXPECT_EQ(_lpWeekly->superview(), nullptr);
    EXPECT_NE(_lpTitle->superview(), nullptr) << "the rest of the dashboard stays";
}

} // namespace
