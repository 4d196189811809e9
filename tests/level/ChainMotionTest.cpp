/*
 * Runs the chain's motion on a straight path 2000 long and checks distances, flags and recorded
 * effects. The tests place waves by hand, set a travel and clear the settled flag, then either
 * call single sub-steps or run whole ticks that also update speeds, match balls and collide waves.
 * Waves come from the fixture already settled, so a test that sets a travel by hand clears that
 * flag first. Positions are easy to predict because neighbours start 33 apart and the exit lies at
 * distance 2000.
 */
#include "ChainFixture.h"
#include "GChainMatching.h"
#include "GChainMotion.h"
#include "GWaveCollision.h"
#include "GWaveSpeed.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace chaintest;

namespace {

// Adds a whole tick to the rig, whose own step moves balls without updating speeds, matching or
// colliding.
struct Motion : MotionRig {
    Motion() : MotionRig(2000) {}
    // A tick's motion as the level loop runs it: the travel of every wave, in sub-steps with
    // matching and wave collisions between them. Returns the number of sub-steps.
    int tick() {
        GWaveSpeed::updateSpeeds(*s);
        int n = 0;
        // Cleared so that the loop makes at least one sub-step even if the last tick ended
        // settled. The limit of 100 stops a chain that never settles.
        s->bChainSettled = 0;
        while (!s->bChainSettled && n < 100) {
            step();
            GChainMatching::matchBalls(*s, ctx.nSlot, fx);
            GWaveCollision::collideWaves(*s, fx);
            n++;
        }
        return n;
    }
};

}  // namespace

TEST(ChainMotion, ATravelOf20TakesSubStepsOf9And9And2) {
    Motion m;
    // The count before adding is the index the new wave takes.
    const int32_t w = m.s->_nWaveCount;
    addMovingWave(*m.s, {-1, 1, 2}, 500);
    GWave &wave = m.wave(w);
    wave.fTravel = 20;
    wave.bSettled = 0;
    std::vector<double> moves;
    double fLast = wave.ball[0].fDistance;
    // Measures the rear ball after each sub-step. The limit of 10 ends the loop if the wave fails
    // to settle.
    for (bool bSettled = false; !bSettled && moves.size() < 10;) {
        bSettled = m.step();
        moves.push_back(wave.ball[0].fDistance - fLast);
        fLast = wave.ball[0].fDistance;
    }
    EXPECT_EQ(moves, (std::vector<double>{9, 9, 2}));
    EXPECT_TRUE(wave.bSettled);
    // The balls stay 33 apart.
    EXPECT_DOUBLE_EQ(wave.ball[2].fDistance - wave.ball[1].fDistance, 33);
    EXPECT_DOUBLE_EQ(wave.ball[1].fDistance - wave.ball[0].fDistance, 33);

    // Backwards the front ball leads, also in steps of at most 9.
    wave.fTravel = -50;
    wave.bSettled = 0;
    int nSteps = 0;
    while (!m.step()) nSteps++;
    // The loop does not count the sub-step that returns true, hence the added 1: five steps of 9
    // and one of 5 make 50.
    EXPECT_EQ(nSteps + 1, 6);
    // The front ball began at 500 and had already gone forward 20. The rear ball is two spacings,
    // 66, behind it.
    EXPECT_DOUBLE_EQ(wave.ball[2].fDistance, 520 - 50);
    EXPECT_DOUBLE_EQ(wave.ball[0].fDistance, 520 - 50 - 66);
}

TEST(ChainMotion, ATravelThatIsNotANumberSettlesAtOnce) {
    // Such a travel can't be used up by subtracting steps, so the first sub-step has to settle the
    // wave and leave the front ball at 500.
    for (double fTravel : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        Motion m;
        addMovingWave(*m.s, {-1, 1, 2}, 500);
        m.wave(0).fTravel = fTravel;
        m.wave(0).bSettled = 0;
        EXPECT_TRUE(m.step());
        EXPECT_DOUBLE_EQ(m.wave(0).ball[2].fDistance, 500);
    }
}

