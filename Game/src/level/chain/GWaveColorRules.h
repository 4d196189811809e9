#pragma once
// The colours of a new wave's balls: runs of one colour are kept short, a remembered colour
// comes back now and then, and the wave as a whole must use a share of the level's colours.
// Every draw comes from GRandom, so a seed replays the same waves.

#include <cstdint>

namespace GWaveColorRules {

/** The level's wave-generation values, in the order the level record keeps them. */
struct Tuning {
    int32_t nMinPercent = 50;   // least share of the level's colours a wave must use
    int32_t nMaxPercent = 99;   // most share
    int32_t nRunLimit = 5;      // a run counter above this forces a new colour
    int32_t nRunGroup = 2;      // changes in a row before the colour falls back to the last one
    int32_t nRememberPercent = 35;  // chance of taking the remembered colour
};

/** The tuning from the record's five values, each brought into a range that keeps the rule
 *  working (percentages 0 to 100, run values 0 to 150). */
Tuning fromRecord(const int32_t nValues[5]);

/** The colour count a wave may use: the level's count brought into 1 to 6. */
int32_t clampColorCount(int32_t nColors);

/** One attempt: colours of balls 1 to nBalls - 1 into nColorsOut (ball 0, the pusher, gets 0). */
void fillOnce(int32_t *nColorsOut, int32_t nBalls, int32_t nColors, const Tuning &tuning);

/** The number of distinct colours among balls 1 to nBalls - 1. */
int32_t countDistinct(const int32_t *nColorsIn, int32_t nBalls);

/** The whole rule: up to 20 attempts, the first whose distinct count lies within the tuning's
 *  shares of the colour count is kept (the 20th is kept in any case). nColors must already be
 *  clamped. Returns the number of attempts made. */
int32_t fill(int32_t *nColorsOut, int32_t nBalls, int32_t nColors, const Tuning &tuning);

}  // namespace GWaveColorRules
