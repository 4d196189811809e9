/*
 * Checks the random generator's repeatability and ranges. Its state is shared through static
 * calls, so each test seeds it before drawing.
 */
#include "GRandom.h"

#include <gtest/gtest.h>

#include <vector>

TEST(RandomTest, SameSeedSameSequenceAndStateRestores) {
    GRandom::seed(1234);
    std::vector<int32_t> first;
    for (int i = 0; i < 100; i++) first.push_back(GRandom::next());
    GRandom::seed(1234);
    for (int i = 0; i < 100; i++) EXPECT_EQ(first[i], GRandom::next());

    uint64_t nSaved = GRandom::getState();
    int32_t nA = GRandom::next();
    GRandom::setState(nSaved);
    EXPECT_EQ(nA, GRandom::next());
}

TEST(RandomTest, RangesHold) {
    GRandom::seed(7);
    int nHist[6] = {};
    for (int i = 0; i < 60000; i++) {
        int32_t v = GRandom::next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, GRandom::kMax);
        int32_t b = GRandom::below(6);
        ASSERT_GE(b, 0);
        ASSERT_LT(b, 6);
        nHist[b]++;
        double u = GRandom::unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    // Six equally likely values over 60000 draws give 10000 each, with a standard deviation near
    // 91, so 600 leaves ample room.
    for (int n : nHist) EXPECT_NEAR(n, 10000, 600);
    EXPECT_EQ(0, GRandom::below(0));
    EXPECT_EQ(0, GRandom::below(-3));
}
