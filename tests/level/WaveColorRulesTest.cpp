/*
 * Checks the colour filling of waves through its results alone: fill is run over many seeds,
 * colour counts and wave lengths, and the colours it leaves in the array are tested against rules
 * on range, run length and share of colours used. Further tests cover the smallest inputs,
 * repeatability from one seed, and limits that have to be clamped. GRandom is shared state, so
 * seeding it before a fill is what makes the draw repeatable.
 */
#include "GWaveColorRules.h"

#include "GRandom.h"

#include <gtest/gtest.h>

#include <vector>

using namespace GWaveColorRules;

namespace {

// The longest run of one colour among balls 1 to n - 1.
int32_t longestRun(const std::vector<int32_t> &c) {
    int32_t nBest = 0, nRun = 0;
    for (size_t b = 1; b < c.size(); b++) {
        // Ball 0 holds 0, which is also a real colour, so ball 1 has to start a new run: 0, 0, 0,
        // 1 gives a longest run of 2, not 3.
        nRun = (b > 1 && c[b] == c[b - 1]) ? nRun + 1 : 1;
        nBest = std::max(nBest, nRun);
    }
    return nBest;
}

}  // namespace

TEST(WaveColorRules, PropertiesHoldOverManySeeds) {
    const Tuning t;
    for (int32_t nColors = 1; nColors <= 6; nColors++) {
        for (uint32_t nSeed = 1; nSeed <= 300; nSeed++) {
            // The four lengths draw on from one seeding, so repeating a failure at 150 balls means
            // filling the shorter waves first.
            GRandom::seed(nSeed);
            for (int32_t nBalls : {2, 13, 20, 150}) {
                // No colour is -7, so a ball that fill leaves unwritten fails the range check
                // below.
                std::vector<int32_t> c(size_t(nBalls), -7);
                const int32_t nAttempts = fill(c.data(), nBalls, nColors, t);
                ASSERT_GE(nAttempts, 1);
                ASSERT_LE(nAttempts, 20);
                EXPECT_EQ(c[0], 0);
                for (int32_t b = 1; b < nBalls; b++) ASSERT_TRUE(c[size_t(b)] >= 0 && c[size_t(b)] < nColors);
                // With two colours or more no run grows past what the run limit allows.
                if (nColors > 1) {
                    EXPECT_LE(longestRun(c), 5) << nColors << " " << nSeed;
                }
                // An accepted attempt before the last uses the required share of the colours.
                const int32_t nDistinct = countDistinct(c.data(), nBalls);
                if (nAttempts < 20) {
                    // Whole-number division rounds both bounds down: with 5 colours, 250 / 100 and
                    // 495 / 100 allow 2 to 4 distinct ones.
                    EXPECT_GE(nDistinct, nColors * 50 / 100);
                    EXPECT_LE(nDistinct, nColors * 99 / 100);
                }
            }
        }
    }
}

TEST(WaveColorRules, OneColourNeverRedrawsAndTwoBallsHoldPusherAndOne) {
    GRandom::seed(7);
    std::vector<int32_t> c(20);
    fill(c.data(), 20, 1, Tuning{});
    for (int32_t b = 1; b < 20; b++) EXPECT_EQ(c[size_t(b)], 0);
    std::vector<int32_t> two(2, -5);
    fill(two.data(), 2, 4, Tuning{});
    EXPECT_EQ(two[0], 0);
    EXPECT_GE(two[1], 0);
}

TEST(WaveColorRules, SameSeedSameWaves) {
    std::vector<int32_t> a(40), b(40);
    GRandom::seed(99);
    fill(a.data(), 40, 5, Tuning{});
    GRandom::seed(99);
    fill(b.data(), 40, 5, Tuning{});
    EXPECT_EQ(a, b);
}

TEST(WaveColorRules, RecordValuesAreBroughtIntoRange) {
    const int32_t bad[5] = {-20, 400, -1, -3, 1000};
    const Tuning t = fromRecord(bad);
    EXPECT_EQ(t.nMinPercent, 0);
    EXPECT_EQ(t.nMaxPercent, 100);
    EXPECT_EQ(t.nRunLimit, 0);
    EXPECT_EQ(t.nRunGroup, 0);
    EXPECT_EQ(t.nRememberPercent, 100);
    EXPECT_EQ(clampColorCount(0), 1);
    EXPECT_EQ(clampColorCount(-3), 1);
    EXPECT_EQ(clampColorCount(9), 6);
    // Even then every ball gets a real colour.
    GRandom::seed(3);
    std::vector<int32_t> c(60);
    fill(c.data(), 60, 3, t);
    for (int32_t b = 1; b < 60; b++) EXPECT_TRUE(c[size_t(b)] >= 0 && c[size_t(b)] < 3);
}
