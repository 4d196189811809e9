// The special balls in the level: jokers marked on the path with the first one's trail, the
// trails of the launchers' special balls, and the setting-off of an impact ball in flight.

#include "GLevel.h"

#include "GBallEffectRules.h"
#include "GBallTrails.h"
#include "GGame.h"
#include "GLauncherShots.h"

#include <cmath>

namespace {

constexpr int32_t kJokerListA = 3, kJokerListB = 4;
// Launcher 1 adds 2 to both, so launcher 0 owns lists 7 and 8 and launcher 1 owns 9 and 10.
// blitLauncherAndFriendlyBall computes the same pairs from 7, so the two places must agree.
constexpr int32_t kLauncherListA = 7, kLauncherListB = 8;
constexpr int32_t kSlots = 6;
constexpr int32_t kImpactSound = 13;
constexpr double kImpactSpeed = 7.0;

}  // namespace

void GLevel::moveBallsEffects() {
    GBall *lpJoker = GBallEffectRules::markJokers(state());
    if (!lpJoker) return;
    double fTimer = lpJoker->fEffectTimer, fPhase = lpJoker->fEffectPhase;
    // The launcher number -1 marks a ball on the path: it never counts as flying and its trail
    // gets a fade of 1.0.
    applyBallEffect(fTimer, fPhase, _particles[kJokerListA], _particles[kJokerListB], GBallEffectRules::kJoker, -1, -1);
    lpJoker->fEffectTimer = fTimer;
    lpJoker->fEffectPhase = fPhase;
}

void GLevel::applyBallEffect(int32_t nLauncher, int32_t nSlot) {
    if (nLauncher < 0 || nLauncher > 1 || nSlot < 0 || nSlot >= kSlots) return;
    GLauncher &launcher = state().launcher[nLauncher];
    double fTimer = launcher.fEffectTimer[nSlot], fPhase = launcher.fEffectPhase[nSlot];
    applyBallEffect(fTimer, fPhase, _particles[kLauncherListA + 2 * nLauncher], _particles[kLauncherListB + 2 * nLauncher],
                    launcher.nBallKind[nSlot], nLauncher, nSlot);
    launcher.fEffectTimer[nSlot] = fTimer;
    launcher.fEffectPhase[nSlot] = fPhase;
}

void GLevel::applyBallEffect(double &fTimer, double &fPhase, KList<GParticleSystem> &listA,
                             KList<GParticleSystem> &listB, int32_t nKind, int32_t nLauncher, int32_t nSlot) {
    const GState &s = state();
    // Guards the array reads below, since jokers come in with launcher -1.
    const bool bLauncher = nLauncher == 0 || nLauncher == 1;
    const bool bFlying = bLauncher && GBallEffectRules::isFlyingShot(nSlot, s.launcher[nLauncher].nState);
    const bool bForced = s.bMinigame != 0;
    const double fElapsed =
        GBallEffectRules::trailElapsed(nKind, bFlying, _fElapsedMillis, GGame::getElapsed(), bForced);
    const int32_t nSteps = GBallEffectRules::dueSteps(fTimer, nKind, fElapsed);
    // The callers store the phase back, so a NaN or infinity left here would return with each
    // later call.
    if (!std::isfinite(fPhase)) fPhase = 0;
    const GBallTrails::Target target{listA, listB, bFlying, bLauncher ? _launcherFade[nLauncher]._fFadeValue : 1.0,
                                     bForced};
    for (int32_t i = 0; i < nSteps; i++)
        GBallTrails::emitStep(nKind, fPhase, target);
}

void GLevel::detonateImpactBomb(int32_t nLauncher, int32_t nShot) {
    if (nLauncher < 0 || nLauncher > 1 || nShot < 0 || nShot >= GLauncherShots::kShots) return;
    GLauncher &l = state().launcher[nLauncher];
    // One shot can touch several chain balls in a single pass; the flag set below lets only the
    // first of them start the ring. The shot itself is not finished here.
    if (l.nState != GLauncherShots::kFlying || l.bDetonated[nShot] || l.nBallKind[nShot] != GBallEffectRules::kImpact)
        return;
    l.bDetonated[nShot] = 1;
    l.impactPos[nShot] = GPoint(l.shotPos[nShot]);
    l.fImpactRadius[nShot] = 0;
    l.fImpactTimer[nShot] = 0;
    l.fImpactSpeed[nShot] = kImpactSpeed;
    // The ring keeps its own copy of the id because the next special shot overwrites nBonusId[0]
    // while the ring may still be growing.
    l.nImpactShot[nShot] = l.nBonusId[nShot];
    GGame::playSfx(kImpactSound, true, 100);
}
