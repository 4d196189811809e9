/*
 * Builds the particle systems of the chain's explosions and puts them into the lists the caller
 * passes; nothing is kept here between calls. Each public function creates systems at one point
 * and hands them to a list through add, whose returned pointer lets it adjust them afterwards.
 * Only burst also sends sparks out on curves, each in a random direction.
 */
#include "GLevelBursts.h"

#include "GParticleSystem.h"
#include "GParticleSystemBezier.h"
#include "GLevelRandom.h"

#include <cmath>
#include <numbers>

namespace GLevelBursts {

namespace {

constexpr int32_t kBehaviourBurst = 1, kBehaviourGlow = 2, kBehaviourSpark = 3, kBehaviourTrail = 18;
constexpr int32_t kSparks = 40;

using GLevelRandom::unit;

GParticleSystem *add(KList<GParticleSystem> &list, GParticleSystem *lpSystem) {
    return GParticleSystem::addTo(list, lpSystem);
}

// One spark along a curve from the point out through three radii in one direction.
void spark(KList<GParticleSystem> &list, const GPoint &p, double r1, double r2, double r3) {
    // The direction has length 1, so it adds no scale of its own to the three radii.
    const double a = unit() * 2 * std::numbers::pi;
    const double dx = std::cos(a), dy = std::sin(a);
    const double g = unit() * 128, b = unit() * 64;
    add(list, GParticleSystemBezier::outward(p, dx, dy, r1, r2, r3, g, b, kBehaviourSpark));
}

}  // namespace

// The factor f scales the 200 of the coloured pair and the 10 of the white system, which is cut to
// a whole number: f = 1.25 gives 250 and 12.
void explodeBall(KList<GParticleSystem> &list, const GPoint &p, const double rgb[3], double f) {
    GParticleSystem *lpSystems[3] = {
        add(list, new GParticleSystem(0, rgb[0], rgb[1], rgb[2], 128, 50, p, 36, 200 * f, kBehaviourBurst)),
        add(list, new GParticleSystem(1, rgb[0], rgb[1], rgb[2], 255, 10, p, 36, 200 * f, kBehaviourBurst)),
        add(list, new GParticleSystem(0, 255, 255, 255, 128, int32_t(10 * f), p, 0, 5, kBehaviourBurst)),
    };
    lpSystems[2]->setMotion(0.75f, 0.1f, 0.1f);
    for (GParticleSystem *lpSystem : lpSystems) {
        lpSystem->_fStep = float(f);
        lpSystem->reset();
    }
}

void burst(KList<GParticleSystem> &list, const GPoint &p) {
    add(list, new GParticleSystem(0, 255, 140, 30, 128, 50, p, 36, 200, kBehaviourBurst))->setMotion(2, 2, 2);
    add(list, new GParticleSystem(1, 255, 140, 30, 128, 10, p, 36, 200, kBehaviourBurst))->setMotion(2, 2, 2);
    GParticleSystem *lpGlow = add(list, new GParticleSystem(0, 255, 240, 130, 128, 20, p, 0, 200, kBehaviourGlow));
    lpGlow->setMotion(1.5f, 1, 1);
    lpGlow->reset();
    for (int32_t i = 0; i < kSparks; i++) {
        // The first 20 sparks use radii 50, 100 and 200, the other 20 twice that: 100, 200 and
        // 400.
        const double k = i < kSparks / 2 ? 1 : 2;
        spark(list, p, 50 * k, 100 * k, 200 * k);
    }
}

void payoffSparks(KList<GParticleSystem> &lower, KList<GParticleSystem> &upper, const GPoint &p) {
    // Drawn ahead of the calls because C++ leaves the order of evaluating arguments open. Draws of
    // 0.5 give greens of 177.5 and 227.5.
    const double r1 = unit(), r2 = unit(), r3 = unit();
    add(lower, new GParticleSystem(0, 100 + 40 * r1, 100 + 155 * r2, 255, 96, 2, p, 14, 285, kBehaviourTrail));
    add(upper, new GParticleSystem(0, 140, 200 + 55 * r3, 255, 96, 1, p, 14, 285, kBehaviourTrail));
}

}  // namespace GLevelBursts
