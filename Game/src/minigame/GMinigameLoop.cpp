// The minigame's frame loop: a loading frame, the level object prepared for the minigame
// (physics world, launchers, pause menu), the cards and bar built, a new minigame dealt or a
// saved one resumed into the pause menu; then per frame the game logic runs in fixed ticks of
// 10 ms (catching up at most one second after a slow frame) and the minigame is drawn, until a
// result is set and the screen has faded out, or the window quits.

#include "GMinigame.h"

#include "GApp.h"
#include "GBody.h"
#include "GGame.h"
#include "GLevel.h"
#include "GLevelLoopRules.h"
#include "GLevelUi.h"
#include "GMinigameIds.h"
#include "GMinigameRules.h"
#include "GParticleSystem.h"
#include "GText.h"
#include "GVrxLib.h"
#include "GWidgetNumber.h"
#include "KGraphic.h"
#include "KSysDebug.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWindow.h"

namespace {

constexpr int32_t kBackground = 147;
constexpr int32_t kBarPicture = 53;
constexpr GMusicId kMinigameMusic = 5;
constexpr uint32_t kLoadingMessage = 1002;
constexpr int32_t kPhysicsSubSteps = 10;

uint32_t shown(int32_t nValue) { return nValue < 0 ? 0 : uint32_t(nValue); }

} // namespace

double GMinigame::playfieldHeight() {
    KGraphic *lpBar = GGame::_lpGfx[kBarPicture];
    return 600 - 0.25 * (lpBar ? lpBar->getHeight() : 0);
}

int32_t GMinigame::play() {
    begin();
    double fLag = 0;
    while (!isOver())
        runFrame(fLag);
    end();
    return _nResult;
}

bool GMinigame::isOver() const {
    return (_nResult != -1 && _screenFade._bFadeDone) || (_lpKWindow && _lpKWindow->isQuit());
}

void GMinigame::begin() {
    GLevel *lpLevel = GGame::_lpLevel;
    KAssert(lpLevel);
    if (_lpKWindow) {
        _lpKWindow->setWorldView(0, 0, 0, 1, true);
        if (GGame::_lpFontBig)
            GGame::_lpFontBig->drawStringCentered(GApp::getMessage(kLoadingMessage), 0, 800, 251, 0, 1);
        _lpKWindow->flipBackBuffer(true);
        GGame::load(kBackground, false);
        GGame::load(GMinigameIds::kBalloonSheet, false);
    }
    GGame::playMusic(kMinigameMusic);
    createStartupCard();
    createCompletionCard();
    if (lpLevel) {
        lpLevel->createPopupMenu();
        _lpPopup[0] = lpLevel->_lpPopupMenu;
        for (int32_t i = 0; i < 4; i++)
            _lpPopup[i + 1] = lpLevel->_lpPopupButton[i];
        if (_lpPopup[2])
            _lpPopup[2]->setState(K_WIDGET_DISABLED);
    }
    createInterface();
    _bPauseReq = false;
    _bEscapeReq = false;
    _bPaused = false;
    _nPhase = G_MINIGAME_SETUP;
    _nWaitingCoins = 0;
    if (!lpLevel)
        return;

    GBody::initializeAll();
    lpLevel->setup();
    lpLevel->resetForMinigame();
    for (GFade &fade : lpLevel->_launcherFade)
        fade.startFade(0, 0, 0, 0);
    GState &level = lpLevel->state();
    level.launcher[0].nBallKind[0] = level.launcher[0].nBallKind[5] = -1;
    _nActiveState = lpLevel->_nActiveState;
    if (!level.bMinigame) {
        setPhase(G_MINIGAME_STARTUP_CARD);
        setup();
    } else {
        // A minigame under way, restored from the saved game: its balloons as they were, under
        // the pause menu at half brightness.
        setPhase(G_MINIGAME_PAUSED);
        _screenFade.startFade(0, 0.5f, 0, GMinigameIds::kFadeMillis);
        if (KWidget *lpMenu = _lpPopup[0]) {
            float w = 0, h = 0;
            GLevelUi::pictureSize(GMinigameIds::kPauseMenuPicture, w, h);
            const float x = (GLevelUi::kScreenWidth - w) / 2;
            lpMenu->animatePosition(x, -h, x, (GLevelUi::barTop() - h) / 2, 0, GMinigameIds::kFadeMillis);
            GLevelUi::setEnabled(lpMenu, true);
        }
        _bPaused = true;
        for (GFade &fade : lpLevel->_launcherFade)
            fade.startFade(1, 1, 0, 0);
        lpLevel->pointAtLaunchers();
        lpLevel->moveLauncherAndFriendlyBall(0);
        lpLevel->moveLauncherAndFriendlyBall(1);
    }
    for (int32_t i = 0; i < GLevelLoopRules::kSettleSteps; i++)
        GBody::moveAll();
    GVrxLib::mustGoToMainMenu();
    g_bPlaying = true;
    GGame::resetFrameClock();
    _nResult = -1;
    _fElapsedMillis = 0;
}