TEST(ChainMotion, BallsInsideTheEntryOrPastTheExitAreOffThePath) {
    Motion m;
    // Puts the balls at 19, 52 and 85, with the rear one just short of 20, where the path begins
    // to count. Layer 32767 and range 0 mark a ball off the path; otherwise the range is the
    // distance left to the exit.
    addMovingWave(*m.s, {-1, 1, 2}, 19 + 66);
    m.wave(0).bSettled = 0;
    m.step();
    EXPECT_EQ(m.wave(0).ball[0].nLayer, 32767);  // at 19
    EXPECT_EQ(double(m.wave(0).ball[0].fRange), 0);
    EXPECT_EQ(m.wave(0).ball[1].nLayer, 0);  // at 52
    EXPECT_NEAR(m.wave(0).ball[1].fRange, 2000 - 52, 1e-6);
    EXPECT_FALSE(m.s->bHeadFree[0]);
    m.wave(0).ball[0].fDistance = 20;
    m.wave(0).bSettled = 0;
    m.step();
    EXPECT_EQ(m.wave(0).ball[0].nLayer, 0);
}

// Tries the four pairs of slot and phase; slot 1 in phase 3 alone starts the rush. The front ball
// stands at the exit and travels 1 further. The second wave, far back at 500, shows that the rush
// reaches the other waves too: its speed jumps from 0.75 to 128 and its time bonus is dropped.
TEST(ChainMotion, ABallAtTheExitStartsTheGameOverRushInThePlayersGameOnly) {
    for (int32_t nSlot : {0, 1}) {
        for (int32_t nPhase : {3, 4}) {
            Motion m;
            m.ctx.nSlot = nSlot;
            m.ctx.nPhase = nPhase;
            addMovingWave(*m.s, {-1, 1, 2}, 2000);
            addMovingWave(*m.s, {-1, 3}, 500);
            m.wave(0).fTravel = 1;
            m.wave(0).bSettled = 0;
            m.wave(1).bTimeBonus = 1;
            m.step();
            const bool bRush = nSlot == 1 && nPhase == 3;
            EXPECT_EQ(bool(m.s->bGameOverStarted[0]), bRush) << nSlot << " " << nPhase;
            EXPECT_EQ(bool(m.s->_bChainAtExit), bRush);
            EXPECT_EQ(m.fx.rushes, bRush ? 1 : 0);
            EXPECT_EQ(double(m.wave(1).fSpeed), bRush ? 128 : 0.75);
            EXPECT_EQ(bool(m.wave(1).bTimeBonus), !bRush);
        }
    }
}

// The two thresholds keep the warning from flickering: it comes on at 799.5 from the exit, is
// still on at 899.5 and goes off at 900.5. With slot 0 the same moves raise no warning.
TEST(ChainMotion, TheWarningComesOnAt800AndGoesOffAt900) {
    for (int32_t nSlot : {1, 0}) {
        Motion m;
        m.ctx.nSlot = nSlot;
        addMovingWave(*m.s, {-1, 1, 2}, 1150);
        GWave &wave = m.wave(0);
        auto moveTo = [&](double fFront) {
            // Travel is relative, so it is worked out from where the front ball stands now.
            wave.fTravel = fFront - wave.ball[2].fDistance;
            wave.bSettled = 0;
            m.settle();
        };
        // Half a unit either side of the thresholds (the path's length is a sum of floats).
        moveTo(1199.5);  // 800.5 from the exit
        EXPECT_FALSE(m.s->bWarning[0]);
        moveTo(1200.5);  // 799.5
        EXPECT_EQ(bool(m.s->bWarning[0]), nSlot == 1);
        moveTo(1100.5);  // 899.5
        EXPECT_EQ(bool(m.s->bWarning[0]), nSlot == 1);
        moveTo(1099.5);  // 900.5
        EXPECT_FALSE(m.s->bWarning[0]);
        EXPECT_EQ(m.fx.warnings, nSlot == 1 ? (std::vector<bool>{true, false}) : std::vector<bool>{});
        if (nSlot == 1) {
            // Danger is the distance left divided by 800, here about 1.126.
            EXPECT_NEAR(m.s->fDanger[0], 900.5 / 800, 1e-9);
        }
    }
}

