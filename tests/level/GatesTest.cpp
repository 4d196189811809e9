// Entries and exits through the level object: the cannon's states, an entry blown open and its
// wreck, and the exit's warning pulses.

#include "GParticleSystem.h"
#include "LauncherFixture.h"

#include <gtest/gtest.h>

using leveltest::LauncherFixture;

namespace {

// Sets up area 0 with its entry idle (state 2), so a test that needs the cannon to move has to set
// another state first.
class Gates : public LauncherFixture {
protected:
    void SetUp() override {
        LauncherFixture::SetUp();
        GArea &area = s().areas[0];
        area.bValid = 1;
        area.fEntryX = 50;
        area.fEntryY = 100;
        area.fExitX = 600;
        area.fExitY = 100;
        area.nState = 2;
    }
    // Counts the particle systems in list 1 by walking its links. The totals add up over a test,
    // so a second burst of 6 reads as 12.
    int32_t explosions() {
        int32_t n = 0;
        for (GParticleSystem *lp = _level->_particles[1]._lpHead; lp; lp = static_cast<GParticleSystem *>(lp->_lpNext))
            n++;
        return n;
    }
    void ticks(int32_t n, double fMillis) {
        for (int32_t i = 0; i < n; i++) {
            // moveGates() takes the frame time from the level, so it has to be set before the
            // call.
            _level->_fElapsedMillis = fMillis;
            _level->moveGates();
        }
    }
};

} // namespace

TEST_F(Gates, CannonRaisesThenStandsIdle) {
    GArea &area = s().areas[0];
    area.nState = 0;
    // The barrel opens by 1 a tick up to 90, so tick 89 is the last one still raising.
    ticks(89, 10);
    EXPECT_EQ(area.nState, 0);
    ticks(1, 10);
    EXPECT_EQ(area.nState, 2);
    area.nState = 1;
    // Firing pulls the barrel back 10 a tick, so 90 is used up in 9 ticks.
    ticks(9, 10);
    EXPECT_EQ(area.nState, 2);
    EXPECT_DOUBLE_EQ(double(area.fOpening), 0);
    EXPECT_GT(double(area.fPhase), 0);
    // An entry the level file did not give does not move.
    s().areas[1].nState = 0;
    ticks(200, 10);
    EXPECT_EQ(s().areas[1].nState, 0);
}

TEST_F(Gates, ExplodingTwiceGivesOneExplosionWithTwoBursts) {
    _level->explodeEntryGate(0);
    _level->explodeEntryGate(0);
    EXPECT_TRUE(s().bGateBroken[0]);
    // The second call only adds a hit; each hit is later spent on one burst.
    EXPECT_EQ(s().nGateHits[0], 2);
    ticks(1, 10);
    EXPECT_EQ(explosions(), 6) << "the first burst comes at once: three pairs";
    ticks(40, 10);
    EXPECT_EQ(explosions(), 12);
    EXPECT_EQ(s().nGateHits[0], 0);
    ticks(100, 10);
    EXPECT_EQ(explosions(), 12);
    EXPECT_DOUBLE_EQ(double(s().fGateBlast[0]), 1) << "the wreck has faded in";
    // Indexes with no gate to blow up must be harmless.
    _level->explodeEntryGate(7);
    _level->explodeEntryGate(-1);
}

TEST_F(Gates, ExitPulsesWhileTheWarningIsOn) {
    s().fDanger[0] = 0.5;
    ticks(10, 10);
    EXPECT_EQ(explosions(), 0);
    s().bWarning[0] = 1;
    s()._fWarningTimer[0] = 0;
    ticks(1, 10);
    EXPECT_EQ(explosions(), 41) << "a glow and 40 sparks";
    EXPECT_DOUBLE_EQ(double(s()._fWarningTimer[0]), 1250);
    // At 10 ms a tick, 124 ticks make 1240 of the 1250 ms delay; the next tick completes it and
    // brings the second pulse.
    ticks(124, 10);
    EXPECT_EQ(explosions(), 41);
    ticks(1, 10);
    EXPECT_EQ(explosions(), 82);
}
