// Value noise on a hashed lattice with smoothstep interpolation.

#include "Noise.h"

#include <cmath>

namespace datagen {
namespace {

// Derives noise from pseudo-random heights at whole-number grid points, which lattice hashes from
// position and seed. periodicNoise blends the four heights around a point, and the public
// functions call it once per octave or once in all. Nothing is stored between calls, so equal
// arguments give equal results.
float lattice(int32_t ix, int32_t iy, uint32_t seed) {
    uint32_t h = uint32_t(ix) * 0x8DA6B343u ^ uint32_t(iy) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float periodicNoise(float x, float y, uint32_t seed, int32_t periodX, int32_t periodY) {
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = int32_t(fx), iy = int32_t(fy);
    float tx = smooth(x - fx), ty = smooth(y - fy);
    // The second modulo is for negative cells: with period 4, -1 % 4 is -1, and adding 4 gives 3.
    // Period 0 leaves the cell unwrapped.
    auto wrap = [](int32_t v, int32_t p) { return p > 0 ? ((v % p) + p) % p : v; };
    int32_t x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    int32_t y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    float a = lattice(x0, y0, seed), b = lattice(x1, y0, seed);
    float c = lattice(x0, y1, seed), d = lattice(x1, y1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

} // namespace

float valueNoise(float x, float y, uint32_t seed) { return periodicNoise(x, y, seed, 0, 0); }

float fbm(float x, float y, float scale, int octaves, uint32_t seed) {
    float sum = 0, amp = 1, norm = 0, f = 1.0f / scale;
    for (int i = 0; i < octaves; i++) {
        sum += amp * valueNoise(x * f, y * f, seed + uint32_t(i) * 101u);
        norm += amp;
        amp *= 0.5f;
        f *= 2.0f;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the result in 0..1; octaves
    // must be at least 1.
    return sum / norm;
}

float tiledFbm(float x, float y, float scale, int octaves, uint32_t seed, float px, float py) {
    float sum = 0, amp = 1, norm = 0, f = 1.0f / scale;
    for (int i = 0; i < octaves; i++) {
        // The period in cells for this octave. The seam closes when px / scale is whole: 256 / 64
        // gives 4 cells, then 8 and 16.
        int32_t cx = int32_t(std::lround(px * f)), cy = int32_t(std::lround(py * f));
        sum += amp * periodicNoise(x * f, y * f, seed + uint32_t(i) * 101u, cx, cy);
        norm += amp;
        amp *= 0.5f;
        f *= 2.0f;
    }
    return sum / norm;
}

} // namespace datagen
