// The program run through its main menu with a saved game under way: a tap skips the channel
// picture; Play opens the resume panel with TV static over its inset; "New game" asks for a
// confirmation, whose cancel returns to the resume panel at full strength; the resume panel's
// cancel returns to the menu; the game service's button splits into the leaderboard and the
// achievements, each opening its own panel; the credits stay away while the options panel is
// open; and a quit during the menu ends the game at once with the saved game kept. Then, with
// another game service installed: its own record in the two panels; Esc closing whatever is
// open on top (requester, resume panel, the service's panels, options, help, credits); and a
// touchpad's tap, whose press and release come between two frames, closing the credits. The
// desktop's mouse, no button held, over the resume panel's buttons shows their descriptions;
// Return and the keypad's Enter press a requester's first button, and the one button of the
// game service's panels and of help. Over every dialog at rest (the
// resume panel, the confirmation, a notice, the game service's two panels) the logo is drawn, clear
// of what the dialog shows.

#include "EarlierRun.h"
#include "LogoOverDialogs.h"
#include "MenuRunFixture.h"

#include "GGame.h"
#include "GLevel.h"
#include "GMenuRules.h"
#include "KGameServiceLocal.h"
#include "KImage.h"
#include "KSysiPhone.h"
#include "KWidgetText.h"
#include "vrxReachability.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace menutest;

class MenuDialogsRun : public MenuRunFixture {
protected:
    /** A saved game under way in the state folder, and the pictures the frames are compared
     *  with, read once the menu is up. */
    void withSavedGame() {
        useStatePath();
        writeEarlierRun(statePath());
        GGame::_szGameStatePath[0] = '\0';
        loadPictures();
    }
    /** The pictures the frames are compared with, read once the menu is up. */
    void loadPictures() {
        at(0, [this] {
            _tv = loadPicture("ecranbigvierge.tga");
            _box = loadPicture("ecrangameover.tga");
            _background = loadPicture("menubg_device.jpg");
            _help = loadPicture("helpscreen.jpg");
        });
    }
    /** How far a frame shows the help page: its top band's correlation with the page's picture. */
    double helpPage(const std::string &szFrame) {
        return correlation(_frames[szFrame], *_help, 0, 0, 0, 0, 800, 40);
    }
    /** Two frames 50 ms apart, named szName and szName + "2". */
    void grabPair(uint32_t nMenuMillis, const std::string &szName) {
        grab(nMenuMillis, szName);
        grab(nMenuMillis + 50, szName + "2");
    }
    /** A frame's distance from the pictures where only they show: the menu's background left of
     *  the machine, the TV screen's face beside its buttons, the message box's beside its
     *  caption. */
    double background(const std::string &szFrame) {
        return distance(_frames[szFrame], *_background, 0, 0, 60, 250, 50, 100);
    }
    double tv(const std::string &szFrame) { return distance(_frames[szFrame], *_tv, 106, 93, 130, 240, 45, 100); }
    double box(const std::string &szFrame) { return distance(_frames[szFrame], *_box, 150, 135, 165, 150, 40, 40); }
    /** The logo over the dialogs at rest, at a moment of menu time. */
    void logoAt(uint32_t nMenuMillis, const std::string &szMoment) {
        at(nMenuMillis, [this, szMoment] {
            if (!_logo)
                _logo = loadPicture("logo.tga");
            if (_logo)
                _logoSeen[szMoment] = logoOverShownDialogs(grabFrame(), *_logo);
        });
    }
    void expectLogoOverDialogs() {
        ASSERT_TRUE(_logo);
        for (const auto &[szMoment, seen] : _logoSeen)
            expectLogoOverDialog(seen, szMoment);
    }

    std::unique_ptr<KImage> _tv, _box, _background, _help, _logo;
    std::map<std::string, std::vector<LogoOverDialog>> _logoSeen;
};

/** A game service of its own, signed in, with a record unlike the local one's. */
class OtherService : public KGameServiceBackend {
public:
    bool authenticate() override { return true; }
    bool isAuthenticated() override { return true; }
    void reportScore(const char *, int64_t) override {}
    void reportAchievement(const char *, double) override {}
    bool loadAchievements(std::vector<KGameServiceAchievement> &list) override {
        list = {{"beta", 100.0}, {"alpha", 40.0}};
        return true;
    }
    bool loadDescriptions(std::vector<KGameServiceDescription> &list) override {
        list = {{"alpha", "ALPHA PEAK", "", ""}, {"beta", "BETA RIDGE", "", ""}};
        return true;
    }
    bool loadBestScore(const char *lpszCategory, int64_t &nScore) override {
        nScore = std::string(lpszCategory) == "OrvaluneHDScore" ? 4242 : 0;
        return true;
    }
    void showLeaderboard(const char *, bool) override {}
    void showAchievements() override {}
};

