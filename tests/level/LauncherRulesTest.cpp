// The launcher's place on its path, its angle, ball points and the magnet.

#include "GLauncherRules.h"

#include <gtest/gtest.h>

using namespace GLauncherRules;

TEST(LauncherRules, PointerMapsOntoThePathAndMirrors) {
    struct Case {
        double x;
        bool bMirrored;
        double fDistance;
    } cases[] = {
        {0, false, 0}, {800, false, 600}, {400, false, 300}, {-50, false, 0}, {900, false, 600},
        {0, true, 600}, {800, true, 0},   {200, true, 450},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(launcherDistance(c.x, 600, c.bMirrored), c.fDistance) << c.x << " " << c.bMirrored;
}

TEST(LauncherRules, AngleFromTheTangent) {
    // Path files give tangents that point backwards: a path running left to right has (-1, 0),
    // and the launcher then stands upright at 0 degrees.
    EXPECT_NEAR(launcherAngle({-1, 0}, false), 0, 1e-9);
    EXPECT_NEAR(launcherAngle({1, 0}, false), 180, 1e-9);
    EXPECT_NEAR(launcherAngle({0, -1}, false), 270, 1e-9);
    EXPECT_NEAR(launcherAngle({0, 1}, false), 90, 1e-9);
    // A mirrored level turns the tangent round.
    EXPECT_NEAR(launcherAngle({1, 0}, true), 0, 1e-9);
    for (double tx : {-1.0, -0.3, 0.0, 0.5})
        for (double ty : {-1.0, 0.2, 1.0}) {
            double a = launcherAngle({tx, ty}, false);
            EXPECT_GE(a, 0);
            EXPECT_LT(a, 360);
        }
}

TEST(LauncherRules, BallPointsTurnWithTheLauncher) {
    const GPoint picture{100, 500};
    GPoint loaded = loadedBallPoint(picture, 0, 0);
    EXPECT_DOUBLE_EQ(loaded.x, 197.5);
    EXPECT_DOUBLE_EQ(loaded.y, 518);
    GPoint next = nextBallPoint(picture, 0, 0);
    EXPECT_DOUBLE_EQ(next.y, 546);
    // Halfway through a swap both balls sit at the same place; at the end they have traded.
    EXPECT_DOUBLE_EQ(loadedBallPoint(picture, 0, 0.5).y, nextBallPoint(picture, 0, 0.5).y);
    EXPECT_DOUBLE_EQ(loadedBallPoint(picture, 0, 1).y, 546);
    // Turned by 90 degrees the ball lies on the other side of the pivot (195, 500).
    GPoint turned = loadedBallPoint(picture, 90, 0);
    EXPECT_NEAR(turned.x, 195 + 18, 1e-9);
    EXPECT_NEAR(turned.y, 500 - 2.5, 1e-9);
}

TEST(LauncherRules, CatchRectangle) {
    GRectangle rect = catchRectangle({100, 500}, 0);
    EXPECT_DOUBLE_EQ(rect.x1, 115);
    EXPECT_DOUBLE_EQ(rect.y1, 525);
    EXPECT_DOUBLE_EQ(rect.x2, 275);
    EXPECT_DOUBLE_EQ(rect.y2, 559);
    GRectangle turned = catchRectangle({100, 500}, 90);
    EXPECT_NEAR(turned.x2 - turned.x1, 34, 1e-9);
    EXPECT_NEAR(turned.y2 - turned.y1, 160, 1e-9);
}

TEST(LauncherRules, MagnetReachGrowsWithItsLevel) {
    const GRectangle rect{0, 500, 160, 534}; // centre (80, 517)
    struct Case {
        int32_t nLevel;
        double fSide;
        bool bPulled;
    } cases[] = {
        {0, 120, false}, {1, 120, true}, {1, 160, false}, {2, 160, true}, {2, 282, true}, {2, 283, false}, {4, 500, true},
    };
    for (const Case &c : cases) {
        GMagnetItem item;
        item.pos = {80 + c.fSide, 400};
        item.fSpeedY = 1;
        applyMagnet(item, rect, c.nLevel);
        EXPECT_EQ(item.bHeld, c.bPulled) << c.nLevel << " " << c.fSide;
        if (c.bPulled) {
            EXPECT_LT(item.fPull, 0) << "an item right of the launcher is drawn left";
        }
    }
}

TEST(LauncherRules, MagnetPullAndSteering) {
    const GRectangle rect{0, 500, 160, 534};
    GMagnetItem left;
    left.pos = {80 - 120, 400};
    left.fSpeedY = 1;
    applyMagnet(left, rect, 1);
    EXPECT_DOUBLE_EQ(left.fPull, 0.2552 * 0.33 * 0.5); // dx 120: half strength
    // An item that already moves sideways is steered to arrive above the launcher.
    GMagnetItem moving = left;
    moving.fSpeedX = 2;
    applyMagnet(moving, rect, 1);
    EXPECT_DOUBLE_EQ(moving.fSpeedY, 117 * 2 / 120.0);
    // Above the launcher it is not held but falls faster.
    GMagnetItem above;
    above.pos = {90, 400};
    above.fSpeedY = 1;
    applyMagnet(above, rect, 3);
    EXPECT_FALSE(above.bHeld);
    EXPECT_TRUE(above.bPulled);
    EXPECT_DOUBLE_EQ(above.fPull, 0);
    EXPECT_DOUBLE_EQ(above.fSpeedY, 1 + 0.05 * 0.66);
    // A rising item or one too far up is left alone.
    GMagnetItem rising = left;
    rising.fSpeedY = -1;
    applyMagnet(rising, rect, 4);
    EXPECT_FALSE(rising.bHeld);
    GMagnetItem high = left;
    high.pos.y = 517 - 300;
    applyMagnet(high, rect, 4);
    EXPECT_FALSE(high.bPulled);
}
