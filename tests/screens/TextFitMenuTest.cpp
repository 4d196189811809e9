// The text-fit sweep over the main menu (see TextFitSweep.h): its widget tree built as a visit
// builds it, and each panel shown alone where it opens: the disc with its buttons, the options
// panel, the shake-control and player's music panels, the resume panel with each description,
// the requesters, the game service's two panels, the help panel with the boxes its demonstration
// draws (the launcher's sweep and the lower squares' rolling balls; in both swap modes), the
// rating panel, every page of the credits, and the song picker that the player's music panel
// opens (with a music folder's songs, one named in Japanese, and with none).

#include "TextFitSweep.h"

#include "GApp.h"
#include "GBallSprites.h"
#include "GGame.h"
#include "GHelpDemo.h"
#include "GHelpRules.h"
#include "GMainMenu.h"
#include "GMenuPlayerPanels.h"
#include "GMessageIds.h"
#include "GSongPicker.h"
#include "KGraphic.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"
#include "KSongPlayer.h"
#include "KSysiPhone.h"
#include "KWindow.h"
#include "ShippedLanguages.h"
#include "TestSupport.h"
#include "TextInk.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using screentest::TextFitSweep;
using textfit::Box;
using textfit::DrawnText;
using textfit::Rect;
using textfit::TextRules;

class TextFitMenu : public TextFitSweep {
protected:
    void SetUp() override {
        TextFitSweep::SetUp();
        if (HasFatalFailure())
            return;
        setUpWidgetScreens({13, 14, 15, 16, 17, 18, 19, 22, 23, 25, 26, 29, 30, 31, 121, 122, 123, 136, 138, 139});
        _menu.fDialogHeight = GGame::_lpGfx[25] ? GGame::_lpGfx[25]->getHeight() : 414;
        _menu.buildWidgets(false);
    }
    void TearDown() override {
        _menu.deleteWidgets();
        TextFitSweep::TearDown();
    }

    /** Shows one panel of the menu alone, at (x, y), as it rests once opened. */
    void showAlone(KWidget *lpPanel, float x, float y) {
        for (auto *lpChild = static_cast<KWidget *>(GGame::_lpWidRoot->_children._lpHead); lpChild;
             lpChild = static_cast<KWidget *>(lpChild->_lpNext))
            lpChild->setVisibility(lpChild == lpPanel);
        lpPanel->setPosition(x, y, lpPanel->_fWidth, lpPanel->_fHeight);
        lpPanel->_fBlendingFactor = 1;
        lpPanel->setVisibility(true);
    }
    void checkAlone(KWidget *lpPanel, float x, float y, const std::string &szScreen, const TextRules &rules = {},
                    const std::function<std::vector<Box>()> &boxes = {}) {
        ASSERT_NE(lpPanel, nullptr) << szScreen;
        showAlone(lpPanel, x, y);
        drawAlone(lpPanel);
        check(szScreen, rules, lpPanel, boxes);
    }
    float dialogY() const { return (600 - _menu.fDialogHeight) / 2; }

    GMainMenu _menu;
};

TEST_P(TextFitMenu, DiscOptionsAndPlayersPanels) {
    checkAlone(_menu.lpMainPanel, 0, 0, "the main menu");
    checkAlone(_menu.lpOptionsPanel, 0, 0, "the options panel");
    checkAlone(_menu.players.lpShakePanel, 0, dialogY(), "the shake-control panel");
    checkAlone(_menu.players.lpMusicPanel, 0, dialogY(), "the player's music panel");
}

TEST_P(TextFitMenu, ResumePanelRequestersAndServicePanels) {
    for (int32_t i = 0; i < 3; i++) {
        for (KWidget *lpDescription : _menu.lpDescription)
            lpDescription->_fBlendingFactor = lpDescription == _menu.lpDescription[i] ? 1.0f : 0.0f;
        checkAlone(_menu.lpResumePanel, 0, dialogY(), "the resume panel with description " + std::to_string(i + 1));
    }
    for (int32_t i = 0; i < GMainMenu::kRequesters; i++)
        checkAlone(_menu.lpRequester[i], _menu.lpRequester[i]->_fX, _menu.lpRequester[i]->_fY,
                   "requester " + std::to_string(i + 1));
    for (int32_t i = 0; i < GMainMenu::kServicePanels; i++) {
        _menu.fillServicePanel(static_cast<GMainMenu::GServicePanel>(i));
        checkAlone(_menu.lpServicePanel[i], _menu.lpServicePanel[i]->_fX, _menu.lpServicePanel[i]->_fY,
                   i == 0 ? "the leaderboard panel" : "the achievements panel");
    }
}

