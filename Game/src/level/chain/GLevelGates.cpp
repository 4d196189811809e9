// The entries and exits of the ball path, once per tick: each entry cannon's animation (its
// states pace the launching of waves), the exit's warning pulses while the chain is near it,
// and the bursts of an entry blown open when a level's puzzles are solved, then its wreck.

#include "GLevel.h"

#include "GGame.h"
#include "GGateRules.h"
#include "GLevelRandom.h"
#include "GParticleSystem.h"
#include "GParticleSystemBezier.h"
#include "GPictureSize.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kSfxEntryExplodes = 11;
constexpr int32_t kEntryBursts = 2;
constexpr int32_t kPulseSparks = 40;
constexpr double kWreckStep = 0.085;

void setMotion(GParticleSystem *lpSystem, double fZoom, double fVx, double fVy) {
    lpSystem->_row.fZoom = static_cast<float>(fZoom);
    lpSystem->_row.fVxSpread = static_cast<float>(fVx);
    lpSystem->_row.fVySpread = static_cast<float>(fVy);
    lpSystem->reset();
}

/** A warning pulse at the exit: a glow and sparks flying out on curves, bluer the farther the
 *  chain still is. */
void exitPulse(KList<GParticleSystem> &list, const GPoint &centre, double fWarningLevel) {
    GParticleSystem *lpGlow = new GParticleSystem(0, 255, 240, 130, 255, 7, centre, 0, 40, 2);
    setMotion(lpGlow, 0.5, 1, 1);
    list.addToTail(lpGlow);
    for (int32_t i = 0; i < kPulseSparks; i++) {
        const double a = GLevelRandom::unit() * 2 * std::numbers::pi;
        const double dx = std::cos(a), dy = std::sin(a);
        const double g = GLevelRandom::unit() * 128;
        list.addToTail(GParticleSystemBezier::outward(centre, dx, dy, 25, 50, 100, g, fWarningLevel * 255, 4));
    }
}

/** Three pairs of fiery bursts in the middle of a blown entry. */
void entryBurst(KList<GParticleSystem> &list, const GPoint &centre) {
    for (int32_t i = 0; i < 3; i++) {
        GParticleSystem *lpFire = new GParticleSystem(0, 255, 100 + GLevelRandom::unit() * 155,
                                                      100 + GLevelRandom::unit() * 40, 128, 50, centre, 50, 200, 7);
        setMotion(lpFire, lpFire->_row.fZoom, 4 + GLevelRandom::unit() * 2, 4 + GLevelRandom::unit() * 2);
        list.addToTail(lpFire);
        GParticleSystem *lpFlash =
            new GParticleSystem(1, 255, 200 + GLevelRandom::unit() * 55, 140, 128, 10, centre, 50, 200, 7);
        setMotion(lpFlash, lpFlash->_row.fZoom, 4 + GLevelRandom::unit() * 2, 4 + GLevelRandom::unit() * 2);
        list.addToTail(lpFlash);
    }
}

/** The middle of an entry's box: the base picture plus the cannon's width, turned with the
 *  entry about its left middle. */
GPoint entryCentre(const GArea &area, int32_t nPath) {
    double w = 0, h = 0;
    GPictureSize::get(138 + 3 * nPath, w, h);
    GRectangle box{area.fEntryX, area.fEntryY, area.fEntryX + w + GGateRules::kEntryExtraWidth, area.fEntryY + h};
    box.rotate(GPoint{area.fEntryX, area.fEntryY + h / 2}, area.fEntryAngle);
    return GPoint{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
}

} // namespace

void GLevel::moveGates() {
    GState &s = state();
    KList<GParticleSystem> &explosions = _lpExplosionParticles ? *_lpExplosionParticles : _particles[1];
    for (int32_t k = 0; k < 2; k++) {
        GArea &area = s.areas[k];
        if (!area.bValid)
            continue;
        GGateRules::GGateMotion gate{area.nState, area.fOpening, area.fSwing, area.fPhase};
        GGateRules::step(gate);
        area.nState = gate.nState;
        area.fOpening = gate.fOpening;
        area.fSwing = gate.fSwing;
        area.fPhase = gate.fPhase;

        if (s.bWarning[k]) {
            s._fWarningTimer[k] -= _fElapsedMillis;
            if (s._fWarningTimer[k] <= 0) {
                const double fLevel = s.fDanger[k];
                s._fWarningTimer[k] = GGateRules::exitPulseDelay(fLevel);
                double w = 0, h = 0;
                GPictureSize::get(140 + 3 * k, w, h);
                exitPulse(explosions, GPoint{area.fExitX + w / 2, area.fExitY + h / 2}, fLevel);
            }
        }

        if (s.nGateHits[k] != 0) {
            s.fGateTimer[k] -= _fElapsedMillis;
            if (s.fGateTimer[k] <= 0) {
                s.fGateTimer[k] = 100 + GLevelRandom::unit() * 200;
                s.nGateHits[k] = s.nGateHits[k] > 0 ? s.nGateHits[k] - 1 : 0;
                entryBurst(_particles[1], entryCentre(area, k));
            }
        } else if (s.bGateBroken[k]) {
            s.fGateBlast[k] = s.fGateBlast[k] + kWreckStep >= 1 ? 1 : s.fGateBlast[k] + kWreckStep;
        }
    }
}

void GLevel::explodeEntryGate(int32_t nPath) {
    if (nPath < 0 || nPath > 1)
        return;
    GState &s = state();
    if (s.bGateBroken[nPath])
        return;
    s.nGateHits[nPath] = kEntryBursts;
    s.fGateTimer[nPath] = 0;
    s.bGateBroken[nPath] = 1;
    s.fGateBlast[nPath] = 0;
    GGame::playSfx(kSfxEntryExplodes, true, 100);
}
