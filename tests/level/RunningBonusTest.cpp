// What bonuses leave running: the slots' timers and scanner sweeps and what their end gives back,
// the impact rings' growth, particles and victims, and a hammer's split.

#include "LauncherFixture.h"
#include "PuzzleTestKit.h"

#include "GBonusRules.h"
#include "GParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

using namespace puzzletest;

namespace {

// Writes a running bonus straight into the record. nGroup is the slot's index, not the bonus kind.
// Kinds 3 and 4 begin a sweep at 0; for the others -10000 stands for no sweep, as in newState.
void startBonus(GState &state, int32_t nGroup, int32_t nKind, int32_t nLauncher, double fTimer) {
    GBonusSlot &slot = state.bonus[nGroup];
    slot.nKind = nKind;
    slot.nLauncher = nLauncher;
    slot.fTimer = fTimer;
    slot.fSweep = nKind == 3 || nKind == 4 ? 0 : -10000;
}

// Starts a ring by hand at radius 0 and speed 7. With the particle timer at 0, the first time that
// passes makes a particle ring due. The shot number 21 differs from the idle -1, so a test can see
// whether it is kept or cleared.
void detonate(GLauncher &launcher, int32_t nImpact, const GPoint &centre) {
    launcher.bDetonated[nImpact] = 1;
    launcher.impactPos[nImpact] = centre;
    launcher.fImpactRadius[nImpact] = 0;
    launcher.fImpactSpeed[nImpact] = 7.0;
    launcher.fImpactTimer[nImpact] = 0;
    launcher.nImpactShot[nImpact] = 21;
}

// The slot's timer is 0 from the start and yet it lasts 143 calls, so a scanner ends by its sweep
// and not by time. 572 after 143 calls makes 4 a call; the next gives 576, past the end at 575,
// and frees the slot.
TEST(RunningBonuses, AScannerSweepsDownToTheLauncherBar) {
    auto state = newState();
    startBonus(*state, 1, 4, 0, 0);
    const double fEnd = GBonusRules::scannerEnd(100);
    EXPECT_EQ(fEnd, 575);
    for (int32_t i = 0; i < 143; i++)
        GBonusRules::moveSlots(*state, 10, fEnd);
    EXPECT_EQ(state->bonus[1].nKind, 4);
    EXPECT_EQ(double(state->bonus[1].fSweep), 572);
    GBonusRules::moveSlots(*state, 10, fEnd);
    EXPECT_EQ(state->bonus[1].nKind, -1) << "the sweep reached 576";
    EXPECT_EQ(double(state->bonus[1].fSweep), -10000);
    EXPECT_EQ(state->bonus[1].nLauncher, -1);
}

TEST(RunningBonuses, TimersRunOutAndUntimedBonusesEndOnTheNextTick) {
    auto state = newState();
    startBonus(*state, 0, 1, 0, 5000);
    startBonus(*state, 4, 6, 0, 0);
    state->_nWaveCount = 2;
    for (GWave &wave : state->_wave)
        wave.bTimeBonus = wave.bBacking = 1;
    // No time passes here, so group 4 ends because its timer is already 0, while group 0 still has
    // 5000. The next call leaves 5000 - 4990 = 10, and the last brings it to exactly 0, which is
    // enough to end it.
    GBonusRules::moveSlots(*state, 0, 575);
    EXPECT_EQ(state->bonus[4].nKind, -1) << "the power ball's slot is free at once";
    EXPECT_EQ(state->_wave[0].bTimeBonus, 1) << "only group 0 holds the waves";
    GBonusRules::moveSlots(*state, 4990, 575);
    EXPECT_EQ(state->bonus[0].nKind, 1);
    EXPECT_DOUBLE_EQ(double(state->bonus[0].fTimer), 10);
    GBonusRules::moveSlots(*state, 10, 575);
    EXPECT_EQ(state->bonus[0].nKind, -1);
    EXPECT_EQ(state->_wave[1].bTimeBonus, 0);
    EXPECT_EQ(state->_wave[1].bBacking, 0);
}

TEST(RunningBonuses, OnlyTheSpeedShotsOwnEndSlowsTheLauncherAgain) {
    auto state = newState();
    state->nUpgrade[1] = 2;
    GLauncher &launcher = state->launcher[0];
    launcher.fShotSpeed = GBonusRules::shotSpeed(*state, true);
    EXPECT_EQ(double(launcher.fShotSpeed), 15);
    startBonus(*state, 2, 5, 0, 10000);
    startBonus(*state, 4, 6, 0, 0);
    // The rewind's 20 run out on the second call, while 10 + 10 + 9980 uses up exactly the speed
    // shot's 10000. The three slots share launcher 0, so an end that reset the speed whatever its
    // kind would show 11 too early.
    startBonus(*state, 0, 2, 0, 20);
    GBonusRules::moveSlots(*state, 10, 575);
    GBonusRules::moveSlots(*state, 10, 575);
    EXPECT_EQ(state->bonus[4].nKind, -1);
    EXPECT_EQ(state->bonus[0].nKind, -1);
    EXPECT_EQ(double(launcher.fShotSpeed), 15) << "a power ball and a rewind ending leave the speed shot running";
    GBonusRules::moveSlots(*state, 9980, 575);
    EXPECT_EQ(state->bonus[2].nKind, -1);
    EXPECT_EQ(double(launcher.fShotSpeed), 11) << "2 x 2 + 7";
}

// With a launcher of -1, launcher[-1] would begin at 1420 - 1100 = 320, inside the header, so a
// stray write shows in the compared bytes. Kinds -7 and 14 have 90 of their 100 left after the
// call, yet their slots are freed.
TEST(RunningBonuses, SlotsWithoutALauncherOrOfNoKindWriteNothingElse) {
    auto state = newState();
    startBonus(*state, 2, 5, -1, 0);
    startBonus(*state, 3, -7, 0, 100);
    startBonus(*state, 5, 14, 1, 100);
    std::vector<uint8_t> header(1420);
    memcpy(header.data(), state.get(), header.size());
    const double fSpeed[2] = {state->launcher[0].fShotSpeed, state->launcher[1].fShotSpeed};
    GBonusRules::moveSlots(*state, 10, 575);
    EXPECT_EQ(memcmp(header.data(), state.get(), header.size()), 0) << "nothing before the first launcher";
    EXPECT_EQ(double(state->launcher[0].fShotSpeed), fSpeed[0]);
    EXPECT_EQ(double(state->launcher[1].fShotSpeed), fSpeed[1]);
    for (int32_t g : {2, 3, 5})
        EXPECT_EQ(state->bonus[g].nKind, -1) << g;
}

TEST(RunningBonuses, AnImpactRingGrowsSlowerAndEndsAtTick35) {
    auto state = newState();
    GLauncher &launcher = state->launcher[1];
    detonate(launcher, 3, GPoint{400, 300});
    int32_t nTicks = 0;
    while (GImpactRings::grow(launcher, 3))
        nTicks++;
    // The loop does not count the call that returns false, hence the 1. The figures fit a speed
    // that loses 0.2 before each step: 35 x 7 - 0.2 x 630 = 119.
    EXPECT_EQ(nTicks + 1, 35);
    EXPECT_NEAR(double(launcher.fImpactRadius[3]), 119, 1e-9);
    EXPECT_LT(double(launcher.fImpactSpeed[3]), 0);
    EXPECT_EQ(launcher.bDetonated[3], 0);
    EXPECT_EQ(launcher.nImpactShot[3], -1);

    // A fast ring ends at radius 200.
    detonate(launcher, 0, GPoint{400, 300});
    // Three steps of at most 60 stay within 180, so the ring goes on; the fourth takes it past
    // 200.
    launcher.fImpactSpeed[0] = 60;
    EXPECT_TRUE(GImpactRings::grow(launcher, 0));
    EXPECT_TRUE(GImpactRings::grow(launcher, 0));
    EXPECT_TRUE(GImpactRings::grow(launcher, 0));
    EXPECT_FALSE(GImpactRings::grow(launcher, 0));
    EXPECT_GE(double(launcher.fImpactRadius[0]), 200);
}

TEST(RunningBonuses, AnImpactRingMakesAtMostFiveParticleRingsATick) {
    struct Case {
        double fTimer, fElapsed;
        int32_t nDue;
        double fAfter;
    };
    // One particle ring falls due for each 20 the timer lies below 0: 5 - 45 = -40 gives two and
    // leaves 0. At exactly 0 nothing is due. After 1000 the count stops at five and the timer
    // returns to 0, so the rest is dropped and not made up later.
    const Case kCases[] = {
        {0, 10, 1, 10}, {10, 0, 0, 10}, {10, 30, 1, 0}, {0, 1000, 5, 0}, {-100, 0, 5, 0}, {5, 45, 2, 0}, {0, 0, 0, 0},
    };
    auto state = newState();
    GLauncher &launcher = state->launcher[0];
    for (const Case &c : kCases) {
        launcher.fImpactTimer[2] = c.fTimer;
        EXPECT_EQ(GImpactRings::particlesDue(launcher, 2, c.fElapsed), c.nDue) << c.fTimer << " after " << c.fElapsed;
        EXPECT_EQ(double(launcher.fImpactTimer[2]), c.fAfter);
    }
}

TEST(RunningBonuses, AHammerSplitsIntoThreeFannedShots) {
    // The shared set-up comes before the first body is initialized. The inner block ends the
    // state's life, and its bodies' with it, before cleanupAll.
    GBody::initializeAll();
    {
        auto state = newState();
        GLauncher &launcher = state->launcher[0];
        launcher.bSplit = 1;
        launcher.splitPos = GPoint{400, 300};
        launcher.fSplitTimer = 0;
        launcher.fSplitSpeed = 10;
        launcher.fShotAngle[0] = -90;
        launcher.nBallKind[0] = 8;
        for (int32_t i = 1; i <= 3; i++) {
            launcher.body[i].initialize();
            launcher.body[i].setPosition(-10000, -10000);
        }
        // The pieces leave at -45, -22.5 and +22.5 degrees from the shot's -90. y grows downwards,
        // so -90 is straight up and -67.5 is up and to the right.
        const double kDirections[3] = {-135, -112.5, -67.5};
        auto expectPieces = [&](double fDistance) {
            for (int32_t i = 1; i <= 3; i++) {
                const double a = kDirections[i - 1] * std::numbers::pi / 180;
                EXPECT_NEAR(double(launcher.shotPos[i].x), 400 + fDistance * std::cos(a), 1e-9) << i;
                EXPECT_NEAR(double(launcher.shotPos[i].y), 300 + fDistance * std::sin(a), 1e-9) << i;
                EXPECT_EQ(launcher.nBallKind[i], 8);
                GPoint body;
                launcher.body[i].getPosition(body);
                EXPECT_NEAR(body.x, double(launcher.shotPos[i].x), 1e-3);
                // The bodies keep the shot's own angle; the fan shows in their places and, later,
                // their velocities.
                EXPECT_NEAR(launcher.body[i].getZAngle(), -90, 1e-3);
            }
        };
        for (int32_t nTick = 1; nTick <= 3; nTick++) {
            GHammerSplit::move(launcher);
            expectPieces(10.0 * nTick);
            EXPECT_EQ(launcher.bSplit, 1);
            GVector v;
            launcher.body[2].getLinearVelocity(v);
            EXPECT_EQ(v.x, 0) << "held until 36 pixels out";
        }
        // At 10 pixels a call, 30 was short of 36 and 40 is past it, so the fourth call gives the
        // bodies their velocity and clears bSplit.
        GHammerSplit::move(launcher);
        expectPieces(40);
        EXPECT_EQ(launcher.bSplit, 0);
        for (int32_t i = 1; i <= 3; i++) {
            const double a = kDirections[i - 1] * std::numbers::pi / 180;
            GVector v;
            launcher.body[i].getLinearVelocity(v);
            EXPECT_NEAR(v.x, 10 * std::cos(a), 1e-3) << i;
            EXPECT_NEAR(v.y, 10 * std::sin(a), 1e-3) << i;
        }
        GHammerSplit::move(launcher);
        EXPECT_EQ(double(launcher.fSplitTimer), 40) << "a finished split stays put";
        for (GBody &body : launcher.body)
            body.cleanup();
    }
    GBody::cleanupAll();
}

class RunningBonusLevelTest : public leveltest::LauncherFixture {};

TEST_F(RunningBonusLevelTest, AnImpactRingBlowsUpWhatItReachesAndSparklesAsItGrows) {
    // A pusher at the rear, then balls at 33-unit steps along a straight path.
    const int32_t w = addWave({-1, 1, 2, 3, 4, 5, 0}, 33 * 7);
    GWave &wave = s()._wave[w];
    wave.ball[3].nLayer = 32767;
    detonate(launcher(), 0, wave.ball[1].pos);

    int32_t nTicks = 0;
    std::vector<int32_t> exploded;
    while (launcher().bDetonated[0] && nTicks < 100) {
        const int32_t nUpper = _level->_particles[2]._nCount;
        // Time passes on every other call only, but the ring grows by calls and still takes 35.
        _level->_fElapsedMillis = nTicks % 2 ? 0 : 20;
        _level->moveBonuses();
        nTicks++;
        if (nTicks == 1) {
            EXPECT_EQ(_level->_particles[2]._nCount - nUpper, 37) << "one ring of particles at the start";
        }
        // Notes a ball on the first call that finds it in state 1, so the list keeps the order in
        // which the ring reaches them: 0, 33 and 99 units from its centre. Ball 5, at 132, is
        // beyond 119.
        for (int32_t b = 0; b < wave.nBalls; b++)
            if (wave.ball[b].nState == 1 && std::find(exploded.begin(), exploded.end(), b) == exploded.end())
                exploded.push_back(b);
    }
    EXPECT_EQ(nTicks, 35);
    // Radius 119 reaches three steps (99 units) from ball 1 (ball 1 itself from the second tick
    // on): not the pusher, nor ball 3, which has no place on the path.
    EXPECT_EQ(exploded, (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(wave.ball[0].nState, 0);
    EXPECT_EQ(wave.ball[3].nState, 0);
    EXPECT_EQ(wave.ball[5].nState, 0);
}

TEST_F(RunningBonusLevelTest, ARingOutlivesItsBallsReload) {
    detonate(launcher(), 0, GPoint{400, 200});
    for (int32_t i = 0; i < 10; i++)
        _level->moveBonuses();
    // Reloading must leave a growing ring alone: 10 calls before and 25 after make the same 35
    // that an undisturbed ring takes.
    _level->readyLauncher(0);
    EXPECT_EQ(launcher().bDetonated[0], 1);
    EXPECT_EQ(launcher().nImpactShot[0], 21);
    for (int32_t i = 0; i < 25; i++)
        _level->moveBonuses();
    EXPECT_EQ(launcher().bDetonated[0], 0) << "it ends by itself";
    EXPECT_NEAR(double(launcher().fImpactRadius[0]), 119, 1e-9);
}

TEST_F(RunningBonusLevelTest, AFiredHammerSplitsAndItsPiecesFlyOn) {
    // A shot at the launcher's speed, 7 pixels a tick, still within its reach.
    flyShot(10, GPoint{400, 530}, 0, -launcher().fShotSpeed);
    launcher().bOutOfReach = 0;
    for (int32_t nTick = 0; nTick < 30 && !launcher().bSplit; nTick++)
        substeps(10);
    ASSERT_EQ(launcher().bSplit, 1);
    EXPECT_EQ(launcher().nBallKind[0], 8) << "the impact hammer flies on as an impact ball";
    int32_t nTicks = 0;
    while (launcher().bSplit && nTicks < 20) {
        _level->moveBonuses();
        substeps(10);
        nTicks++;
    }
    // At 7 pixels a call, five calls give 35, just short of 36, and the sixth gives 42.
    EXPECT_EQ(nTicks, 6) << "36 pixels out on the sixth tick";
    for (int32_t i = 1; i <= 3; i++)
        EXPECT_EQ(launcher().nBallKind[i], 8);
    const GPoint before = launcher().shotPos[3];
    substeps(10);
    const GPoint after = launcher().shotPos[3];
    EXPECT_GT(after.x, before.x) << "the right-hand piece flies off to the right";
    EXPECT_LT(after.y, before.y);
    GVector velocity;
    launcher().body[0].getLinearVelocity(velocity);
    EXPECT_NEAR(velocity.x, 0, 0.05) << "the pieces leave the first ball on its course";
    EXPECT_NEAR(double(launcher().shotPos[0].x), 400, 3) << "nudged aside a little where they part";
}

} // namespace
