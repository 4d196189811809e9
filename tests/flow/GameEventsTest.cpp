// The game's part of the widget tree's event callback: focus, the music player's changes and
// the game service's answers reach the game object once its handler is installed.

#include "FlowFixture.h"

#include "GGame.h"
#include "GGameFlow.h"
#include "KEvent.h"
#include "KWidget.h"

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

} // namespace
