// The one place where the game object reaches the level object and the minigame object: they
// are made after the loading screen, take the device's events and the game service's
// achievements, pause on a focus loss, and are deleted at the shutdown. They play through the
// table of screens (GFlowScreens.cpp).

#include "GGameFlow.h"

#include "GGame.h"
#include "GHelpScreen.h"
#include "GLevel.h"
#include "GMinigame.h"

namespace GFlow {

void createPlayObjects() {
    // The level's help page shows the game's help panel.
    GLevel::_lpHelp = GHelpScreen::forLevel();
    GGame::_lpLevel = new GLevel(GGame::_lpKWindow);
    GGame::_lpMinigame = new GMinigame(GGame::_lpKWindow);
}

void deletePlayObjects() {
    delete GGame::_lpMinigame;
    GGame::_lpMinigame = nullptr;
    delete GGame::_lpLevel;
    GGame::_lpLevel = nullptr;
    GLevel::_lpHelp = nullptr;
}

void passDeviceEvent(KEvent *lpEvent) {
    if (GGame::_lpLevel)
        GGame::_lpLevel->handleDeviceEvent(lpEvent);
}

void requestPlayPause() {
    if (GGame::_lpLevel)
        GGame::_lpLevel->_bFocusPauseReq = true;
    if (GGame::_lpMinigame)
        GGame::_lpMinigame->_bPauseReq = true;
}

void passEscape() {
    if (GGame::_lpLevel)
        GGame::_lpLevel->_bEscapeReq = true;
    if (GGame::_lpMinigame)
        GGame::_lpMinigame->_bEscapeReq = true;
}

void passAchievements(bool bDescriptions, int32_t nCount) {
    if (!GGame::_lpLevel)
        return;
    if (bDescriptions)
        GGame::_lpLevel->setGameCenterAchievementsDescr(nCount);
    else
        GGame::_lpLevel->updateGameCenterAchievements(nCount);
}

} // namespace GFlow
