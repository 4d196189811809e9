// One logic tick of a level (10 ms of game time): unless the level is paused, ten physics
// substeps with both launchers (not while the level's end cards run), the waves, the chain's
// motion with matching and wave collisions until every wave has travelled its distance, then
// the effects, gates, overlays, puzzles, falling items, rewards and bonuses; always the
// tutorial, phase, interface, pause menu, fades, music and particles.

#include "GLevel.h"

#include "GBody.h"
#include "GLevelLoopRules.h"
#include "GParticleSystem.h"
#include "KSysDebug.h"
#include "KWidgetGraphic.h"

namespace {

/** The chain settles in a few sub-steps of at most 9 units; far more means a broken record. */
constexpr int32_t kMaxChainSteps = 10000;

} // namespace

void GLevel::tick() {
    GState &s = state();
    if (!_bPaused) {
        if (_nPhase < 5 || _nPhase > 7) {
            const double fElapsed = _fElapsedMillis;
            for (int32_t i = 0; i < GLevelLoopRules::kSubSteps; i++) {
                GBody::moveAll();
                moveLauncherAndFriendlyBall(0);
                moveLauncherAndFriendlyBall(1);
                _fElapsedMillis = 0;
            }
            _fElapsedMillis = fElapsed;
        }
        s.bChainAlive[0] = s.bChainAlive[1] = 0;
        moveWavesOnPath();
        s.bChainSettled = 0;
        int32_t nSteps = 0;
        do {
            moveBallsOnPath();
            matchBallsOnPath();
            collideWaves();
            intersectWaves();
        } while (!s.bChainSettled && ++nSteps < kMaxChainSteps);
        KAssert(nSteps < kMaxChainSteps);
        for (int32_t p = 0; p < 2; p++)
            if (!s.bChainAlive[p])
                s.nChain[p] = 0;
        moveBallsEffects();
        moveGates();
        moveOverlays();
        movePuzzles();
        moveCatchables();
        moveRewards();
        moveBonuses();
        explodeStrayPushers();
        explodeStrayWaves();
    }
    moveTutorial();
    movePhase();
    moveInterface();
    movePopupMenu();
    _screenFade.update(_fElapsedMillis);
    _launcherFade[0].update(_fElapsedMillis);
    _launcherFade[1].update(_fElapsedMillis);
    updateMusicCrossFade();
    updateCheatKeys();
    updateDebugKeys();
    moveParticleLists();
}

void GLevel::moveParticleLists() {
    const GPoint origin{0, 0};
    for (int32_t nList : {0, 11, 1, 2, 3, 4, 5, 6})
        GParticleSystem::moveList(_particles[nList], origin);
    for (int32_t l = 0; l < 2; l++) {
        // A launcher's ball effects follow its special loaded ball, else its next ball.
        const GLauncher &launcher = state().launcher[l];
        const GPoint at = launcher.nBallKind[0] >= 6 ? GPoint(launcher.ballPos[0]) : GPoint(launcher.nextPos);
        GParticleSystem::moveList(_particles[7 + 2 * l], at);
        GParticleSystem::moveList(_particles[8 + 2 * l], at);
    }
    const GPoint help = _lpHelpGraphic ? GPoint{_lpHelpGraphic->_fX, _lpHelpGraphic->_fY} : origin;
    GParticleSystem::moveList(_particles[12], help);
    GParticleSystem::moveList(_particles[13], help);
}