/** The texts the widget tree shows (visible all the way up), with their blending factors. */
void collectTexts(const KWidget *lpWidget, std::map<std::string, float> &texts) {
    if (!lpWidget->_bVisible)
        return;
    if (const auto *lpText = dynamic_cast<const KWidgetText *>(lpWidget))
        texts[lpText->_szText] = lpText->_fBlendingFactor;
    for (const KObjectListable *lpChild = lpWidget->_children._lpHead; lpChild; lpChild = lpChild->_lpNext)
        collectTexts(static_cast<const KWidget *>(lpChild), texts);
}

std::map<std::string, float> shownTexts() {
    std::map<std::string, float> texts;
    if (GGame::_lpWidRoot)
        collectTexts(GGame::_lpWidRoot, texts);
    return texts;
}

TEST_F(MenuDialogsRun, ResumePanelRequestersGameServiceAndQuit) {
    withSavedGame();
    const std::string szSavedGame = statePath() + "/player.gam";
    ASSERT_TRUE(std::filesystem::exists(szSavedGame));

    // A tap during the channel picture skips to its fade.
    tap(300, 600, 300);
    grab(1500, "skipped");
    // Play with a saved game: the resume panel, static over its inset.
    tap(2000, 404, 244);
    grab(3000, "resume");
    logoAt(3000, "the resume panel");
    grab(3100, "resume2");
    // New game, then the confirmation's cancel.
    tap(4000, 276, 322);
    grab(4700, "confirm");
    logoAt(4700, "the confirmation");
    tap(5000, 482, 314);
    grab(6000, "resumeAgain");
    // The resume panel's cancel: back to the menu.
    tap(6500, 276, 375);
    grab(8000, "menu");
    // The game service's button splits; the leaderboard's panel, then the achievements'.
    tap(8500, 603, 572);
    tap(9200, 565, 572);
    grab(10000, "scores");
    logoAt(10000, "the leaderboard's panel");
    tap(10500, 400, 407);
    tap(11500, 603, 572);
    tap(12200, 643, 572);
    grab(13000, "achievements");
    logoAt(13000, "the achievements' panel");
    tap(13500, 400, 470);
    grab(14500, "menuAgain");
    // The options panel open for 30 s: no credits; then the window quits.
    tap(15000, 404, 305);
    grab(16500, "options");
    at(17000, [this] { _nClockStep = 200; });
    grab(48000, "stillOptions");
    at(48100, [this] { _script.pushQuit(); });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(flowtest::alerts().empty());

    ASSERT_TRUE(_tv && _box && _background);
    ASSERT_EQ(_frames.size(), 11u);
    // The menu leaves the scene under the resume panel's face undrawn: no pixel of it lets the
    // scene through.
    const GRectangle &face = GMenuRules::kTvFace;
    ASSERT_GE(_tv->getImageWidth(), face.x2);
    ASSERT_GE(_tv->getImageHeight(), face.y2);
    int32_t nSeeThrough = 0;
    for (auto y = static_cast<uint32_t>(face.y1); y < face.y2; y++)
        for (auto x = static_cast<uint32_t>(face.x1); x < face.x2; x++)
            if (_tv->getPixels()[y * _tv->getImageWidth() + x] >> 24 != 0xFF)
                nSeeThrough++;
    EXPECT_EQ(nSeeThrough, 0);
    EXPECT_LT(background("skipped"), 8) << "the tap skipped the channel picture";
    EXPECT_LT(tv("resume"), 8);
    EXPECT_GT(distance(_frames["resume"], _frames["resume2"], 380, 239, 230, 145), 2) << "the static flickers";
    EXPECT_LT(tv("resume2"), 8);
    EXPECT_LT(box("confirm"), 8);
    EXPECT_GT(tv("confirm"), 8) << "the resume panel is dimmed under the confirmation";
    EXPECT_LT(tv("resumeAgain"), 8) << "back at full strength";
    // Where the confirmation's second button was, the inset screen shows again.
    EXPECT_GT(distance(_frames["confirm"], _frames["resumeAgain"], 420, 300, 120, 30), 20);
    EXPECT_LT(background("menu"), 8);
    EXPECT_LT(box("scores"), 8);
    EXPECT_LT(distance(_frames["achievements"], *_tv, 106, 93, 600, 150, 40, 40), 8);
    EXPECT_LT(background("menuAgain"), 8);
    // The options disc's face between its sliders and its buttons, where no wheel turns.
    EXPECT_LT(distance(_frames["stillOptions"], _frames["options"], 340, 301, 120, 12), 5);
    EXPECT_LT(background("stillOptions"), 8) << "no credits over the options";
    // The game ended at the quit; the saved game is kept and the players file written.
    EXPECT_TRUE(std::filesystem::exists(szSavedGame));
    EXPECT_TRUE(std::filesystem::exists(statePath() + "/players.dat"));
    EXPECT_EQ(_logoSeen.size(), 4u);
    expectLogoOverDialogs();
}

