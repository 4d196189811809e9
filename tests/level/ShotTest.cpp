// A flying shot against the chain on a straight path: where it goes in, what makes it vanish,
// and what a soul does.

#include "GShotRules.h"
#include "LauncherFixture.h"

#include <gtest/gtest.h>

using leveltest::LauncherFixture;

namespace {

class Shot : public LauncherFixture {};

} // namespace

TEST_F(Shot, HitsTheChainAtTheRightPlace) {
    // Balls at 200, 233, 266, 299, 332 along the path (x 300 to 432 at y 300).
    const int32_t w = addWave({0, 1, 2, 3, 0}, 332);
    const int32_t nInPlay = s().nInPlay;
    // Flying straight up, 7 past ball 1 and 10 below the path: it goes in just ahead of ball 1.
    flyShot(2, GPoint{pathPoint(233).x + 7, 310}, 0, -10);
    _level->collideBalls(0, 0);
    const GWave &wave = s()._wave[w];
    ASSERT_EQ(wave.nBalls, 6);
    EXPECT_EQ(chaintest::colorsOf(wave), (std::vector<int32_t>{0, 1, 2, 2, 3, 0}));
    const GBall &ball = wave.ball[2];
    EXPECT_EQ(ball.nKind, 3);
    EXPECT_EQ(ball.nReserved, 0) << "the shooter";
    EXPECT_DOUBLE_EQ(double(ball.fDistance), 266);
    EXPECT_DOUBLE_EQ(double(ball.fBlend), 0.925);
    EXPECT_DOUBLE_EQ(double(ball.fBlendSpeed), 0.075);
    EXPECT_NEAR(GPoint(ball.posBlendFrom).x, pathPoint(233).x + 7, 1e-9);
    EXPECT_TRUE(launcher().bShotDone[0]);
    EXPECT_DOUBLE_EQ(double(launcher().fShotFade[0]), 0);
    EXPECT_EQ(s().nInPlay, nInPlay + 1) << "launcher 0's shot moves into the chain's count";
}

TEST_F(Shot, GoesBehindABallItMeetsFromBehind) {
    const int32_t w = addWave({0, 1, 2, 3, 0}, 332);
    flyShot(3, GPoint{pathPoint(266).x - 9, 305}, 0, -10);
    _level->collideBalls(0, 0);
    EXPECT_EQ(chaintest::colorsOf(s()._wave[w]), (std::vector<int32_t>{0, 1, 3, 2, 3, 0}));
}

TEST_F(Shot, MissesWhatItDoesNotReach) {
    const int32_t w = addWave({0, 1, 2}, 266);
    flyShot(2, GPoint{pathPoint(233).x, 360}, 0, -10);
    _level->collideBalls(0, 0);
    EXPECT_EQ(s()._wave[w].nBalls, 3);
    EXPECT_FALSE(launcher().bShotDone[0]);
    // Far beyond the wave's front the wave's end is not tried either.
    flyShot(2, GPoint{pathPoint(266 + 60).x, 300}, 0, -10);
    _level->collideBalls(0, 0);
    EXPECT_EQ(s()._wave[w].nBalls, 3);
    // Just ahead of the front ball the end is tried more widely.
    flyShot(2, GPoint{pathPoint(266 + 30).x, 300}, 0, -10);
    _level->collideBalls(0, 0);
    EXPECT_EQ(s()._wave[w].nBalls, 4);
}

TEST_F(Shot, TunnelHidesTheBallsUnderIt) {
    const int32_t w = addWave({0, 1, 2}, 266);
    for (int32_t i = 0; i < 3; i++)
        s()._wave[w].ball[i].nLayer = 1;
    GOverlay &tunnel = s().overlay[0];
    tunnel.nType = 2;
    tunnel.nLayer = 1;
    tunnel.rcCollision = GRectangle{250, 250, 450, 350};
    s().nOverlays = 1;
    flyShot(2, GPoint{pathPoint(233).x, 305}, 0, -10);
    const int32_t nInPlay = s().nInPlay;
    _level->collideBalls(0, 0);
    EXPECT_EQ(s()._wave[w].nBalls, 3) << "a shot under a tunnel of layer 1 cannot hit balls of layer 1";
    EXPECT_TRUE(launcher().bShotDone[0]) << "a hidden shot that hits nothing vanishes";
    EXPECT_EQ(s().nInPlay, nInPlay - 1);
    // Balls of layer 0 pass over the tunnel and can be hit.
    for (int32_t i = 0; i < 3; i++)
        s()._wave[w].ball[i].nLayer = 0;
    flyShot(2, GPoint{pathPoint(233).x, 305}, 0, -10);
    _level->collideBalls(0, 0);
    EXPECT_EQ(s()._wave[w].nBalls, 4);
}

TEST_F(Shot, VanishesIntoAnEntry) {
    addWave({0, 1, 2}, 266);
    GArea &area = s().areas[0];
    area.bValid = 1;
    area.entryRect = GRectangle{0, 0, 50, 50};
    area.exitRect = GRectangle{750, 0, 800, 50};
    area.fEntryX = area.fEntryY = -500;
    flyShot(2, GPoint{40, 55}, 0, -10);
    _level->collideBalls(0, 0);
    EXPECT_TRUE(launcher().bShotDone[0]);
    flyShot(2, GPoint{700, 55}, 0, -10);
    _level->collideBalls(0, 0);
    EXPECT_FALSE(launcher().bShotDone[0]);
}

TEST_F(Shot, SoulDestroysWhatItTouchesAndScoresNothing) {
    const int32_t w = addWave({-1, 1, 2}, 266);
    flyShot(7, GPoint{pathPoint(266).x, 302}, 0, 0);
    launcher().fShotAngle[0] = 270;
    _level->collideBalls(0, 0);
    EXPECT_EQ(s()._wave[w].ball[2].nState, 1) << "the ball it touched explodes";
    EXPECT_EQ(s()._wave[w].ball[1].nState, 0);
    EXPECT_EQ(s().nScore[0], 0);
    EXPECT_FALSE(launcher().bShotDone[0]) << "the soul flies on";
    EXPECT_DOUBLE_EQ(double(launcher().fShotAngle[0]), 270) << "a soul without a body shape keeps its angle";
    // A pusher is not destroyed.
    flyShot(7, GPoint{pathPoint(200).x, 302}, 0, 0);
    launcher().fShotAngle[0] = 270;
    _level->collideBalls(0, 0);
    EXPECT_EQ(s()._wave[w].ball[0].nState, 0);
}
