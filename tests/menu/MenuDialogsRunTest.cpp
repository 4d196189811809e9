// The program run through its main menu with a saved game under way: a tap skips the channel
// picture; Play opens the resume panel with TV static over its inset; "New game" asks for a
// confirmation, whose cancel returns to the resume panel at full strength; the resume panel's
// cancel returns to the menu; the game service's button splits into the leaderboard and the
// achievements, each opening its own panel; the credits stay away while the options panel is
// open; and a quit during the menu ends the game at once with the saved game kept.

#include "MenuRunFixture.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMenuRules.h"
#include "GMinigame.h"
#include "GOptions.h"
#include "KGameServiceLocal.h"
#include "KImage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace menutest;

/** The files a previous run left: the players file with "Player" active, a game under way at
 *  level 3, and a best score with the local game service. */
void writeEarlierRun(const std::string &szStatePath) {
    GOptions options;
    GGame::_lpOptions = &options;
    GApp::setChannel("QuillmoorGames");
    GGame::resetPlayers();
    snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "Player");
    GGame::_nActivePlayer = 0;
    GGame::_lpLevel = new GLevel(nullptr);
    GGame::_lpMinigame = new GMinigame(nullptr);
    GGame::_lpLevel->_nActiveState = 1;
    GState &s = GGame::_lpLevel->state();
    s.nLevel = s.nBestLevel = 3;
    s.bInProgress = 1;
    // A level under way names what it starts again from: a level file of the data set and a
    // background.
    s.nLevelFile = 1;
    s.nBackground = 1;
    GMinigameState &m = GGame::_lpMinigame->_state[1];
    for (int32_t i = 0; i < GMinigameState::kBalloons; i++)
        m.balloons[i].nNextFree = i + 1 < GMinigameState::kBalloons ? i + 1 : -1;
    m.nFreeHead = 0;
    GGame::saveGame();
    GGame::savePlayers();
    delete GGame::_lpMinigame;
    delete GGame::_lpLevel;
    GGame::_lpMinigame = nullptr;
    GGame::_lpLevel = nullptr;
    GGame::_lpOptions = nullptr;
    GGame::resetPlayers();
    KGameServiceLocal service(szStatePath.c_str(), nullptr);
    service.authenticate();
    service.reportScore("OrvaluneHDScore", 12345);
}

class MenuDialogsRun : public MenuRunFixture {
protected:
    std::unique_ptr<KImage> _tv, _box, _background;
};

TEST_F(MenuDialogsRun, ResumePanelRequestersGameServiceAndQuit) {
    useStatePath();
    writeEarlierRun(statePath());
    GGame::_szGameStatePath[0] = '\0';
    const std::string szSavedGame = statePath() + "/player.gam";
    ASSERT_TRUE(std::filesystem::exists(szSavedGame));

    at(0, [this] {
        _tv = loadPicture("ecranbigvierge.tga");
        _box = loadPicture("ecrangameover.tga");
        _background = loadPicture("menubg_device.jpg");
    });
    // A tap during the channel picture skips to its fade.
    tap(300, 600, 300);
    grab(1500, "skipped");
    // Play with a saved game: the resume panel, static over its inset.
    tap(2000, 404, 244);
    grab(3000, "resume");
    grab(3100, "resume2");
    // New game, then the confirmation's cancel.
    tap(4000, 276, 322);
    grab(4700, "confirm");
    tap(5000, 482, 314);
    grab(6000, "resumeAgain");
    // The resume panel's cancel: back to the menu.
    tap(6500, 276, 375);
    grab(8000, "menu");
    // The game service's button splits; the leaderboard's panel, then the achievements'.
    tap(8500, 603, 572);
    tap(9200, 565, 572);
    grab(10000, "scores");
    tap(10500, 400, 407);
    tap(11500, 603, 572);
    tap(12200, 643, 572);
    grab(13000, "achievements");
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
    auto background = [&](const std::string &szFrame) {
        return distance(_frames[szFrame], *_background, 0, 0, 60, 250, 50, 100);
    };
    // The TV screen's face beside its buttons, and the message box's beside its caption.
    auto tv = [&](const std::string &szFrame) { return distance(_frames[szFrame], *_tv, 106, 93, 130, 240, 45, 100); };
    auto box = [&](const std::string &szFrame) { return distance(_frames[szFrame], *_box, 150, 135, 165, 150, 40, 40); };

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
    EXPECT_LT(distance(_frames["achievements"], *_tv, 106, 93, 120, 150, 40, 40), 8);
    EXPECT_LT(background("menuAgain"), 8);
    // The options disc's face between its sliders and its buttons, where no wheel turns.
    EXPECT_LT(distance(_frames["stillOptions"], _frames["options"], 340, 301, 120, 12), 5);
    EXPECT_LT(background("stillOptions"), 8) << "no credits over the options";
    // The game ended at the quit; the saved game is kept and the players file written.
    EXPECT_TRUE(std::filesystem::exists(szSavedGame));
    EXPECT_TRUE(std::filesystem::exists(statePath() + "/players.dat"));
}

} // namespace
