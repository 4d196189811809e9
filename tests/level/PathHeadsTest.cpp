#include "ChainFixture.h"
#include "GChainMotion.h"
#include "GPathHeads.h"
#include "GPayoffRun.h"

#include <gtest/gtest.h>

using namespace chaintest;

namespace {

// A head at 16 and an exit marker at the end of a path of 1000.
struct Level : MotionRig {
    Level() : MotionRig(1000) {
        GBall &head = s->headMarker[0];
        head.nPath = 0;
        head.fDistance = 16;
        head.fLastDistance = 16;
        head.fRollPhase = 18;
        head.fBlendSpeed = 16;  // resting position
        head.fAlpha = 1;
        GBall &marker = s->exitMarker[0];
        marker.initialize();
        marker.nPath = 0;
        marker.fDistance = 1000;
        marker.fLastDistance = 0;
    }
    void move(double fTravel) {
        if (s->_nWaveCount > 0) {
            s->_wave[0].fTravel = fTravel;
            s->_wave[0].bSettled = 0;
        }
        settle();
    }
};

}  // namespace

TEST(PathHeads, TheChainPushesTheHeadAheadOfItsFrontBall) {
    Level l;
    addMovingWave(*l.s, {-1, 1, 2}, -40);
    // Balls still inside the entry do not push it.
    l.move(35);
    EXPECT_DOUBLE_EQ(l.s->headMarker[0].fDistance, 16);
    l.move(100);
    EXPECT_DOUBLE_EQ(l.s->headMarker[0].fDistance, 95 + 33);
    EXPECT_DOUBLE_EQ(l.s->headMarker[0].fLastDistance, 95 + 33);
    // Backing off leaves it where it is: without the pull-back upgrade it never slides back.
    l.move(-50);
    EXPECT_DOUBLE_EQ(l.s->headMarker[0].fDistance, 128);
}

TEST(PathHeads, WithThePullBackUpgradeAnUntouchedHeadSlidesBackToItsRest) {
    Level l;
    l.s->nUpgrade[3] = 5;
    GBall &head = l.s->headMarker[0];
    head.fDistance = 300;
    l.move(0);
    EXPECT_DOUBLE_EQ(l.fPull[0], -0.001);
    EXPECT_DOUBLE_EQ(head.fDistance, 300 - 0.001);
    for (int i = 0; i < 1000; i++) l.move(0);
    EXPECT_DOUBLE_EQ(l.fPull[0], -0.23);
    EXPECT_GE(double(head.fDistance), 16);
    for (int i = 0; i < 2000; i++) l.move(0);
    EXPECT_DOUBLE_EQ(head.fDistance, 16);
    // Only while playing.
    Level paused;
    paused.s->nUpgrade[3] = 5;
    paused.ctx.nPhase = 8;
    paused.s->headMarker[0].fDistance = 300;
    paused.move(0);
    EXPECT_EQ(double(paused.s->headMarker[0].fDistance), 300);
}

TEST(PayoffRun, TheExitMarkerRunsBackDroppingCoinsUntilItMeetsTheHead) {
    Level l;
    l.ctx.nPhase = 4;
    l.ctx.fElapsedMillis = 25;
    l.s->bWon[0] = 1;
    l.s->headMarker[0].fDistance = 500;
    GBall &marker = l.s->exitMarker[0];
    l.move(0);
    EXPECT_DOUBLE_EQ(marker.fDistance, 997);
    EXPECT_EQ(l.fx.sparkPairs, 3);  // 25 ms: three 10 ms steps
    l.ctx.fElapsedMillis = 0;
    int nSteps = 1;
    while (marker.nState == 0 && nSteps < 400) {
        l.move(0);
        nSteps++;
    }
    // 1000 - 3k comes within 33 of 500 at k = 156; a coin every 99 units from 66 on.
    EXPECT_EQ(nSteps, 156);
    EXPECT_EQ(marker.nState, 1);
    EXPECT_EQ(l.s->headMarker[0].nState, 1);
    EXPECT_EQ(l.fx.cursors, 1);
    EXPECT_EQ(l.fx.payoffs, 1);
    EXPECT_EQ(l.fx.sounds, std::vector<int32_t>{4});
    ASSERT_EQ(l.fx.catchables.size(), 5u);
    for (const auto &c : l.fx.catchables) {
        EXPECT_EQ(c.nKind, 11);
        EXPECT_EQ(c.nPlayer, 0);
    }
    EXPECT_NEAR(l.fx.catchables[0].point.x, 1000 - 66, 1e-6);
    // Both fade out and are gone.
    for (int i = 0; i < 25; i++) l.move(0);
    EXPECT_EQ(marker.nState, 2);
    EXPECT_EQ(l.s->headMarker[0].nState, 2);
}

TEST(PayoffRun, CoinsFallEvery99Units) {
    EXPECT_FALSE(GPayoffRun::dropsCoin(0));
    EXPECT_FALSE(GPayoffRun::dropsCoin(33));
    EXPECT_TRUE(GPayoffRun::dropsCoin(-66));
    EXPECT_TRUE(GPayoffRun::dropsCoin(-165));
    EXPECT_FALSE(GPayoffRun::dropsCoin(-63));
}
