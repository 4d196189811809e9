#include "GBallTrails.h"

#include "GLevel.h"
#include "GLevelRandom.h"
#include "GParticleSystem.h"

#include <cmath>
#include <numbers>

namespace GBallTrails {

namespace {

using GLevelRandom::between;

constexpr int32_t kJokerBehaviour = 10, kFlyingSoulBehaviour = 11, kSoulBehaviour = 12;
constexpr int32_t kImpactBehaviour = 13, kHammerBehaviour = 17;
constexpr double kJokerSpeed = 0.75;
constexpr const GPoint kOrigin{0, 0};

GParticleSystem *add(KList<GParticleSystem> &list, GParticleSystem *lpSystem) {
    list.addToTail(lpSystem);
    return lpSystem;
}

void setVelocity(GParticleSystem *lpSystem, double vx, double vy) {
    lpSystem->setVelAcc(GVector{vx, vy}, GVector{0, 0}, GVector{0, 0});
}

// The joker: each of the six colours flies out in its own direction, turning with the phase;
// the passes go out at speeds one after another, so that each colour makes a short ray.
void joker(double &fPhase, const Target &t) {
    const int32_t nPasses = t.bFlyingShot ? 2 : 10;
    for (int32_t nPass = 0; nPass < nPasses; nPass++) {
        const double fSpeed = kJokerSpeed * (nPass + 1) / nPasses;
        for (int32_t i = 0; i < 6; i++) {
            const double a = (fPhase + i * 60) * std::numbers::pi / 180;
            const double vx = std::cos(a) * fSpeed, vy = std::sin(a) * fSpeed;
            const double *rgb = GLevel::_fBallBaseColor[i];
            setVelocity(add(t.listB, new GParticleSystem(1, rgb[0], rgb[1], rgb[2], 255, 1, kOrigin, 0, 3,
                                                         kJokerBehaviour)), vx, vy);
            setVelocity(add(t.listA, new GParticleSystem(0, rgb[0], rgb[1], rgb[2], between(32, 64), 1, kOrigin, 0,
                                                         3, kJokerBehaviour)), vx, vy);
        }
    }
    fPhase -= 2.5;
}

// The soul: a cloud of blue and violet light while it flies, two motes while it waits. The
// colours stay within 255.
void soul(const Target &t) {
    const double r1 = between(128, 255), g1 = between(192, 255);
    const double r2 = between(192, 255), g2 = between(128, 255);
    if (t.bFlyingShot) {
        const double fAlpha = t.bForced ? 188 : 118;
        add(t.listA, new GParticleSystem(3, r1, g1, 255, fAlpha, 10, kOrigin, 9, 18, kFlyingSoulBehaviour));
        add(t.listB, new GParticleSystem(0, r2, g2, 255, fAlpha, 10, kOrigin, 9, 36, kFlyingSoulBehaviour));
        return;
    }
    const double fAlpha = 118 * t.fFade;
    add(t.listA, new GParticleSystem(3, r1, g1, 255, fAlpha, 1, kOrigin, 0, 36, kSoulBehaviour));
    add(t.listB, new GParticleSystem(0, r2, g2, 255, fAlpha, 1, kOrigin, 0, 36, kSoulBehaviour));
}

// The impact ball: hot sparks flying off at random.
void impact(double &fPhase, const Target &t) {
    add(t.listB, new GParticleSystem(1, 255, between(64, 192), between(64, 128), 64, 2, kOrigin, 0, 18,
                                     kImpactBehaviour));
    for (int32_t i = 0; i < 2; i++)
        add(t.listA, new GParticleSystem(0, 255, between(64, 192), between(64, 128), 128, 1, kOrigin, 0, 18,
                                         kImpactBehaviour));
    fPhase += 100;
}

// The hammers: five flickers of random colour, their brightness stepping with the phase.
void hammer(double &fPhase, const Target &t) {
    for (int32_t i = 0; i < 5; i++) {
        const double v = std::fmod(std::fabs(fPhase), 13.0) + 2;
        add(t.listA, new GParticleSystem(0, between(0, 255), between(0, 255), between(0, 255), v / 15 * 255, 1, kOrigin,
                                         0, 1, kHammerBehaviour));
        GParticleSystem *lpGlow = add(t.listB, new GParticleSystem(1, between(0, 255), between(0, 255),
                                                                   between(0, 255), v / 15 * 128, 1, kOrigin, 0, 1,
                                                                   kHammerBehaviour));
        lpGlow->_row.fZoom = 0.15f;
        fPhase -= 37.5;
    }
}

}  // namespace

void emitStep(int32_t nKind, double &fPhase, const Target &target) {
    switch (nKind) {
    case 6: joker(fPhase, target); break;
    case 7: soul(target); break;
    case 8: impact(fPhase, target); break;
    case 9:
    case 10: hammer(fPhase, target); break;
    default: break;
    }
}

}  // namespace GBallTrails
