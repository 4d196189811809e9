// The main menu's visit: its set-up, one frame in the menu's order (frame clock, idle time,
// shake preview, brightness, channel transition, side buttons, logic ticks, smoke, drawing,
// Esc and the other input) until the menu has faded out after the player left or the window
// quit, and its teardown.

#include "GMainMenu.h"

#include "GApp.h"
#include "GBody.h"
#include "GCreditsText.h"
#include "GGame.h"
#include "GLevel.h"
#include "GLevelLoopRules.h"
#include "GMenuIds.h"
#include "GMenuPlayerPanels.h"
#include "GMenuRules.h"
#include "GOptions.h"
#include "GParticleSystem.h"
#include "GVrxLib.h"
#include "KGraphic.h"
#include "KSysiPhone.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWindow.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr GSoundId kSwapSound = 5;
constexpr int32_t kMenuCursor = 3;

/** Pictures the menu loads for its visit and frees at its end. */
constexpr int32_t kVisitPictures[] = {13, 14, 15, 16, 17, 18, 19, 29, 31};

/** A first run has no active player: the first record becomes "Player" and active. */
void ensureActivePlayer() {
    int32_t &nActive = GGame::_nActivePlayer;
    const bool bValid = nActive >= 0 && nActive < GGame::kPlayerCount;
    const int32_t nPlayer = bValid ? nActive : 0;
    GPlayer &player = GGame::_player[nPlayer];
    if (bValid && player.szName[0])
        return;
    if (!player.szName[0])
        snprintf(player.szName, sizeof(player.szName), "%s", "Player");
    nActive = nPlayer;
}

void forEachVisitPicture(void (*lpFunction)(int32_t nId)) {
    for (int32_t nId : kVisitPictures)
        lpFunction(nId);
}

} // namespace

GMenuHandOver GMainMenu::show() {
    GMainMenu menu;
    KGraphic *lpTv = GGame::_lpGfx[G_GFX_BIG_SCREEN_BLANK];
    menu.fDialogHeight = lpTv ? lpTv->getHeight() : 0;
    const bool bFromStartUp = GGame::_bTransitionChannelToMenu;
    GGame::_bTransitionChannelToMenu = false;
    // The help's swap block tells the swap the options ask for, from the game's start on.
    if (bFromStartUp && GGame::_lpOptions)
        GGame::_helpSquare[1].nMessage = GGame::_lpOptions->bTwoFingerSwap ? G_MSG_HELP_SQUARE_1_2_DEVICE_TWOFINGERS
                                                                           : G_MSG_HELP_SQUARE_1_2_DEVICE_SHAKE;
    forEachVisitPicture([](int32_t nId) { GGame::load(nId, false); });
    GCreditsText::load();
    GGame::_fMenuMecaLeftFrame = 0;
    GGame::_fMenuMecaRightFrame = 22;
    menu.fBrightness = bFromStartUp ? 1 : 0;
    menu.fTransition = bFromStartUp ? GMenuRules::kChannelTransition : 0;
    menu.fLoading = bFromStartUp ? 0 : 1;
    if (bFromStartUp)
        KWidget::_bLeftButtonClicked = false;
    // An Esc on the screens before is not for this visit, nor a failure of what a visit
    // before handed to the desktop.
    _bBackRequested = false;
    _bMailFailed = false;
    _bPageFailed = false;
    GVrxLib::reviewPageFailed();
    GGame::setCursor(kMenuCursor);

    menu.buildWidgets(bFromStartUp);
    menu.startDemo();
    menu.warmUp();
    ensureActivePlayer();
    if (GGame::_bOS3MediaFrameworkAvailable && KSysiPhone::songPickerGetStatus() == GMenuIds::kSongPickerPlaying)
        GGame::_bOS3MusicPlayerStateChanged = true;
    GGame::resetFrameClock();
    GGame::_fIdleMillis = 0;

    do {
        menu.runFrame();
    } while (!(menu.bLeaving && menu.fBrightness <= 0));

    menu.stopDemo();
    menu.deleteWidgets();
    // A tap on the menu's background is no shot of the level that follows.
    g_bTouchFire = false;
    GBody::cleanupAll();
    GGame::stopMusic(GResources::kTitleMusic);
    forEachVisitPicture(GGame::unload);
    if (KWindow *lpWindow = GGame::_lpKWindow) {
        for (int32_t i = 0; i < 2; i++) {
            lpWindow->setWorldView(0, 0, 0, 1, true);
            lpWindow->flipBackBuffer(true);
        }
    }
    return menu.handOver;
}

