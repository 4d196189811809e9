// Particle systems along a bezier curve.

#include "GParticleSystemBezier.h"

namespace {

// Carries particles along a curve by turning their life into a curve point, kept as an extra
// offset that the base class's render adds to their own flight. Each move places the particles
// first and lets the base class age them afterwards.
constexpr float kMinBezierLifeSpeed = 0.015f;

} // namespace

GParticleSystemBezier::GParticleSystemBezier(int32_t nCell, double r, double g, double b, double a, int32_t nCount,
                                             const GPoint &position, double fSpread, double fDistance,
                                             int32_t nBehavior, const GSegment *lpSegment, int32_t nSegmentCount)
    : GParticleSystem(nCell, r, g, b, a, nCount, position, fSpread, fDistance, nBehavior) {
    _curve.setSegments(0, nSegmentCount, lpSegment, true);
    // The base constructor could only run its own resetParticle; this run applies the higher
    // life-speed floor.
    reset();
}

GParticleSystemBezier *GParticleSystemBezier::outward(const GPoint &position, double dx, double dy, double r1,
                                                     double r2, double r3, double g, double b, int32_t nBehavior) {
    GSegment curve;
    curve._p[0] = GPoint{0, 0};
    curve._p[1] = GPoint{dx * r1, dy * r1};
    curve._p[2] = GPoint{dx * r2, dy * r2};
    curve._p[3] = GPoint{dx * r3, dy * r3};
    // With distance 5000 even the fastest behaviour ages below the floor, so a spark lives about
    // 67 steps.
    return new GParticleSystemBezier(0, 255, g, b, 255, 1, position, 0, 5000, nBehavior, &curve, 1);
}

void GParticleSystemBezier::resetParticle(GParticle *p) {
    GParticleSystem::resetParticle(p);
    if (p->fLifeSpeed < kMinBezierLifeSpeed)
        p->fLifeSpeed = kMinBezierLifeSpeed;
    // Applied after the floor, so a factor of 0.5 can bring 0.015 down to 0.0075. A changed factor
    // counts from the next reset.
    p->fLifeSpeed *= _fLifeSpeedFactor;
    p->vx *= _fVelocityFactor;
    p->vy *= _fVelocityFactor;
}

void GParticleSystemBezier::move() {
    const int32_t n = _curve.segmentCount(0);
    GParticle *lpParticles = getParticles();
    for (int32_t i = 0; i < getCount(); i++) {
        GParticle &p = lpParticles[i];
        if (p.bAlive) {
            if (n == 0)
                continue;
            // With one segment, life 0.25 gives segment 0 and weight 0.25; life 1 gives segment 1,
            // which is brought back to the end of segment 0.
            float t = static_cast<float>(n) * p.fLife;
            int32_t k = static_cast<int32_t>(t);
            float fWeight = t - static_cast<float>(k);
            if (k >= n) {
                k = n - 1;
                fWeight = 1;
            }
            GPoint point;
            GVector tangent;
            _curve.computeFromWeight(point, tangent, 0, k, fWeight);
            p.ox = static_cast<float>(point.x);
            p.oy = static_cast<float>(point.y);
        } else if (_lpEndCallback && !_bEndCalled) {
            // Set before the call, so the function runs once however many particles are dead.
            _bEndCalled = true;
            _lpEndCallback(_lpEndUser);
        }
    }
    GParticleSystem::move();
}
