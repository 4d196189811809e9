// What the level's bonuses leave running, each tick: the bonus slots, the impact rings with
// their particles and the balls they blow up, and the hammer splits.

#include "GLevel.h"

#include "GBonusRules.h"
#include "GGame.h"
#include "GLevelIds.h"
#include "GParticleSystem.h"
#include "GRandom.h"
#include "KGraphic.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kRingBehavior = 14;
constexpr int32_t kRingPoints = 37;
constexpr double kRingStep = 10;

/** One ring of particles around an impact's centre. */
void emitRing(KList<GParticleSystem> &upper, KList<GParticleSystem> &explosions, const GPoint &centre,
              double fRadius) {
    for (int32_t i = 0; i < kRingPoints; i++) {
        // Points 0 and 36 share a direction, since 36 steps of 10 degrees make a full turn; that
        // spot gets a double set.
        const double fAngle = i * kRingStep * std::numbers::pi / 180;
        const GPoint point{centre.x + fRadius * std::cos(fAngle), centre.y + fRadius * std::sin(fAngle)};
        // Each point makes three systems, one for the upper list and two for the explosion list,
        // so a ring adds 111.
        for (int32_t n = 0; n < 3; n++) {
            // A draw of 0.5 gives green 128 and blue 96 beside the full red.
            const double g = 64 + 128 * GRandom::thousandths();
            const double b = 64 + 64 * GRandom::thousandths();
            if (n == 0)
                upper.addToTail(new GParticleSystem(1, 255, g, b, 90, 2, point, 0, 18, kRingBehavior));
            else
                explosions.addToTail(new GParticleSystem(0, 255, g, b, 160, 1, point, 0, 18, kRingBehavior));
        }
    }
}

} // namespace

void GLevel::moveBonuses() {
    GState &s = state();
    // The bar picture may be null; the scanner's end is then worked out from a height of 0.
    KGraphic *lpBar = GGame::_lpGfx[GLevelIds::kBarPicture];
    GBonusRules::moveSlots(s, _fElapsedMillis, GBonusRules::scannerEnd(lpBar ? lpBar->getHeight() : 0));

    for (int32_t nLauncher = 0; nLauncher < 2; nLauncher++) {
        GLauncher &launcher = s.launcher[nLauncher];
        for (int32_t i = 0; i < 5; i++) {
            if (!launcher.bDetonated[i])
                continue;
            // The count, centre and radius are taken before grow() runs, so the balls blown up and
            // the rings drawn in this tick share one radius.
            const int32_t nRings = GImpactRings::particlesDue(launcher, i, _fElapsedMillis);
            const GPoint centre = launcher.impactPos[i];
            const double fRadius = launcher.fImpactRadius[i];
            // This runs on every tick of a detonated impact, also when no ring is due, so balls
            // are tested against each new radius.
            GImpactRings::forBallsInside(s, centre, fRadius, [&](int32_t nWave, int32_t nBall) {
                explodeBalls(nWave, nBall, nBall + 1, false, nLauncher);
            });
            for (int32_t n = 0; n < nRings; n++)
                emitRing(_particles[GLevelIds::kUpperList], _particles[GLevelIds::kExplosionList], centre, fRadius);
            // The result can be ignored: when the ring is finished, grow() clears bDetonated
            // itself, and the test at the top of the loop skips the slot next time.
            GImpactRings::grow(launcher, i);
        }
    }
    // A launcher without a running split returns from move() at once, so no test is needed here.
    for (GLauncher &launcher : s.launcher)
        GHammerSplit::move(launcher);
}
