// The help demonstration's arithmetic, case by case: the text blocks' turns, the swap, the
// shots, the fades of the lower chains, the coin's frames and the sparkle timers.

#include "GHelpRules.h"

#include <gtest/gtest.h>

namespace {

using namespace GHelpRules;

TEST(HelpRules, TextBlocksTakeTurnsWithinTheirCycles) {
    struct Case {
        double e, fLauncher, fPuzzle;
    };
    // Each fade lasts 250 ms: the launcher texts swap from 3500 to 3750 and back from 7250 to
    // 7500, the grid texts from 5000 to 5250 and back from 9750 to 10000. So 3625 is half-way, and
    // 7499 gives 249 / 250 = 0.996.
    const Case kCases[] = {
        {0, 1, 1},         {3499, 1, 1},       {3625, 0.5, 1},     {3750, 0, 1},       {5000, 0, 1},
        {5125, 0, 0.5},    {5250, 0, 0},       {7249, 0, 0},       {7375, 0.5, 0},     {7499, 0.996, 0},
        {9750, 1, 0},      {9875, 1, 0.5},     {9999, 1, 0.996},
    };
    for (const Case &c : kCases) {
        EXPECT_NEAR(launcherBlockFactor(c.e), c.fLauncher, 1e-3) << c.e;
        EXPECT_NEAR(puzzleBlockFactor(c.e), c.fPuzzle, 1e-3) << c.e;
    }
}

TEST(HelpRules, TheBallsSwapPlacesAndBackBetweenFourAndAHalfAndFiveAndAHalfSeconds) {
    // The balls move 28 pixels in 250 ms, rest, and return over the last 250 ms: 4625 is half-way
    // out and 5375 half-way back, both at 14.
    const double kCases[][2] = {{4499, 0}, {4500, 0}, {4625, 14}, {4750, 28}, {5000, 28}, {5375, 14}, {5500, 0},
                                {7000, 0}};
    for (const auto &c : kCases)
        EXPECT_NEAR(swapOffset(c[0]), c[1], 1e-9) << c[0];
}

TEST(HelpRules, TheLauncherShotFliesFromHalfASecondToOneSecond) {
    // Neither output can be -1 in flight, so the values checked below must have been written by
    // the call. The start of the flight belongs to it, the end does not.
    double fAlpha = -1, fRise = -1;
    EXPECT_FALSE(launcherShot(499.9, fAlpha, fRise));
    EXPECT_TRUE(launcherShot(500, fAlpha, fRise));
    EXPECT_DOUBLE_EQ(fAlpha, 1);
    EXPECT_DOUBLE_EQ(fRise, 0);
    EXPECT_TRUE(launcherShot(750, fAlpha, fRise));
    EXPECT_DOUBLE_EQ(fAlpha, 0.5);
    EXPECT_DOUBLE_EQ(fRise, 45);
    EXPECT_FALSE(launcherShot(1000, fAlpha, fRise));
}

TEST(HelpRules, TheGridShotAndTheMask) {
    // Unlike the launcher's shot, this one still flies at its last instant: 2500 counts, 2500.1
    // does not. It rises 45 pixels in 500 ms, from 257 to 212.
    double fTop = 0;
    EXPECT_FALSE(puzzleShot(1999, fTop));
    ASSERT_TRUE(puzzleShot(2000, fTop));
    EXPECT_DOUBLE_EQ(fTop, 257);
    ASSERT_TRUE(puzzleShot(2500, fTop));
    EXPECT_DOUBLE_EQ(fTop, 212);
    EXPECT_FALSE(puzzleShot(2500.1, fTop));
    // The second argument is the strength reached at the end of a 250 ms ramp: at 7375 half of it
    // has passed, so 0.8 gives 0.4.
    EXPECT_DOUBLE_EQ(maskBlend(7249, 0.8), 0);
    EXPECT_DOUBLE_EQ(maskBlend(7375, 0.8), 0.4);
    EXPECT_DOUBLE_EQ(maskBlend(7500, 0.8), 0.8);
}

TEST(HelpRules, LowerChainsFadeInAtTheirStartAndOutAtTheirEnd) {
    const double kLength = 220;
    // Both fades span 16 units: at 212 there are 8 left of 220, hence 0.5. Past the end the result
    // is not held at zero: (220 - 230) / 16 = -0.625.
    const double kChain[][2] = {{0, 0}, {8, 0.5}, {16, 1}, {100, 1}, {204, 1}, {212, 0.5}, {220, 0}, {230, -0.625}};
    for (const auto &c : kChain)
        EXPECT_DOUBLE_EQ(chainFade(c[0], kLength), c[1]) << c[0];
    // An exit ball is invisible below 16 and whole from 32 on.
    const double kExit[][2] = {{0, 0}, {15.9, 0}, {16, 0}, {24, 0.5}, {32, 1}, {32.5, 1}, {33, 1}, {250, 1}};
    for (const auto &c : kExit)
        EXPECT_DOUBLE_EQ(exitFade(c[0]), c[1]) << c[0];
}

TEST(HelpRules, ABallWrapsToTheStartAtTwoHundredAndSixtyFour) {
    // Reaching 264 exactly is enough to wrap: 263.5 + 0.5 starts again at 0, and the return value
    // reports the wrap.
    double fPosition = 263;
    EXPECT_FALSE(rollBall(fPosition, 0.5));
    EXPECT_DOUBLE_EQ(fPosition, 263.5);
    EXPECT_TRUE(rollBall(fPosition, 0.5));
    EXPECT_DOUBLE_EQ(fPosition, 0);
}

TEST(HelpRules, TheChainShotRisesWhileTheRearBallPassesThirtyToFortyEight) {
    // Both ends of the range count. The shot climbs 75 pixels, from 450 to 375, while the rear
    // ball rolls 18 units.
    double fY = 0;
    EXPECT_FALSE(chainShot(29.9, fY));
    ASSERT_TRUE(chainShot(30, fY));
    EXPECT_DOUBLE_EQ(fY, 450);
    ASSERT_TRUE(chainShot(48, fY));
    EXPECT_DOUBLE_EQ(fY, 375);
    EXPECT_FALSE(chainShot(48.1, fY));
    // The match comes about 889 ms after a restart.
    EXPECT_NEAR(kChainMatch / kChainSpeed, 889, 0.5);
}

TEST(HelpRules, AnglesOfTangentsOnTheScreen) {
    // Screen y grows downwards, so a tangent of (0, -1) points up and gives 90. Downwards is 270,
    // not -90.
    EXPECT_DOUBLE_EQ(tangentAngle(1, 0), 0);
    EXPECT_DOUBLE_EQ(tangentAngle(0, -1), 90);
    EXPECT_DOUBLE_EQ(tangentAngle(-1, 0), 180);
    EXPECT_DOUBLE_EQ(tangentAngle(0, 1), 270);
}

TEST(HelpRules, TheItemTurnsForwardAndTheCoinBackwardsAtTwentyFramesASecond) {
    // Columns are milliseconds, item frame and coin frame. A frame lasts 50 ms and a turn has 36,
    // so 1800 ms is frame 0 again. The coin starts at 25 and counts down: at 1300 ms it is 25 - 26
    // = -1, which wraps to 35.
    const double kCases[][3] = {{0, 0, 25}, {49, 0, 25}, {50, 1, 24}, {1250, 25, 0}, {1300, 26, 35}, {1800, 0, 25}};
    for (const auto &c : kCases) {
        EXPECT_EQ(itemFrame(c[0]), static_cast<int32_t>(c[1])) << c[0];
        EXPECT_EQ(coinFrame(c[0]), static_cast<int32_t>(c[2])) << c[0];
    }
}

TEST(HelpRules, SparkleTimersCatchUpAtMostAHundredMilliseconds) {
    struct Case {
        double fTimer, fElapsed, fStep;
        int32_t nDue;
        double fAfter;
    };
    // The elapsed time, cut to 100, is taken off the timer; while the timer is at or below zero, a
    // sparkle falls due and a step is added. For 1000 ms at a step of 50: -100, -50, 0, 50, which
    // makes three. A timer landing exactly on zero fires, as in the third row.
    const Case kCases[] = {
        {0, 16, 75, 1, 59},     {59, 16, 75, 0, 43},  {10, 10, 75, 1, 75},   {0, 150, 75, 2, 50},
        {0, 1000, 75, 2, 50},   {0, 1000, 50, 3, 50}, {20, 16, 50, 0, 4},    {0, 0, 50, 1, 50},
    };
    for (const Case &c : kCases) {
        double fTimer = c.fTimer;
        EXPECT_EQ(dueSparkles(fTimer, c.fElapsed, c.fStep), c.nDue) << c.fTimer << " " << c.fElapsed;
        EXPECT_DOUBLE_EQ(fTimer, c.fAfter) << c.fTimer << " " << c.fElapsed;
    }
}

TEST(HelpRules, ACountDownFiresOnceTheElapsedTimeReachesIt) {
    // 30 - 16 leaves 14, which the next 16 ms use up. A delay of zero fires even when no time has
    // passed.
    double fDelay = 30;
    EXPECT_FALSE(countDown(fDelay, 16));
    EXPECT_DOUBLE_EQ(fDelay, 14);
    EXPECT_TRUE(countDown(fDelay, 16));
    fDelay = 0;
    EXPECT_TRUE(countDown(fDelay, 0));
}

} // namespace