TEST_F(MenuDialogsRun, EscAndTouchpadTapsCloseWhatIsOpenAndPanelsShowTheInstalledService) {
    useStatePath();
    writeEarlierRun(statePath()); // the local service's best score is 12345
    GGame::_szGameStatePath[0] = '\0';
    OtherService service;
    KSysiPhone::setGameService(&service);
    std::map<std::string, float> scores, achievements;
    std::unique_ptr<KImage> credits;

    loadPictures();
    at(0, [&] { credits = loadPicture("credit.jpg"); });
    tap(300, 600, 300);
    // Play with a saved game, New game: the confirmation over the resume panel; Esc cancels it,
    // a second Esc the resume panel.
    tap(2000, 404, 244);
    tap(3000, 276, 322);
    grab(3700, "confirm");
    escape(4000);
    grab(5000, "resumeAgain");
    escape(5500);
    grab(7000, "menu");
    // The game service's panels show the installed service's record; Esc closes each.
    tap(7500, 603, 572);
    tap(8200, 565, 572);
    at(9000, [&] { scores = shownTexts(); });
    escape(9500);
    grab(10500, "scoresClosed");
    tap(11000, 603, 572);
    tap(11700, 643, 572);
    at(12500, [&] { achievements = shownTexts(); });
    escape(13000);
    grab(14000, "achievementsClosed");
    // Options: Esc turns the disc back; help: Esc closes it.
    tap(14500, 404, 305);
    grab(16000, "options");
    escape(16500);
    grab(18000, "optionsClosed");
    tap(18500, 404, 366);
    grab(20000, "help");
    escape(20500);
    grab(22000, "helpClosed");
    // 24 s idle: the credits; a touchpad's tap closes them. Then again, and Esc closes them.
    at(22500, [this] { _nClockStep = 200; });
    at(48000, [this] { _nClockStep = 50; });
    grab(49000, "credits");
    touchpadTap(49500, 400, 300);
    grab(51000, "creditsTapped");
    at(51500, [this] { _nClockStep = 200; });
    at(77000, [this] { _nClockStep = 50; });
    grab(78000, "creditsAgain");
    escape(78500);
    grab(80000, "creditsEscaped");
    at(80100, [this] { _script.pushQuit(); });

    const int nStatus = runProgram();
    KSysiPhone::setGameService(&KGameServiceLocal::getDefault());
    EXPECT_EQ(nStatus, 0);
    EXPECT_TRUE(flowtest::alerts().empty());

    ASSERT_TRUE(_tv && _box && _background && credits && _help);
    ASSERT_EQ(_frames.size(), 13u);
    auto disc = [&](const std::string &a, const std::string &b) {
        return distance(_frames[a], _frames[b], 282, 270, 22, 60);
    };
    auto creditsPanel = [&](const std::string &szFrame) {
        return (distance(_frames[szFrame], *credits, 0, 0, 10, 10, 80, 80) +
                distance(_frames[szFrame], *credits, 0, 0, 700, 500, 90, 90)) / 2;
    };

    EXPECT_LT(box("confirm"), 8);
    EXPECT_LT(tv("resumeAgain"), 8) << "Esc cancelled the confirmation";
    EXPECT_GT(distance(_frames["confirm"], _frames["resumeAgain"], 420, 300, 120, 30), 20);
    EXPECT_LT(background("menu"), 8) << "Esc cancelled the resume panel";
    // The installed service's best score, not the local one's.
    EXPECT_EQ(scores.count("4242"), 1u);
    EXPECT_EQ(scores.count("12345"), 0u);
    EXPECT_LT(background("scoresClosed"), 8);
    ASSERT_EQ(achievements.count("ALPHA PEAK"), 1u);
    ASSERT_EQ(achievements.count("BETA RIDGE"), 1u);
    EXPECT_LT(achievements["ALPHA PEAK"], 0.5f) << "not earned: dimmed";
    EXPECT_EQ(achievements["BETA RIDGE"], 1.0f) << "earned: bright";
    EXPECT_LT(background("achievementsClosed"), 8);
    EXPECT_GT(disc("options", "menu"), 25);
    EXPECT_LT(disc("optionsClosed", "menu"), 5) << "Esc turned the disc back";
    EXPECT_GT(helpPage("help"), 0.8);
    EXPECT_LT(background("helpClosed"), 8) << "Esc closed the help";
    EXPECT_LT(creditsPanel("credits"), 8);
    EXPECT_LT(background("creditsTapped"), 8) << "the touchpad's tap closed the credits";
    EXPECT_LT(creditsPanel("creditsAgain"), 8);
    EXPECT_LT(background("creditsEscaped"), 8) << "Esc closed the credits";
}

