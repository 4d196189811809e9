#pragma once
// The game's one random-number generator. Every random choice of the game (ball colours,
// bonus items, particles, balloons) draws from it, so that a level or a minigame replays
// exactly from a seed and a script of inputs. Main thread only.

#include <cstdint>

class GRandom {
public:
    /** The largest value next() returns, as the C library's RAND_MAX on this platform. */
    static constexpr int32_t kMax = 0x7FFFFFFF;

    /** Restarts the sequence; the same seed gives the same sequence. */
    static void seed(uint32_t nSeed);
    /** The next value, 0 to kMax inclusive; what the game's formulas call rand(). */
    static int32_t next();
    /** A value from 0 to nRange - 1; 0 when nRange is 0 or less. */
    static int32_t below(int32_t nRange);
    /** A value from 0 to 1, 1 excluded. */
    static double unit();
    /** The game's uniform draw: (next() mod 1001) / 1000, from 0 to 1 in steps of 0.001, both
     *  ends included. */
    static double thousandths();

    /** The whole generator state, for a test that checks a replay. */
    static uint64_t getState();
    static void setState(uint64_t nState);
};
