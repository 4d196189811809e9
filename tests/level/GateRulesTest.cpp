// The entry cannon's states, frames and wreck placement.

#include "GGateRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace GGateRules;

namespace {

/** The ticks a gate spends in each state until it is idle again, as (state, ticks) pairs. */
std::vector<std::pair<int32_t, int32_t>> runUntilIdle(GGateMotion gate) {
    std::vector<std::pair<int32_t, int32_t>> runs;
    for (int32_t i = 0; i < 1000 && gate.nState != kIdle; i++) {
        if (runs.empty() || runs.back().first != gate.nState)
            runs.push_back({gate.nState, 0});
        runs.back().second++;
        step(gate);
    }
    return runs;
}

} // namespace

TEST(GateRules, RaisingThenIdleThenFiringThenIdle) {
    // A launch puts an idle entry into raising: it opens its barrel (1 a tick) and swings up
    // (2 a tick); both at 90 make it idle again, ready for the wave to pass.
    GGateMotion gate;
    gate.nState = kRaising;
    EXPECT_EQ(runUntilIdle(gate), (std::vector<std::pair<int32_t, int32_t>>{{kRaising, 90}}));
    for (int32_t i = 0; i < 90; i++)
        step(gate);
    EXPECT_EQ(gate.nState, kIdle);
    EXPECT_DOUBLE_EQ(gate.fOpening, 90);
    EXPECT_DOUBLE_EQ(gate.fSwing, 90);
    // The passing wave fires it: the barrel snaps back 10 a tick, then idle.
    gate.nState = kFiring;
    EXPECT_EQ(runUntilIdle(gate), (std::vector<std::pair<int32_t, int32_t>>{{kFiring, 9}}));
    for (int32_t i = 0; i < 9; i++)
        step(gate);
    EXPECT_EQ(gate.nState, kIdle);
    EXPECT_DOUBLE_EQ(gate.fOpening, 0);
    // Idle: the swing dies down a quarter a tick, the barrel creeps out again.
    double fPhase = gate.fPhase;
    for (int32_t i = 0; i < 400; i++)
        step(gate);
    EXPECT_DOUBLE_EQ(gate.fSwing, 0);
    EXPECT_DOUBLE_EQ(gate.fOpening, 90);
    EXPECT_GT(gate.fPhase, fPhase);
    double fStill = gate.fPhase;
    step(gate);
    EXPECT_DOUBLE_EQ(gate.fPhase, fStill) << "a cannon at rest does not animate";
}

TEST(GateRules, CannonFrames) {
    GCannonFrame f = cannonFrame(12.25);
    EXPECT_EQ(f.nFrame, 12);
    EXPECT_DOUBLE_EQ(f.sx, 43);
    EXPECT_DOUBLE_EQ(f.sy, 61);
    EXPECT_DOUBLE_EQ(f.fNextShare, 0.25);
    GCannonFrame wrapped = cannonFrame(71 + 70.5);
    EXPECT_EQ(wrapped.nFrame, 70);
    EXPECT_DOUBLE_EQ(wrapped.sx, 4 * 43);
    EXPECT_DOUBLE_EQ(wrapped.sy, 6 * 61);
    EXPECT_DOUBLE_EQ(cannonFrame(5).fNextShare, 0);
    EXPECT_DOUBLE_EQ(cannonCell(71).x, 0);
}

TEST(GateRules, CannonPointAndWreck) {
    GPoint p = cannonPoint({100, 200}, 0, 60, 50, 0);
    EXPECT_DOUBLE_EQ(p.x, 150);
    EXPECT_DOUBLE_EQ(p.y, 200 + 25 + 10 - 30);
    GPoint open = cannonPoint({100, 200}, 0, 60, 50, 90);
    EXPECT_DOUBLE_EQ(open.x, 159);

    struct Case {
        double fAngle;
        int32_t nLevel;
        GWreckPlacement place;
    } cases[] = {
        {0, 1, {-29, -7, -77, -9}},   {90, 1, {-29, -5, -74, -4}}, {450, 1, {-29, -5, -74, -4}},
        {180, 1, {-29, -5, -77, -8}}, {270, 1, {-24, -4, -77, -9}}, {45, 1, {-29, -5, -77, -9}},
        {45, 38, {-19, -9, -77, -9}}, {0, 53, {-29, -1, -77, -9}},
    };
    for (const Case &c : cases) {
        GWreckPlacement w = wreckPlacement(c.fAngle, c.nLevel);
        EXPECT_DOUBLE_EQ(w.fAlong, c.place.fAlong) << c.fAngle << " " << c.nLevel;
        EXPECT_DOUBLE_EQ(w.fAcross, c.place.fAcross) << c.fAngle << " " << c.nLevel;
        EXPECT_DOUBLE_EQ(w.cx, c.place.cx);
        EXPECT_DOUBLE_EQ(w.cy, c.place.cy);
    }
    EXPECT_DOUBLE_EQ(exitPulseDelay(0.5), 1250);
}
