#include "GChainMotionRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace GChainMotionRules;

namespace {

std::vector<double> cut(double fTravel) {
    std::vector<double> steps;
    while (true) {
        const double s = subStep(fTravel);
        steps.push_back(s);
        fTravel -= s;
        if (fTravel == 0 || steps.size() > 100) break;
    }
    return steps;
}

}  // namespace

TEST(ChainMotionRules, TravelIsCutIntoSubStepsOfAtMostNine) {
    EXPECT_EQ(cut(20), (std::vector<double>{9, 9, 2}));
    EXPECT_EQ(cut(9), (std::vector<double>{9}));
    EXPECT_EQ(cut(0), (std::vector<double>{0}));
    EXPECT_EQ(cut(0.75), (std::vector<double>{0.75}));
    // Backwards too, so that a rewinding ball never passes another.
    EXPECT_EQ(cut(-50), (std::vector<double>{-9, -9, -9, -9, -9, -5}));
    EXPECT_EQ(cut(9.3).size(), 2u);
}

TEST(ChainMotionRules, PusherSlowsDownInBandsNearTheExit) {
    struct Case {
        double p, current, expected;
    } cases[] = {
        {0.30, 1.0, 1.0},  {0.62, 1.0, 0.9},   {0.67, 1.0, 0.75}, {0.72, 1.0, 0.65},
        {0.77, 1.0, 0.5},  {0.82, 1.0, 0.4},   {0.90, 1.0, 0.25}, {1.00, 1.0, 0.25},
        // At a band edge the factor stays as it was.
        {0.65, 0.42, 0.42}, {0.70, 0.42, 0.42}, {0.85, 0.42, 0.42},
        // Back below 0.6 after a rewind the wave runs at full speed again.
        {0.55, 0.25, 1.0},
    };
    for (const Case &c : cases) EXPECT_NEAR(pusherSpeedFactor(c.p, c.current), c.expected, 1e-9) << c.p;
}

TEST(ChainMotionRules, WarningComesOnAt800AndGoesOffAt900) {
    struct Case {
        bool on;
        double m;
        int32_t change;
    } cases[] = {
        {false, 801, 0}, {false, 800, 1}, {false, 100, 1},  {true, 800, 0},
        {true, 899, 0},  {true, 900, -1}, {true, 2000, -1}, {false, 900, 0},
    };
    for (const Case &c : cases) EXPECT_EQ(warningChange(c.on, c.m), c.change) << c.on << " " << c.m;
}

TEST(ChainMotionRules, HeadPullGrowsToTheUpgradeLimit) {
    const double fLimit = headPullLimit(5);
    EXPECT_NEAR(fLimit, -0.23, 1e-12);
    EXPECT_EQ(headPullLimit(0), 0);
    double fPull = 0;
    for (int i = 0; i < 1000; i++) fPull = headPullStep(fPull, 500, 100, fLimit);
    EXPECT_NEAR(fPull, -0.23, 1e-12);
    EXPECT_NEAR(headPullStep(0, 500, 100, fLimit), -0.001, 1e-12);
    // Pulled behind its resting point, the pull starts again.
    EXPECT_EQ(headPullStep(-0.2, 100.1, 100, fLimit), 0);
    EXPECT_EQ(headPullStep(-0.001, 100, 100.5, fLimit), 0);
}

TEST(ChainMotionRules, WarningMusicUnlessTheLevelIsNearlyDone) {
    EXPECT_EQ(warningMusic(true, 0.5, 1), 2);
    EXPECT_EQ(warningMusic(true, 0.5, 2), 0);   // already playing
    EXPECT_EQ(warningMusic(false, 0.5, 2), 1);  // back to the level's music
    EXPECT_EQ(warningMusic(true, 0.8, 1), 0);   // 80% cleared: the music stays
    EXPECT_EQ(warningMusic(false, 0.9, 2), 0);
}
