#pragma once
// A particle system whose particles also follow a one-segment bezier curve as they age: at
// life L a particle sits at the curve's point of weight L, plus its own flight. It can call a
// function once when its first particle has died.

#include "GBezierSmall.h"
#include "GParticleSystem.h"

class GParticleSystemBezier : public GParticleSystem {
public:
    typedef void (*EndCallback)(void *lpUser);

    /** The arguments of GParticleSystem, then the curve's segment (nSegmentCount 0 or 1),
     *  copied without arc-length tables. */
    GParticleSystemBezier(int32_t nCell, double r, double g, double b, double a, int32_t nCount,
                          const GPoint &position, double fSpread, double fDistance, int32_t nBehavior,
                          const GSegment *lpSegment, int32_t nSegmentCount);

    /** The base reset, then ageing at least 0.015 a step times the life-speed factor, and the
     *  velocity times the velocity factor. */
    void resetParticle(GParticle *lpParticle) override;
    /** Places each live particle on the curve, calls the end function once a particle is found
     *  dead, then the base move. */
    void move() override;

    /** A spark: one particle of colour (255, g, b) flying out from the position along a curve
     *  in the direction (dx, dy) through the distances r1, r2 and r3 from it. The curve is
     *  relative to the position, as the particles are. */
    static GParticleSystemBezier *outward(const GPoint &position, double dx, double dy, double r1, double r2,
                                          double r3, double g, double b, int32_t nBehavior);

    GBezierSmall _curve;
    EndCallback _lpEndCallback = nullptr;
    void *_lpEndUser = nullptr;
    bool _bEndCalled = false;
    float _fVelocityFactor = 1;
    float _fLifeSpeedFactor = 1;
};
