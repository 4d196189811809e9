// The level loop's scheduler, first waves, impact shake and opening phase.

#include "GLevelLoopRules.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

using namespace GLevelLoopRules;

namespace {

// Checks the loop's rules as plain functions, with no level or clock. Only the scheduler carries
// something from call to call: the caller keeps fLag, so a run of frames must pass the same
// variable each time.
std::vector<int32_t> ticksOfFrames(const std::vector<double> &frames, double &fLag) {
    std::vector<int32_t> ticks;
    for (double fElapsed : frames)
        ticks.push_back(scheduleTicks(fLag, fElapsed));
    return ticks;
}

} // namespace

TEST(LevelLoopRules, SlowFrameCatchesUpAtMost200Milliseconds) {
    double fLag = 0;
    // The numbers fit a counter of the time left to the next tick: the frame lowers it, here by no
    // more than 200, and each tick at or below 0 adds 10. From -200 that takes 21 ticks and ends
    // at 10.
    EXPECT_EQ(scheduleTicks(fLag, 1000), 21);
    EXPECT_DOUBLE_EQ(fLag, 10);
    // The frame after it starts where the last tick left the counter.
    EXPECT_EQ(scheduleTicks(fLag, 10), 1);
}

TEST(LevelLoopRules, FiveMillisecondFramesRunOneOneNone) {
    double fLag = 0;
    // The counter goes to -5, ticks to 5, reaches 0, ticks to 10, drops to 5 without a tick, and
    // reaches 0 again.
    EXPECT_EQ(ticksOfFrames({5, 5, 5, 5}, fLag), (std::vector<int32_t>{1, 1, 0, 1}));
}

TEST(LevelLoopRules, SteadyFramesKeepGameTimeWithRealTime) {
    double fLag = 0;
    int32_t nTicks = 0;
    for (int32_t i = 0; i < 600; i++)
        nTicks += scheduleTicks(fLag, 16.5);
    // 9900 ms of frames: 990 ticks, give or take the one the counter holds.
    EXPECT_NEAR(nTicks, 990, 1);
}

TEST(LevelLoopRules, FirstWavesWithAndWithoutSwitches) {
    auto plain = firstWaves(1.2, 2, false);
    // The spacing upgrade's share is 280.8, so the plain waves start at 0, 1680.8 and 1880.8.
    const double d = 1.2 * 2 * 117;
    EXPECT_DOUBLE_EQ(plain[0].fStart, 0);
    EXPECT_DOUBLE_EQ(plain[1].fStart, d + 1400);
    EXPECT_DOUBLE_EQ(plain[2].fStart, d + 1600);
    EXPECT_EQ(plain[0].nBalls, 13);
    EXPECT_EQ(plain[1].nBalls, 15);
    EXPECT_EQ(plain[2].nBalls, 20);
    for (const GFirstWave &w : plain)
        EXPECT_DOUBLE_EQ(w.fSpeed, 0.75 * 1.2);

    auto switched = firstWaves(1.2, 2, true);
    EXPECT_DOUBLE_EQ(switched[0].fSpeed, 0.7 * 1.2);
    EXPECT_DOUBLE_EQ(switched[1].fStart, 0.5 * d + 500);
    EXPECT_DOUBLE_EQ(switched[2].fStart, d + 2000);
    for (const GFirstWave &w : switched)
        EXPECT_EQ(w.nBalls, 20);
    // Without the spacing upgrade the waves keep their fixed gaps.
    EXPECT_DOUBLE_EQ(firstWaves(1.0, 0, false)[1].fStart, 1400);
}

TEST(LevelLoopRules, ImpactShakeFadesOutAtRadius100) {
    EXPECT_DOUBLE_EQ(impactShake(0), 100 * 0.25 * (1 + std::sin(720 * 3.141592653589793 / 180)));
    EXPECT_DOUBLE_EQ(impactShake(100), 0);
    EXPECT_DOUBLE_EQ(impactShake(101), 0);
    // At 87.5 the depth is 12.5 of 100, which is 90 degrees of the 720; the sine is 1 and the
    // shake 6.25.
    EXPECT_DOUBLE_EQ(impactShake(87.5), 12.5 * 0.25 * 2);
    EXPECT_DOUBLE_EQ(shakeZoom(25), 1.25);
}

TEST(LevelLoopRules, OpeningPhaseAndLevelNumber) {
    EXPECT_EQ(openingPhase(true, true), 8);
    // A restored level opens in phase 8 whatever the menu option says.
    EXPECT_EQ(openingPhase(true, false), 8);
    EXPECT_EQ(openingPhase(false, true), 3);
    EXPECT_EQ(openingPhase(false, false), 1);
    EXPECT_EQ(playableLevel(112), 111);
    EXPECT_EQ(playableLevel(111), 111);
    EXPECT_EQ(playableLevel(34), 34);
    EXPECT_EQ(playableLevel(0), 1);
}
