// The game's part of the widget tree's event callback: focus changes, the music player's
// changes, the game service's answers, a mail or web page the desktop could not take (the main
// menu, which hands them over, tells the player), the device's touches and accelerometer
// readings, and Esc: in a level or the minigame it opens the pause menu and, from the open pause
// menu, goes on; elsewhere the main menu closes its open panel (or the song picker over it closes).

#include "GGameFlow.h"

#include "GBackgroundSave.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMainMenu.h"
#include "KEvent.h"
#include "KQRN.h"
#include "KSysiPhone.h"
#include "KWidget.h"
#include "KWidgetGameEvents.h"

namespace {

class GGameEvents : public KWidgetGameEvents {
public:
    void handleFocus(bool bActive) override { GGame::handleFocus(bActive); }

    void musicPlayerChanged() override { GGame::_bOS3MusicPlayerStateChanged = true; }

    void gameServiceResult(int32_t nKind, int32_t nCount) override {
        switch (nKind) {
        case K_GAMECENTER_SIGNED_IN:
            KSysiPhone::gameCenterDownloadAchievements();
            break;
        case K_GAMECENTER_ACHIEVEMENTS:
            GFlow::passAchievements(false, nCount);
            GGame::_bGameCenterReady = true;
            KSysiPhone::gameCenterDownloadAchievementsDescr();
            break;
        case K_GAMECENTER_DESCRIPTIONS:
            GFlow::passAchievements(true, nCount);
            break;
        default:
            break; // a failed sign-in changes nothing
        }
    }

    void mailClosed(int32_t nResult) override {
        if (nResult == K_MAIL_FAILED)
            GMainMenu::_bMailFailed = true;
    }

    void webPageClosed(bool bOpened) override {
        if (!bOpened)
            GMainMenu::_bPageFailed = true;
    }

    void handleDeviceEvent(KEvent *lpEvent) override { GFlow::passDeviceEvent(lpEvent); }

    void handleEscape() override {
        if (g_bPlaying)
            GFlow::passEscape();
        else
            GMainMenu::_bBackRequested = true;
    }
};

GGameEvents g_gameEvents;

} // namespace

namespace GFlow {

void installEventHandler(bool bInstall) { KWidget::_lpGameEvents = bInstall ? &g_gameEvents : nullptr; }

} // namespace GFlow

void GGame::handleFocus(bool bActive) {
    if (bActive) {
        resetFrameClock();
        return;
    }
    _bPauseReq = true;
    GFlow::requestPlayPause();
    // A loss during the start-up saves nothing.
    if (!_lpLevel)
        return;
    if (g_bPlaying) {
        // The saved game, the players file and the options, in this order, written on a thread
        // of their own: the level's frame goes on at once.
        KQRN::logMessage("Game: deactivated, saving game state");
        GBackgroundSave::saveAll();
        return;
    }
    saveOptions();
}
