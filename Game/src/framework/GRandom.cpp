/*
 * Every draw adds a fixed odd step to one shared 64-bit state and scrambles the sum, so the
 * sequence depends only on the state last stored by seed() or setState() and on the number of
 * draws since.
 */
#include "GRandom.h"

namespace {

// SplitMix64: tiny, fast, full period over its 64-bit state, and good enough for gameplay.
uint64_t g_nState = 0x9E3779B97F4A7C15ull;

uint64_t step() {
    uint64_t z = (g_nState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void GRandom::seed(uint32_t nSeed) {
    g_nState = nSeed;
}

int32_t GRandom::next() {
    // Keeping the top 31 bits means the cast cannot give a negative value.
    return static_cast<int32_t>(step() >> 33);
}

int32_t GRandom::below(int32_t nRange) {
    if (nRange <= 0) return 0;
    return static_cast<int32_t>((step() >> 33) % static_cast<uint64_t>(nRange));
}

double GRandom::unit() {
    return static_cast<double>(step() >> 11) * (1.0 / 9007199254740992.0);
}

double GRandom::thousandths() { return (next() % 1001) / 1000.0; }

uint64_t GRandom::getState() {
    return g_nState;
}

void GRandom::setState(uint64_t nState) {
    g_nState = nState;
}
