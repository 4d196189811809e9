#pragma once
// Smooth value noise and its fractal sum: the grain, clouds and textures of the generated art.
// Pure functions of their seed, so pictures stay deterministic.

#include <cstdint>

namespace datagen {

/** Smooth noise in 0..1 on a unit lattice. */
float valueNoise(float x, float y, uint32_t seed);
/** Sum of octaves of value noise in 0..1; scale is the size of the largest feature in pixels. */
float fbm(float x, float y, float scale, int octaves, uint32_t seed);
/** Noise that tiles with period px x py (pixels) at the given feature scale. */
float tiledFbm(float x, float y, float scale, int octaves, uint32_t seed, float px, float py);

} // namespace datagen