/** The first of the help panel's blocks that are the lower squares' headings. */
constexpr int32_t kFirstHeading = 4;

/** Where the demonstration's two lower squares roll their balls, the panel at rest: a ball's ink
 *  at every place along each chain's track where the ball shows. */
std::vector<Box> rollingBalls() {
    GHelpDemo &demo = helpDemo();
    GHelpSquares::resetChains(demo);
    constexpr float kAtX = 400, kAtY = 300;
    const Rect ball = textfit::inkOf([&] { GHelpDraw::ball(0, 0, kAtX, kAtY, 0, 1); }, textfit::kWholeScreen);
    struct Chain {
        const GBezier *lpTrack;
        bool bExit;
        const char *lpszName;
    };
    std::vector<Box> boxes;
    for (const Chain &chain : {Chain{&demo.helpMatchBezier, false, "the chain square's balls"},
                               Chain{&demo.helpExitBezier, true, "the exit square's balls"}}) {
        const double fLength = chain.lpTrack->getTotalLength(0);
        for (double fPosition = 0; fPosition < GHelpRules::kChainWrap; fPosition += 3) {
            if ((chain.bExit ? GHelpRules::exitFade(fPosition) : GHelpRules::chainFade(fPosition, fLength)) <= 0)
                continue;
            GPoint point;
            GVector tangent;
            int32_t nSegment = 0;
            chain.lpTrack->computeFromLength(point, tangent, nSegment, 0, fPosition);
            const auto dx = static_cast<float>(point.x) - kAtX, dy = static_cast<float>(point.y) - kAtY;
            boxes.push_back(Box{chain.lpszName, Rect{ball.x1 + dx, ball.y1 + dy, ball.x2 + dx, ball.y2 + dy}});
        }
    }
    return boxes;
}

TEST_P(TextFitMenu, HelpAndRatingPanels) {
    loadPicture(GBallSprites::colorFrame(0, 0).nPicture);
    for (int32_t nSwap : {G_MSG_HELP_SQUARE_1_2_DEVICE_SHAKE, G_MSG_HELP_SQUARE_1_2_DEVICE_TWOFINGERS}) {
        GGame::_helpSquare[1].nMessage = nSwap;
        _menu.rebuildHelpPanel();
        // The launcher of the demonstration sweeps from x 70 to x 190 at y 172; the lower
        // squares' balls roll below their headings.
        const auto demonstration = [] {
            KGraphic *lpLauncher = GGame::_lpGfx[136];
            std::vector<Box> boxes{Box{"the demonstration's launcher", textfit::inkOf([&] {
                for (float x : {70.0f, 130.0f, 190.0f})
                    lpLauncher->blitAlphaRectFxF(5, 85, 195, 169, x, 172, 0, 1, 1);
            }, textfit::kWholeScreen)}};
            for (Box &box : rollingBalls())
                boxes.push_back(std::move(box));
            return boxes;
        };
        // The lower squares' headings, one line each, are siblings.
        TextRules rules;
        rules.sizeGroup = [](const std::string &szText, GText *) {
            for (int32_t i = kFirstHeading; i < GGame::kHelpSquares; i++)
                if (szText == GApp::getMessage(static_cast<uint32_t>(GGame::_helpSquare[i].nMessage)))
                    return std::string("the help panel's headings");
            return std::string();
        };
        checkAlone(_menu.lpFullScreen[GMainMenu::kHelp], 0, 0,
                   nSwap == G_MSG_HELP_SQUARE_1_2_DEVICE_SHAKE ? "the help panel (swap by shaking)"
                                                               : "the help panel (swap with two fingers)",
                   rules, demonstration);
    }
    checkAlone(_menu.lpFullScreen[GMainMenu::kRating], 0, 0, "the rating panel");
}

