/*
 * Builds the minigame's effects out of particle systems, each created here with its colour, count
 * and behaviour number and put through add on a list the caller chooses. Nothing is kept between
 * calls, so the caller sets the timing, as the ring's timer does in the balloons' tick. What the
 * constructor does not settle is changed on the system that add returns.
 */
#include "GMinigameBursts.h"

#include "GMinigameRules.h"
#include "GParticleSystem.h"
#include "GParticleSystemBezier.h"

#include <cmath>
#include <numbers>

namespace GMinigameBursts {

namespace {

constexpr int32_t kBurstBehavior = 1, kGlowBehavior = 2, kSparkBehavior = 3, kRingBehavior = 14, kTrailBehavior = 12;

using GMinigameRules::unit;
constexpr auto add = GParticleSystem::addTo;

} // namespace

// Only the cloud follows nCloud and fCloudAlpha; the other two systems keep their counts of 10 and
// 20, so a cloud of 25 makes 55 particles.
void pop(KList<GParticleSystem> &list, const GPoint &point, double fCloudAlpha, int32_t nCloud, double fDistance) {
    add(list, new GParticleSystem(0, 255, 140, 30, fCloudAlpha, nCloud, point, 36, fDistance, kBurstBehavior))
        ->setMotion(2, 4, 4);
    add(list, new GParticleSystem(1, 255, 140, 30, 128, 10, point, 36, fDistance, kBurstBehavior))->setMotion(2, 4, 4);
    GParticleSystem *lpGlow =
        add(list, new GParticleSystem(0, 255, 240, 130, 128, 20, point, 0, fDistance, kGlowBehavior));
    lpGlow->setMotion(1.5f, 2, 2);
    lpGlow->reset();
}

void sparks(KList<GParticleSystem> &list, const GPoint &point, int32_t nSparks) {
    for (int32_t i = 0; i < nSparks; i++) {
        // One angle gives both components, so the direction has length 1 whichever way the spark
        // flies.
        const double a = unit() * 2 * std::numbers::pi;
        const double dx = std::cos(a), dy = std::sin(a);
        const double g = unit() * 128, b = unit() * 64;
        add(list, GParticleSystemBezier::outward(point, dx, dy, 50, 100, 200, g, b, kSparkBehavior));
    }
}

void ring(KList<GParticleSystem> &lower, KList<GParticleSystem> &upper, const GPoint &centre, double fRadius) {
    // 37 steps of three systems make 111 for each call, whatever the radius; at radius 0 they all
    // start on the centre.
    for (int32_t nDegrees = 0; nDegrees <= 360; nDegrees += 10) {
        const double a = nDegrees * std::numbers::pi / 180;
        const GPoint point{centre.x + fRadius * std::cos(a), centre.y + fRadius * std::sin(a)};
        double g = 64 + unit() * 128, b = 64 + unit() * 64;
        add(lower, new GParticleSystem(1, 255, g, b, 90, 2, point, 0, 18, kRingBehavior))->_row.nMode = 1;
        for (int32_t k = 0; k < 2; k++) {
            // Drawn again for each system, so the three at one point differ in tint.
            g = 64 + unit() * 128;
            b = 64 + unit() * 64;
            add(upper, new GParticleSystem(0, 255, g, b, 160, 1, point, 0, 18, kRingBehavior));
        }
    }
}

void trail(KList<GParticleSystem> &list, const GPoint &point) {
    for (int32_t k = 0; k < 2; k++) {
        const double r = unit(), s = unit();
        // Blue stays at 255; the first spark leans to green, the second to red.
        const double red = k == 0 ? 128 + r * 128 : 192 + r * 64;
        const double green = k == 0 ? 192 + s * 64 : 128 + s * 128;
        const int32_t nCell = k == 0 ? 3 : 0;
        GParticleSystem *lpSystem =
            add(list, new GParticleSystem(nCell, red, green, 255, 118, 1, point, 0, 27, kTrailBehavior));
        lpSystem->_row.fZoom *= 0.75f;
        lpSystem->_row.fAx = lpSystem->_row.fAy = 0;
        lpSystem->reset();
    }
}

} // namespace GMinigameBursts
