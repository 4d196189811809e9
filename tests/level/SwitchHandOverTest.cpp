/*
 * Checks which path a ball is on, and at what distance, after it meets a switch between main path
 * 0 and side path 1. Each test lays the main path first, then adds a switch that leaves it at 200
 * and rejoins at 600. Waves reach the entry check through advance, while the exit checks get
 * single balls.
 */
#include "ChainFixture.h"
#include "GBallPath.h"
#include "GSwitchHandOver.h"

#include <gtest/gtest.h>

using namespace chaintest;

namespace {

// Every ball of the wave moves on by d on its own sub-path, then is checked at the switches.
void advance(GState &s, int32_t w, double d) {
    GWave &wave = s._wave[w];
    // The front ball has the highest index, so counting down lets it choose its path before the
    // balls behind it are checked.
    for (int32_t i = wave.nBalls - 1; i >= 0; i--) {
        GBall &b = wave.ball[i];
        b.fPrevDistance = b.fDistance;
        b.fDistance = b.fDistance + d;
        GSwitchHandOver::checkEntry(s, b, w);
    }
}

}  // namespace

TEST(SwitchHandOver, TheFrontBallDecidesAndTheTrainFollows) {
    for (int32_t nKind : {1, 2}) {
        auto s = makeState();
        setStraightPath(*s, 0, 0, 300, 1000);
        addSideSwitch(*s, 200, 600, nKind);
        const int32_t w = addMovingWave(*s, {-1, 1, 2}, 195);
        advance(*s, w, 10);
        const GWave &wave = s->_wave[w];
        EXPECT_EQ(wave.ball[2].nPath, nKind == 2 ? 1 : 0);
        if (nKind == 2) {
            EXPECT_DOUBLE_EQ(wave.ball[2].fDistance, 5);
        }
        // The switch turns over, but the ball behind follows the front ball.
        s->_switch[0].nKind = nKind == 2 ? 1 : 2;
        // With balls 33 apart, ball 1 goes from 172 to 212 and crosses 200, while ball 0 only
        // reaches 179.
        advance(*s, w, 40);
        EXPECT_EQ(wave.ball[1].nPath, nKind == 2 ? 1 : 0) << nKind;
        EXPECT_EQ(wave.ball[0].nPath, 0);
    }
}

TEST(SwitchHandOver, BallsLeaveTheSidePathAtEitherEndAndBackOntoIt) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 1000);
    addSideSwitch(*s, 200, 600, 1);
    const double L = GBallPath::length(*s, 1);

    GBall past = makeBall(*s, 1, L + 5, 1);
    past.fLastDistance = 40;
    past.fRollPhase = 10;
    GSwitchHandOver::checkExit(*s, past);
    EXPECT_EQ(past.nPath, 0);
    EXPECT_DOUBLE_EQ(past.fDistance, 605);
    EXPECT_DOUBLE_EQ(past.fLastDistance, 605);
    // Roll phase plus last distance stays 50 across the jump: 10 + 40 before, -555 + 605 after.
    EXPECT_DOUBLE_EQ(past.fRollPhase, 10 + 40 - 605);

    GBall backed = makeBall(*s, 1, -3, 1);
    GSwitchHandOver::checkExit(*s, backed);
    EXPECT_EQ(backed.nPath, 0);
    EXPECT_DOUBLE_EQ(backed.fDistance, 197);

    // Backing up before the re-join point while the pusher is still on the side path.
    GBall before = makeBall(*s, 1, 590, 0);
    // 590 is 10 short of the re-join point, hence L - 10; the last argument is the pusher's path,
    // -1 for none.
    GSwitchHandOver::checkExitReEntry(*s, before, 1);
    EXPECT_EQ(before.nPath, 1);
    EXPECT_DOUBLE_EQ(before.fDistance, L - 10);
    GBall after = makeBall(*s, 1, 610, 0);
    GSwitchHandOver::checkExitReEntry(*s, after, 1);
    EXPECT_EQ(after.nPath, 0);
    GBall noPusher = makeBall(*s, 1, 590, 0);
    GSwitchHandOver::checkExitReEntry(*s, noPusher, -1);
    EXPECT_EQ(noPusher.nPath, 0);
}

TEST(SwitchHandOver, ASwitchWhosePointsWereNotFoundHandsNothingOver) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 1000);
    addSideSwitch(*s, 200, 600, 2);
    s->_switch[0].fEntry = -1;
    s->_switch[0].fExit = -1;
    // The front ball goes from -1.5 to -0.5, across the -1 that marks a point not found, which
    // must not count as an entry.
    const int32_t w = addMovingWave(*s, {-1, 1}, -1.5);
    advance(*s, w, 1);
    EXPECT_EQ(s->_wave[w].ball[1].nPath, 0);
    EXPECT_DOUBLE_EQ(s->_wave[w].ball[1].fDistance, -0.5);
    GBall side = makeBall(*s, 1, GBallPath::length(*s, 1) + 2, 1);
    GSwitchHandOver::checkExit(*s, side);
    EXPECT_EQ(side.nPath, 1);
}
