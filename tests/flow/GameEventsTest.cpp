// The game's part of the widget tree's event callback: focus, the music player's changes and
// the game service's answers reach the game object once its handler is installed; Esc opens
// the pause menu of the level or the minigame in play, goes on from it, and otherwise asks the
// main menu to close its open panel.

#include "FlowFixture.h"

#include "GGame.h"
#include "GGameFlow.h"
#include "GLevel.h"
#include "GMainMenu.h"
#include "GMinigame.h"
#include "KEvent.h"
#include "KWidget.h"
#include "LevelHost.h"

#include <memory>
#include <string>

namespace {

void dispatch(int32_t nType, int32_t nKind = 0) {
    KEvent event = makeKEvent(nType);
    event.nGameCenterKind = nKind;
    KWidget::dispatchEvent(&event);
}

class GameEventsTest : public flowtest::FlowFixture {};

TEST_F(GameEventsTest, ReachTheGameObjectWhileItsHandlerIsInstalled) {
    GGame::_bOS3MusicPlayerStateChanged = false;
    GGame::_bGameCenterReady = false;
    GGame::_bPauseReq = false;
    dispatch(K_EVENT_MUSIC_PLAYER);
    EXPECT_FALSE(GGame::_bOS3MusicPlayerStateChanged);

    GFlow::installEventHandler(true);
    dispatch(K_EVENT_MUSIC_PLAYER);
    dispatch(K_EVENT_GAME_CENTER, K_GAMECENTER_SIGN_IN_FAILED);
    EXPECT_FALSE(GGame::_bGameCenterReady);
    dispatch(K_EVENT_GAME_CENTER, K_GAMECENTER_ACHIEVEMENTS);
    dispatch(K_EVENT_DEACTIVATED);
    GFlow::installEventHandler(false);

    EXPECT_TRUE(GGame::_bOS3MusicPlayerStateChanged);
    EXPECT_TRUE(GGame::_bGameCenterReady);
    EXPECT_TRUE(GGame::_bPauseReq);
    GGame::_bOS3MusicPlayerStateChanged = false;
    GGame::_bGameCenterReady = false;
    GGame::_bPauseReq = false;
}

TEST_F(GameEventsTest, EscPausesWhatPlaysAndElsewhereAsksTheMenuToGoBack) {
    // The pause menu's place comes from the data set's pictures.
    std::string szError;
    ASSERT_TRUE(levelplayer::mountBundle(ORV_BUNDLE_DIR, szError)) << szError;
    auto lpLevel = std::make_unique<GLevel>(nullptr);
    auto lpMinigame = std::make_unique<GMinigame>(nullptr);
    GGame::_lpLevel = lpLevel.get();
    GGame::_lpMinigame = lpMinigame.get();
    GMainMenu::_bBackRequested = false;
    auto pressEsc = [] {
        KEvent event = makeKEvent(K_EVENT_KEYDOWN);
        event.nKeyCode = K_KEY_ESCAPE;
        KWidget::dispatchEvent(&event);
    };
    GFlow::installEventHandler(true);

    // Between levels (the menu, the map): the menu's request, no pause.
    g_bPlaying = false;
    pressEsc();
    EXPECT_TRUE(GMainMenu::_bBackRequested);
    EXPECT_FALSE(lpLevel->_bFocusPauseReq);
    EXPECT_FALSE(lpLevel->_bEscapeReq);
    GMainMenu::_bBackRequested = false;

    // In play: the level's pause menu opens at its next interface step.
    g_bPlaying = true;
    lpLevel->_nPhase = G_PHASE_PLAYING;
    pressEsc();
    lpLevel->moveInterface();
    EXPECT_EQ(lpLevel->_nPhase, G_PHASE_PAUSED);
    EXPECT_TRUE(lpLevel->_bPaused);
    // The minigame's the same way.
    lpMinigame->_nPhase = G_MINIGAME_PLAYING;
    pressEsc();
    lpMinigame->moveInterface();
    EXPECT_EQ(lpMinigame->_nPhase, G_MINIGAME_PAUSED);
    EXPECT_TRUE(lpMinigame->_bPaused);
    // A second Esc goes on from the pause menu.
    pressEsc();
    EXPECT_TRUE(lpLevel->_bEscapeReq);
    lpMinigame->movePopupMenu();
    EXPECT_EQ(lpMinigame->_nPhase, G_MINIGAME_PAUSE_CLOSING);
    EXPECT_EQ(lpMinigame->_nResult, -1);
    EXPECT_FALSE(GMainMenu::_bBackRequested);

    GFlow::installEventHandler(false);
    g_bPlaying = false;
    GGame::_lpMinigame = nullptr;
    GGame::_lpLevel = nullptr;
}

} // namespace
