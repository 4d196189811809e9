#pragma once
// A small seeded random-number generator for the data generator. Every picture, sound and
// track draws from its own fixed seed, so a rerun gives the same bytes on every machine.

#include <cstdint>

namespace datagen {

class Rng {
public:
    explicit Rng(uint64_t seed) : _nState(seed ^ 0x9E3779B97F4A7C15ull) {}

    /** The next 64 random bits (splitmix64). */
    uint64_t next() {
        uint64_t z = (_nState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /** A value in [0, 1). */
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    /** A value in [lo, hi). */
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    /** An integer in [0, n); 0 when n is 0. */
    uint32_t below(uint32_t n) { return n ? uint32_t(next() % n) : 0; }

private:
    uint64_t _nState;
};

} // namespace datagen
