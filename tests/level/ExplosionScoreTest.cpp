/*
 * Feeds plain counters to the scoring functions and compares the points, reward text and chain
 * factor with values worked out by hand, without building a level.
 */
#include "GExplosionScore.h"

#include <gtest/gtest.h>

using namespace GExplosionScore;

TEST(ExplosionScore, PointsAndTextTable) {
    // A combo adds 100 points for each step past the second, so 20 gives 1800, and a chain text
    // shows one less than the chain.
    struct Case {
        int32_t n, chain, combo;
        bool special;
        int32_t points;
        uint32_t text;
        int32_t value;
    } cases[] = {
        {3, 1, 1, false, 300, 0, -1},
        {3, 2, 1, false, 600, kTextChain, 1},
        {3, 1, 3, false, 400, kTextCombo, 3},
        {3, 1, 1, true, 5300, kTextSkill, -1},
        {4, 3, 4, true, 100 * 4 * 3 + 200 + 5000, kTextChain, 2},  // the chain text wins
        {3, 1, 2, false, 300, 0, -1},
        {5, 1, 20, false, 500 + 1800, kTextCombo, 20},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(points(c.n, c.chain, c.combo, c.special), c.points) << c.n << " " << c.chain << " " << c.combo;
        const Text t = rewardText(c.chain, c.combo, c.special);
        EXPECT_EQ(t.nMessage, c.text);
        EXPECT_EQ(t.nValue, c.value);
    }
}

TEST(ExplosionScore, ChainFactorGrowsByAQuarter) {
    EXPECT_EQ(chainFactor(0), 1.0);
    EXPECT_EQ(chainFactor(1), 1.0);
    EXPECT_EQ(chainFactor(2), 1.25);
    EXPECT_EQ(chainFactor(5), 2.0);
}

TEST(ExplosionScore, TamperedCountersNeverOverflow) {
    // The exact product does not fit in 32 bits, so the result must stop at INT32_MAX instead of
    // wrapping.
    EXPECT_EQ(points(150, INT32_MAX, INT32_MAX, true), INT32_MAX);
    EXPECT_GE(points(3, -5, 0, false), 0);
}
