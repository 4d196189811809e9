// The level's frame loop: per frame the device input is latched, the game logic runs in fixed
// ticks of 10 ms (catching up at most 200 ms after a slow frame), and the level is drawn in its
// fixed layer order, shaken while an impact ring grows. The loop ends when the phases chose an
// outcome and the screen has faded, or when the window quits.

#include "GLevel.h"

#include "GGame.h"
#include "GLevelIds.h"
#include "GLevelLoopRules.h"
#include "GParticleSystem.h"
#include "KGraphic.h"
#include "KWidgetGraphic.h"
#include "KWindow.h"

namespace {


} // namespace

int32_t GLevel::play() {
    beginLevel();
    double fLag = 0;
    for (;;) {
        runFrame(fLag);
        if ((_nResult != -1 && _screenFade._bFadeDone) || (_lpKWindow && _lpKWindow->isQuit()))
            break;
    }
    keepWinAtQuit();
    endLevel();
    return _nResult == -1 ? 0 : _nResult;
}

void GLevel::runFrame(double &fLag) {
    const float fHelp = _lpHelpGraphic ? _lpHelpGraphic->_fBlendingFactor : 0;
    const double fElapsed = GGame::beginFrame(fLag);
    updateInput();
    const bool bDraw = _lpKWindow && fHelp < 1;
    if (_lpKWindow) {
        const double fShake = screenShake();
        _lpKWindow->setWorldView(0, float(fShake), 0, float(GLevelLoopRules::shakeZoom(fShake)), false);
    }
    if (bDraw) {
        if (KGraphic *lpBackground = GGame::_lpGfx[state().nBackground + GLevelIds::kBackgroundBase])
            lpBackground->blitSplicedRectFxF(0, 0, 800, 600, 0, 0, 0, 1, state().bMirror != 0, false);
    }
    const int32_t nTicks = GLevelLoopRules::scheduleTicks(fLag, fElapsed);
    for (int32_t i = 0; i < nTicks; i++) {
        _fElapsedMillis = i == 0 ? fElapsed : 0;
        tick();
    }
    _fElapsedMillis = 0;
    if (bDraw)
        drawFrame();
    else if (_lpKWindow)
        _lpKWindow->setWorldView(0, 0, 0, 1, false);
    else
        stepWidgets();
    blitHelp();
    GGame::endFrame();
}

void GLevel::stepWidgets() {
    // Without a window nothing is drawn, yet the cards and the pause menu must move as the
    // phases wait for them: the card layer is stepped as if drawn, the other layers follow it.
    KWidget::blitAllWidgets(1);
}

double GLevel::screenShake() const {
    // The last impact slot going off decides: launcher 0's slots first, launcher 1's where
    // launcher 0's slot is idle.
    const GState &s = _state[_nActiveState == 1 ? 1 : 0];
    double fShake = 0;
    for (int32_t i = 0; i < 5; i++) {
        for (int32_t l = 0; l < 2; l++) {
            const GLauncher &launcher = s.launcher[l];
            if (!launcher.bDetonated[i])
                continue;
            fShake = GLevelLoopRules::impactShake(launcher.fImpactRadius[i]);
            break;
        }
    }
    return fShake;
}

void GLevel::drawFrame() {
    GParticleSystem::blitList(_particles[0]);
    blitBallsOnPath(1);
    blitOverlays(1);
    GParticleSystem::blitList(_particles[11]);
    blitBallsOnPath(0);
    blitOverlays(0);
    blitPuzzles();
    GParticleSystem::blitList(_particles[2]);
    blitOverlays(-1);
    blitGates();
    blitLauncherAccuracyShot(0);
    blitLauncherAccuracyShot(1);
    blitLauncherAndFriendlyBall(0);
    blitLauncherAndFriendlyBall(1);
    blitCatchables();
    GParticleSystem::blitList(_particles[1]);
    blitRewards();
    blitScanner();
    blitTutorial();
    // The interface does not shake.
    _lpKWindow->setWorldView(0, 0, 0, 1, false);
    blitInterface();
    GGame::setGamma(_screenFade._fFadeValue);
    blitCards();
    blitPopupMenu();
}
