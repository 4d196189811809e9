#pragma once
// The 29 built-in particle behaviours and their alpha curves over a particle's life.

#include <cstdint>

struct GParticleBehavior {
    /** The picture's alpha mode: 0 additive, 1 normal blending. */
    int32_t nMode;
    /** The alpha curve (particleAlpha). */
    int32_t nCurve;
    /** Drawing scale, times the particle's size. */
    float fZoom;
    /** Range of the starting velocity in x and y (pixels per step). */
    float fVxSpread;
    float fVySpread;
    /** Acceleration per step. */
    float fAx;
    float fAy;
    /** Range of the growth of the size per step. */
    float fGrowthSpread;
};

constexpr int32_t kParticleBehaviorCount = 29;

/** Alpha of a particle at life L (0 to 1) on a curve; an unknown curve fades as 1 - L. */
float particleAlpha(int32_t nCurve, float fLife);