TEST_P(TextFitMenu, CreditsPages) {
    showAlone(_menu.lpFullScreen[GMainMenu::kCredits], 0, 0);
    TextRules rules;
    rules.drawnRoom = [](const DrawnText &) { return Box{"credits panel's face", Rect{67, 57, 732, 550}, 0, true}; };
    for (int32_t nPage = 0; nPage < GGame::kCreditPages; nPage++) {
        GGame::resetCredits();
        GGame::_fCreditsMillis = nPage * 5000.0 + 3000;
        // The page's lines over the panel, as the menu draws them.
        drawAlone(_menu.lpFullScreen[GMainMenu::kCredits]);
        GGame::doCredits(0, 0);
        check("credits page " + std::to_string(nPage + 1), rules, _menu.lpFullScreen[GMainMenu::kCredits]);
    }
}

TEST_P(TextFitMenu, SongPicker) {
    // The desktop's music folder, as its user-dirs file names it, with two songs.
    orvtest::TempDir home;
    orvtest::SavedEnv savedConfig("XDG_CONFIG_HOME");
    orvtest::setEnv("XDG_CONFIG_HOME", home.path());
    const std::string szMusic = home.file("Music");
    ASSERT_TRUE(orvtest::writeFile(home.file("user-dirs.dirs"), "XDG_MUSIC_DIR=\"" + szMusic + "\"\n"));
    for (const char *lpszSong : {"Morning Tide", "\u591c\u660e\u3051\u306e\u6b4c"}) {
        ASSERT_TRUE(orvtest::writeFile(szMusic + "/" + lpszSong + ".mp3", "ID3"));
        _names.emplace_back(lpszSong);
    }
    KSysiPhone::setSongPlayer(&KSongPlayer::getDefault());
    KSysiPhone::setSongPickerView(&GSongPicker::getDefault());
    // The picker as the music panel's pick button opens it, closed by its Cancel or, without
    // songs, by its OK (the panel's corner is at (106, 93)). A song's name stands in its row,
    // after the tick box.
    TextRules rules;
    rules.widgetRoom = [](const KWidgetText &label) -> std::optional<Box> {
        const KWidget *lpRow = label._lpParent;
        if (!dynamic_cast<const KWidgetButton *>(lpRow) || lpRow->_fWidth < 500)
            return std::nullopt;
        float x = 0, y = 0;
        for (const KWidget *lpAbove = lpRow; lpAbove; lpAbove = lpAbove->_lpParent) {
            x += lpAbove->_fX;
            y += lpAbove->_fY;
        }
        return Box{"the song's row", Rect{x + 24, y, x + lpRow->_fWidth, y + lpRow->_fHeight}};
    };
    const auto pickAndCheck = [&](const std::string &szScreen, double fCloseX, double fCloseY) {
        atRest(3, [&] {
            const KWidget *lpPicker = nullptr;
            for (auto *lpChild = static_cast<KWidget *>(GGame::_lpWidRoot->_children._lpHead); lpChild;
                 lpChild = static_cast<KWidget *>(lpChild->_lpNext))
                if (lpChild->_nLayer == GSongPickerPanel::kLayer)
                    lpPicker = lpChild;
            ASSERT_NE(lpPicker, nullptr);
            check(szScreen, rules, lpPicker);
            tap(fCloseX, fCloseY);
        }, [&] {
            _menu.players.bSongPickerRequested = true;
            EXPECT_TRUE(GMenuPlayerPanels::drawSongPicker(_menu));
        });
    };
    pickAndCheck("the song picker", 499, 469);
    std::filesystem::remove_all(szMusic);
    ASSERT_TRUE(std::filesystem::create_directories(szMusic));
    pickAndCheck("the song picker without songs", 400, 417);
    KSysiPhone::setSongPickerView(nullptr);
    KSysiPhone::setSongPlayer(nullptr);
    EXPECT_EQ(_nChecked, 2);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitMenu, ::testing::ValuesIn(screentest::sweptLanguages()),
                         orvtest::languageTestName);

} // namespace