void GMainMenu::runFrame() {
    GVrxLib::mustGoToMainMenu();
    GVrxLib::updateAds();
    const double ft = GGame::beginFrame(fTickReserve);
    fFrameMillis = ft;
    const double p = ft / 500;

    // Idle time counts only while nothing but the main disc is offered.
    if (nState == kStateIdle && lpMainPanel->_bActive && lpMainPanel->_bVisible)
        GGame::_fIdleMillis += ft;
    else
        GGame::_fIdleMillis = 0;
    if (KSysiPhone::isModalViewDisplayed())
        GGame::_fIdleMillis = 0;

    if (GMenuRules::stepSwap(fSwap, bSwapDirection, ft, GMenuPlayerPanels::isShakePanelEnabled(*this), g_bColorSwap))
        GGame::playSfx(kSwapSound, true, 100);
    g_bColorSwap = false;

    fBrightness = GMenuRules::stepBrightness(fBrightness, p, bLeaving, bDialog);
    if (bLeaving && handOver.bQuit) {
        const double fVolume = fBrightness * (bDialog ? 200 : 100);
        GGame::setMusicFadingVolume(GResources::kTitleMusic, static_cast<int32_t>(std::clamp(fVolume, 0.0, 100.0)));
    }

    // The channel picture covers the menu until it begins to fade; from then on the menu shows
    // through it and takes presses (a press while it covered the menu skipped to the fade).
    if (fTransition > 0) {
        const bool bWasCovering = fTransition >= 1;
        fTransition = std::max(0.0, fTransition - p);
        if (bWasCovering && fTransition < 1 && !lpMainPanel->_bActive) {
            lpMainPanel->_bActive = true;
            KWidget::_bLeftButtonClicked = false;
        }
    }

    updateSideButtons();

    const int32_t nTicks = GLevelLoopRules::scheduleTicks(fTickReserve, ft);
    for (int32_t i = 0; i < nTicks; i++)
        tick();
    if (!bCovered)
        puffSmoke();

    draw();
    if (GMenuPlayerPanels::drawSongPicker(*this))
        _bBackRequested = false; // an Esc while the picker showed was the picker's
    else
        GGame::endFrame();

    readBackRequest();
    readMainButtons();
    readSideButtons();
    readDesktopFailures();
    readOptions();
    readDialogs();
    GMenuPlayerPanels::readButtons(*this);
    if (GGame::_lpKWindow && GGame::_lpKWindow->isQuit()) {
        handOver.bQuit = true;
        bLeaving = true;
        fBrightness = 0;
    }

    if (!bLeaving)
        openCreditsWhenIdle();
}

void GMainMenu::tick() {
    GGame::_fMenuMecaLeftFrame += 0.1;
    GGame::_fMenuMecaRightFrame += 0.1;
    fLoading = std::max(0.0, fLoading - 0.017);
    tickState();
    tickOptions();
    GMenuPlayerPanels::tick(*this);
    GParticleSystem::moveList(GGame::_lSystems[2], GPoint{0, 0});
    const KWidgetGraphic *lpHelpPanel = lpFullScreen[kHelp];
    GParticleSystem::moveList(GGame::_lSystems[3], GPoint{lpHelpPanel->_fX, lpHelpPanel->_fY});
    if (!bCovered)
        tickDemo();
}

void GMainMenu::readMainButtons() {
    if (lpPlay->isClicked()) {
        lpMainPanel->_bActive = false;
        const bool bSaved = GGame::checkSavedGame(1);
        GGame::resetFrameClock();
        if (bSaved) {
            openResume();
        } else {
            bLeaving = true;
            handOver = GMenuHandOver{1, false, false};
            bDialog = false;
        }
    }
    if (lpOptions->isClicked())
        openOptions();
    if (lpHelp->isClicked())
        openFullScreen(kHelp);
}
