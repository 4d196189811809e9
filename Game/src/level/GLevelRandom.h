#pragma once
// The level's random values for effects: uniform from 0 to 1 in steps of 1/1000, drawn from the
// game's one generator, so that a seeded level replays its effects too.

#include "GRandom.h"

namespace GLevelRandom {

/** A value from 0 to 1, both included, in steps of 1/1000. */
inline double unit() {
    return GRandom::thousandths();
}

/** A value from a to b in steps of (b - a) / 1000. */
inline double between(double a, double b) {
    return a + unit() * (b - a);
}

}  // namespace GLevelRandom