TEST_F(MenuDialogsRun, PanelsWithOneButtonAnswerReturnAndTheKeypadsEnter) {
    OtherService service;
    KSysiPhone::setGameService(&service);
    loadPictures();
    tap(300, 600, 300);
    // The leaderboard closed by Return, the achievements by the keypad's Enter, Help by Return.
    tap(1500, 603, 572);
    tap(2200, 565, 572);
    grab(3000, "scores");
    pressKey(3500, SDLK_RETURN);
    grab(4500, "scoresClosed");
    tap(5000, 603, 572);
    tap(5700, 643, 572);
    grab(6500, "achievements");
    pressKey(7000, SDLK_KP_ENTER);
    grab(8000, "achievementsClosed");
    tap(8500, 404, 366);
    grab(10000, "help");
    pressKey(10500, SDLK_RETURN);
    grab(12000, "helpClosed");
    at(12100, [this] { _script.pushQuit(); });

    const int nStatus = runProgram();
    KSysiPhone::setGameService(&KGameServiceLocal::getDefault());
    EXPECT_EQ(nStatus, 0);
    ASSERT_TRUE(_background && _help);
    EXPECT_GT(background("scores"), 8) << "the leaderboard dims the menu";
    EXPECT_LT(background("scoresClosed"), 8) << "Return closed the leaderboard";
    EXPECT_GT(background("achievements"), 8) << "the achievements dim the menu";
    EXPECT_LT(background("achievementsClosed"), 8) << "the keypad's Enter closed the achievements";
    EXPECT_GT(helpPage("help"), 0.8) << "the help page";
    EXPECT_LT(background("helpClosed"), 8) << "Return closed the help";
}

TEST_F(MenuDialogsRun, TheResumePanelAnswersTheHoveringMouseAndRequestersAnswerReturnAndTheKeypadsEnter) {
    withSavedGame();
    // No network: the support button opens the no-network requester.
    vrxReachability::setFakeState(vrxNetworkState{false, false});
    bool bNewGame = false;

    tap(300, 600, 300);
    // Play: the resume panel. The mouse, no button held, over Continue and then New game.
    tap(2000, 404, 244);
    grabPair(2900, "static");
    hover(3000, 276, 269);
    grabPair(3600, "continue");
    hover(3700, 276, 322);
    grabPair(4300, "newGame");
    tap(4500, 276, 375);
    // The no-network requester, closed by Return, then by the keypad's Enter.
    tap(5500, 195, 573);
    grab(6200, "notice");
    logoAt(6200, "the notice of no network");
    pressKey(6300, SDLK_RETURN);
    grab(7000, "closedByReturn");
    tap(7500, 195, 573);
    grab(8200, "noticeAgain");
    pressKey(8300, SDLK_KP_ENTER);
    grab(9000, "closedByEnter");
    // New game's confirmation: Return confirms it, the menu leaves for a new game.
    tap(9500, 404, 244);
    tap(10500, 276, 322);
    grab(11200, "confirm");
    pressKey(11300, SDLK_RETURN);
    when(11300, 20000, [] { return GGame::_lpLevel && GGame::_lpLevel->_state[1].nLevel == 1; },
         [&](uint32_t) {
             bNewGame = true;
             _script.pushQuit();
         });

    const int nStatus = runProgram();
    vrxReachability::setFakeState(std::nullopt);
    EXPECT_EQ(nStatus, 0);
    ASSERT_TRUE(_tv && _box && _background);
    // Over the inset screen: static until the mouse is over a button, then its description, a
    // steady picture, each button's own.
    auto inset = [&](const std::string &a, const std::string &b) {
        return distance(_frames[a], _frames[b], 380, 239, 230, 145);
    };
    EXPECT_GT(inset("static", "static2"), 2) << "static while no button is under the mouse";
    EXPECT_LT(inset("continue", "continue2"), 0.5) << "Continue's description under the mouse";
    EXPECT_LT(inset("newGame", "newGame2"), 0.5);
    EXPECT_GT(inset("continue", "newGame"), 2) << "New game's own description";
    EXPECT_LT(box("notice"), 8);
    EXPECT_LT(background("closedByReturn"), 8) << "Return closed the requester";
    EXPECT_LT(box("noticeAgain"), 8);
    EXPECT_LT(background("closedByEnter"), 8) << "the keypad's Enter closed it";
    EXPECT_LT(box("confirm"), 8);
    EXPECT_TRUE(bNewGame) << "Return pressed the confirmation's first button";
    EXPECT_EQ(_logoSeen.size(), 1u);
    expectLogoOverDialogs();
}

} // namespace
