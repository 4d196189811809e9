// The falling bonus items' particles.

#include "GCatchableSparkles.h"

#include "GParticleSystem.h"
#include "GRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GCatchableSparkles {

namespace {

constexpr int32_t kRingPoints = 16;
constexpr double kRingRadius = 16;
constexpr int32_t kRingBehavior = 8;
constexpr int32_t kGlintBehavior = 16;
constexpr int32_t kCatchBehavior = 9;
constexpr int32_t kFlashBehavior = 1;
constexpr float kLargeStep = 2.0f;

/** A colour channel drawn from lo to hi; never beyond 255. */
double channel(double fLow, double fHigh) {
    return std::min(fLow + GRandom::thousandths() * (fHigh - fLow), 255.0);
}

// The same pointer comes back, so a caller can go on setting fields of a system that is already in
// the list.
GParticleSystem *add(KList<GParticleSystem> &list, GParticleSystem *lpSystem) {
    list.addToTail(lpSystem);
    return lpSystem;
}

} // namespace

void ring(KList<GParticleSystem> &itemList) {
    for (int32_t i = 0; i < kRingPoints; i++) {
        // The points are 22.5 degrees apart; i = 4 gives a quarter turn and lands at about (0,
        // 16).
        const double fAngle = i * 2 * std::numbers::pi / kRingPoints;
        const GPoint point{kRingRadius * std::cos(fAngle), kRingRadius * std::sin(fAngle)};
        // The channels are drawn into locals because C++ leaves the evaluation order of call
        // arguments open; drawing inside the call could swap red and green values between builds.
        const double r0 = channel(0, 64), g0 = channel(32, 96);
        add(itemList, new GParticleSystem(0, r0, g0, 255, 128, 1, point, 0, 5, kRingBehavior))->_fStep = kLargeStep;
        const double r1 = channel(128, 256), g1 = channel(192, 256);
        add(itemList, new GParticleSystem(1, r1, g1, 255, 128, 1, point, 0, 5, kRingBehavior))->_fStep = kLargeStep;
    }
}

void glints(KList<GParticleSystem> &upper, KList<GParticleSystem> &explosions, const GPoint &point, bool bTrail) {
    for (int32_t nCell = 0; nCell < 2; nCell++) {
        // One channel stays at full 255 and the opposite one is held to 128 to 192: red is full
        // for a coin, blue for a trail. Either way a pass draws exactly two random channels.
        const double r = bTrail ? channel(128, 192) : 255;
        const double g = channel(192, 256);
        const double b = bTrail ? 255 : channel(128, 192);
        add(upper, new GParticleSystem(nCell, r, g, b, 255, 2 - nCell, point, 14, 185, kGlintBehavior));
    }
    const double r = bTrail ? channel(192, 256) : 255;
    const double g = channel(192, 256);
    const double b = bTrail ? 255 : channel(192, 256);
    GParticleSystem *lpGlow = add(explosions, new GParticleSystem(0, r, g, b, 130, 1, point, 30, 32, kGlintBehavior));
    lpGlow->_row.fZoom = 0.75f;
    lpGlow->_row.fVxSpread = 1.0f;
    lpGlow->_row.fVySpread = 1.0f;
    // Element 0 is used without a check, so the glow must already hold a particle when its
    // constructor returns.
    lpGlow->getParticles()[0].fLifeSpeed = 0.05f;
}

void catchFlash(KList<GParticleSystem> &explosions, KList<GParticleSystem> &upper, const GPoint &point, double fSpeedY) {
    // A fall speed of 3.5 gives a y velocity of -0.5, against the fall; the positive acceleration
    // below then works to slow that drift.
    const GVector velocity{0, -fSpeedY / 7};
    const GVector noSpread{0, 0};
    const GVector acceleration{0, 0.01};
    GParticleSystem *lpBlue = add(explosions, new GParticleSystem(0, 64, 96, 255, 255, 10, point, 0, 50, kCatchBehavior));
    GParticleSystem *lpWhite =
        add(explosions, new GParticleSystem(1, 255, 255, 255, 128, 10, point, 0, 50, kCatchBehavior));
    // Both bursts get the same velocity and no spread, so neither colour is given a drift of its
    // own.
    for (GParticleSystem *lpSystem : {lpBlue, lpWhite}) {
        lpSystem->_fStep = kLargeStep;
        lpSystem->setVelAcc(velocity, noSpread, acceleration);
    }
    add(upper, new GParticleSystem(0, 255, 255, 255, 255, 10, point, 0, 14, kFlashBehavior))->_row.fZoom = 2.0f;
}

} // namespace GCatchableSparkles