void GMinigame::runFrame(double &fLag) {
    GLevel *lpLevel = GGame::_lpLevel;
    const double fElapsed = GGame::beginFrame(fLag);
    if (_lpKWindow)
        _lpKWindow->setWorldView(0, 0, 0, 1, false);
    if (KGraphic *lpBackground = GGame::_lpGfx[kBackground])
        lpBackground->blitSplicedRectFxF(0, 0, 800, 600, 0, 0, 0, 1);
    if (lpLevel) {
        lpLevel->_nPhase = G_PHASE_PLAYING;
        lpLevel->updateInput();
    }
    _fElapsedMillis = fElapsed;
    _screenFade.update(fElapsed);
    if (lpLevel)
        for (GFade &fade : lpLevel->_launcherFade)
            fade.update(fElapsed);
    const int32_t nTicks = GLevelLoopRules::scheduleTicks(fLag, fElapsed, GMinigameRules::kMaxCatchUpMillis);
    for (int32_t i = 0; i < nTicks; i++) {
        tick();
        _fElapsedMillis = 0;
    }
    drawFrame();
    GGame::endFrame();
}

void GMinigame::tick() {
    GLevel *lpLevel = GGame::_lpLevel;
    if (!lpLevel)
        return;
    movePhase();
    if (!_bPaused) {
        const double fElapsed = _fElapsedMillis;
        for (int32_t i = 0; i < kPhysicsSubSteps; i++) {
            GBody::moveAll();
            lpLevel->_fElapsedMillis = _fElapsedMillis;
            lpLevel->moveLauncherAndFriendlyBall(0);
            lpLevel->moveLauncherAndFriendlyBall(1);
            _fElapsedMillis = 0;
        }
        _fElapsedMillis = fElapsed;
        moveBalloons();
        collide();
    }
    lpLevel->_fElapsedMillis = _fElapsedMillis;
    lpLevel->updateMusicCrossFade();
    if (_nPhase != G_MINIGAME_PAUSED && _nPhase != G_MINIGAME_PAUSE_CLOSING)
        lpLevel->moveCatchables();
    lpLevel->moveRewards();
    const GState &level = lpLevel->state();
    if (_lpScoreNumber)
        _lpScoreNumber->setNumber(shown(level.nScore[0]));
    if (_lpCoinsNumber)
        _lpCoinsNumber->setNumber(shown(level.nCoins[0]));
    moveInterface();
    movePopupMenu();

    const GPoint origin{0, 0};
    for (int32_t nList : {0, 11, 1, 2, 12, 13})
        GParticleSystem::moveList(lpLevel->_particles[nList], origin);
    for (int32_t l = 0; l < 2; l++) {
        // A launcher's ball effects follow its special loaded ball, else its next ball.
        const GLauncher &launcher = level.launcher[l];
        const GPoint at = launcher.nBallKind[0] > 5 ? GPoint(launcher.ballPos[0]) : GPoint(launcher.nextPos);
        GParticleSystem::moveList(lpLevel->_particles[7 + 2 * l], at);
        GParticleSystem::moveList(lpLevel->_particles[8 + 2 * l], at);
    }
}

void GMinigame::drawFrame() {
    GLevel *lpLevel = GGame::_lpLevel;
    if (!lpLevel)
        return;
    // The level draws its launchers through its own screen fade, which the last level left at
    // 0: during the minigame it follows the minigame's.
    lpLevel->_screenFade._fFadeValue = _screenFade._fFadeValue;
    GParticleSystem::blitList(lpLevel->_particles[0]);
    blitBalloons();
    lpLevel->blitLauncherAndFriendlyBall(0);
    lpLevel->blitLauncherAndFriendlyBall(1);
    GParticleSystem::blitList(lpLevel->_particles[2]);
    lpLevel->blitCatchables();
    lpLevel->blitRewards();
    GParticleSystem::blitList(lpLevel->_particles[1]);
    blitInterface();
    GGame::setGamma(_screenFade._fFadeValue);
    blitCards();
    GParticleSystem::blitList(lpLevel->_particles[12]);
    GParticleSystem::blitList(lpLevel->_particles[13]);
    lpLevel->blitPopupMenu();
}

void GMinigame::end() {
    g_bPlaying = false;
    GLevel *lpLevel = GGame::_lpLevel;
    if (lpLevel) {
        lpLevel->cleanup();
        GBody::cleanupAll();
        for (int32_t nList : {13, 12, 10, 9, 8, 7, 2, 1, 11, 0})
            GParticleSystem::destroyList(lpLevel->_particles[nList]);
    }
    destroyInterface();
    if (lpLevel)
        lpLevel->destroyPopupMenu();
    for (KWidget *&lpWidget : _lpPopup)
        lpWidget = nullptr;
    destroyCompletionCard();
    destroyStartupCard();
    // Every widget of the minigame and of the level is gone now.
    KAssert(!KWidget::_lpWidRoot || !KWidget::_lpWidRoot->_children._lpHead);
    GGame::stopMusic(kMinigameMusic);
    if (_lpKWindow) {
        GGame::unload(GMinigameIds::kBalloonSheet);
        GGame::unload(kBackground);
    }
}