TEST(ChainMotion, APusherDrivenWaveSlowsDownNearTheExit) {
    Motion m;
    addMovingWave(*m.s, {-1, 1, 2}, 0.62 * 2000);
    m.wave(0).bSettled = 0;
    m.step();
    EXPECT_NEAR(m.wave(0).fSpeedFactor, 0.9, 1e-9);
    // Goes from 1240 to 1800 in many sub-steps, which take the wave through the bands between 0.9
    // and 0.25.
    m.wave(0).fTravel = 0.9 * 2000 - 0.62 * 2000;
    m.wave(0).bSettled = 0;
    m.settle();
    EXPECT_EQ(double(m.wave(0).fSpeedFactor), 0.25);
    // A wave without a pusher keeps its factor.
    Motion n;
    addMovingWave(*n.s, {1, 2}, 0.9 * 2000);
    n.wave(0).bSettled = 0;
    n.step();
    EXPECT_EQ(double(n.wave(0).fSpeedFactor), 1.0);
}

TEST(ChainMotion, AnInsertedBallGrowsForThirteenTicksAndEndsTheCombo) {
    Motion m;
    addMovingWave(*m.s, {-1, 1, 2, 3}, 600);
    GBall &shot = m.wave(0).ball[2];
    shot.nKind = 3;
    // Falling by 0.075 a tick, 0.925 needs 12.33 ticks, so it reaches zero on the 13th. The shot
    // lies between colours 1 and 3 and completes no run, which is what ends the combo.
    shot.fBlend = 0.925;
    shot.fBlendSpeed = 0.075;
    shot.nReserved = 0;
    shot.bFlag8 = 1;
    m.s->nCombo[0] = 2;
    m.s->nComboBalls[0] = 6;
    // The ball in front of it keeps closer while it grows.
    m.wave(0).bSettled = 0;
    m.step();
    EXPECT_NEAR(m.wave(0).ball[3].fDistance - shot.fDistance, 33 * (1 - 0.925), 1e-9);
    m.wave(0).bSettled = 0;
    m.step();
    EXPECT_NEAR(m.wave(0).ball[3].fDistance - shot.fDistance, 33 * (1 - 0.85), 1e-9);
    // The two steps above and these ten ticks make twelve, leaving a blend of about 0.025.
    for (int i = 2; i < 12; i++) m.tick();
    EXPECT_EQ(shot.nKind, 3);
    EXPECT_EQ(m.s->nCombo[0], 2);
    m.tick();
    EXPECT_EQ(double(shot.fBlend), 0);
    EXPECT_EQ(shot.nKind, 0);
    EXPECT_EQ(shot.nReserved, -1);
    EXPECT_FALSE(shot.bFlag8);
    EXPECT_EQ(m.s->nCombo[0], 0);
    EXPECT_EQ(m.s->nComboBalls[0], 0);
}

TEST(ChainMotion, AnExplodingBallBurnsOutIn48Ticks) {
    Motion m;
    addMovingWave(*m.s, {-1, 1, 2}, 600);
    m.wave(0).nState = 4;
    GBall &ball = m.wave(0).ball[1];
    ball.nState = 1;
    // The burn counter rises by 0.5 a tick: 23.5 after 47 ticks, when the ball is already
    // transparent, and 24 on the 48th, which ends the explosion.
    for (int i = 0; i < 47; i++) m.tick();
    EXPECT_EQ(ball.nState, 1);
    EXPECT_DOUBLE_EQ(ball.fReserved, 23.5);
    EXPECT_EQ(double(ball.fAlpha), 0);
    m.tick();
    EXPECT_EQ(ball.nState, 2);
    EXPECT_EQ(double(ball.fReserved), 24);
}

TEST(ChainMotion, AGapWhoseEndsMatchClosesAndTheWavesJoin) {
    Motion m;
    addMovingWave(*m.s, {-1, 1, 2}, 500);
    // The rear ball of this wave is at 634, which leaves 134 between the two balls of colour 2.
    // With the first wave held still, the gap closes by the second one coming back.
    addMovingWave(*m.s, {2, 3, 0}, 700);
    m.wave(0).fSpeed = 0;  // the pusher holds still
    m.wave(0).fAccel = 0;
    int nTicks = 0;
    while (m.s->_nWaveCount == 2 && nTicks < 2000) {
        m.tick();
        nTicks++;
    }
    ASSERT_EQ(m.s->_nWaveCount, 1);
    EXPECT_EQ(colorsOf(m.wave(0)), (std::vector<int32_t>{-1, 1, 2, 2, 3, 0}));
    // The pulled-back ball met its colour: the join alone explodes nothing (a run of two).
    EXPECT_TRUE(m.s->bChainAlive[0]);
}
