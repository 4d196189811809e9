#include "ChainFixture.h"
#include "GBallPath.h"

#include <gtest/gtest.h>

using namespace chaintest;

TEST(BallPath, DistanceAlongOneSubPathAndAcrossASwitch) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 1000);
    const GBall a = makeBall(*s, 0, 100), b = makeBall(*s, 0, 250);
    EXPECT_DOUBLE_EQ(GBallPath::distance(*s, a, b), 150);
    EXPECT_DOUBLE_EQ(GBallPath::distance(*s, b, a), -150);

    // Two sub-paths that no switch links cannot be compared.
    setStraightPath(*s, 1, 0, 500, 400);
    const GBall side = makeBall(*s, 0, 50, 1);
    EXPECT_EQ(GBallPath::distance(*s, a, side), 100000);
    EXPECT_EQ(GBallPath::distance(*s, side, a), 100000);

    // A side path from 200 to 600 on the main path (length 60 + 400 + 60 = 520).
    addSideSwitch(*s, 200, 600, 1);
    ASSERT_NEAR(GBallPath::length(*s, 1), 520, 1e-6);
    const double L = GBallPath::length(*s, 1);
    struct Case {
        double fMain;  // a on the main path
        double fSide;  // b on the side path
        double expected;
    } cases[] = {
        {100, 20, 200 + 20 - 100},            // before the branch, nearer to it: through the branch
        {250, 20, 200 - 20 - 250},            // past the branch, nearer to it
        {700, 500, 600 + (500 - L) - 700},    // past the re-join, nearer to it
        {450, 500, L + 600 - 500 - 450},      // before the re-join, nearer to it
    };
    for (const Case &c : cases) {
        const GBall m = makeBall(*s, 0, c.fMain, 0), sd = makeBall(*s, 0, c.fSide, 1);
        EXPECT_NEAR(GBallPath::distance(*s, m, sd), c.expected, 1e-9) << c.fMain << " " << c.fSide;
    }
    // From the side path to the main path: b - (X + Q) near the re-join, b - P1 near the branch.
    const GBall sd = makeBall(*s, 0, 500, 1);
    EXPECT_NEAR(GBallPath::distance(*s, sd, makeBall(*s, 0, 650, 0)), 650 - (600 + (500 - L)), 1e-9);
    EXPECT_NEAR(GBallPath::distance(*s, sd, makeBall(*s, 0, 150, 0)), 150 - (200 + 500), 1e-9);
}

TEST(BallPath, PlaceSlidesAnInsertedBallFromItsStart) {
    auto s = makeState();
    setStraightPath(*s, 0, 100, 300, 600, 3);
    GBall b = makeBall(*s, 1, 50);
    EXPECT_NEAR(GPoint(b.pos).x, 150, 1e-6);
    EXPECT_NEAR(GPoint(b.pos).y, 300, 1e-6);
    EXPECT_EQ(b.nLayer, 3);
    b.posBlendFrom = GPoint{150, 100};
    b.fBlend = 0.5;
    GBallPath::place(*s, b);
    EXPECT_NEAR(GPoint(b.pos).y, 200, 1e-6);
    EXPECT_FALSE(b.bAngleValid);
    const GBall end = makeBall(*s, 0, 600);
    EXPECT_NEAR(GBallPath::distanceToEnd(*s, b, 0), 550, 1e-9);
    EXPECT_NEAR(GBallPath::distanceToEnd(*s, end, 0), 0, 1e-9);
}
