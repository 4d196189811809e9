#include "ChainFixture.h"
#include "GWaveLaunch.h"
#include "GWaveTable.h"

#include <gtest/gtest.h>

using namespace chaintest;

namespace {

std::unique_ptr<GState> levelWithCannon() {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 3000);
    s->areas[0].bValid = 1;
    s->areas[0].nState = GWaveLaunch::kGateIdle;
    return s;
}

}  // namespace

TEST(WaveLaunch, WavesComeOutThroughTheCannonOneAtATime) {
    auto s = levelWithCannon();
    chaintest::RecordingEffects fx(*s);
    GWaveTable::addWave(*s, 0, 0.75, 13, 0);
    GWaveTable::addWave(*s, 1400, 0.75, 15, 0);
    GArea &gate = s->areas[0];

    // The first wave need not wait: it is filled and waits at the cannon, which raises.
    GWaveLaunch::startWaves(*s, 1, fx);
    const GWave &first = s->_wave[0];
    EXPECT_EQ(first.nState, 2);
    EXPECT_EQ(gate.nState, GWaveLaunch::kGateRaising);
    EXPECT_EQ(s->nStat[3], 1);
    EXPECT_EQ(double(first.fVelocity), 4.5);
    EXPECT_EQ(first.ball[0].nKind, 5);
    EXPECT_EQ(double(first.ball[12].fDistance), 33);
    EXPECT_EQ(double(first.ball[0].fDistance), 33 - 33 * 12);
    EXPECT_EQ(double(first.ball[0].fLastDistance), double(first.ball[0].fDistance));
    for (int i = 1; i < 13; i++) {
        EXPECT_EQ(first.ball[i].nKind, 0);
        EXPECT_TRUE(first.ball[i].nColor >= 0 && first.ball[i].nColor < 4);
        EXPECT_EQ(double(first.ball[i].fRollPhase), first.ball[i].nColor * 24.0);
    }
    // The second waits for the first wave's rear to have gone 1400.
    EXPECT_EQ(s->_wave[1].nState, 1);
    EXPECT_DOUBLE_EQ(s->_fNextWaveRatio, 1.0);

    // Nothing passes while the cannon raises; once idle, the wave passes and the cannon fires.
    GWaveLaunch::startWaves(*s, 1, fx);
    EXPECT_EQ(first.nState, 2);
    EXPECT_TRUE(fx.sounds.empty());
    gate.nState = GWaveLaunch::kGateIdle;
    GWaveLaunch::startWaves(*s, 1, fx);
    EXPECT_EQ(first.nState, 3);
    EXPECT_EQ(gate.nState, GWaveLaunch::kGateFiring);
    // The flash starts at 1 and dims at once while the next wave waits.
    EXPECT_FLOAT_EQ(s->_fWaveLaunchFlash, 1.0f - 0.085f);
    EXPECT_EQ(fx.sounds, std::vector<int32_t>{3});

    gate.nState = GWaveLaunch::kGateIdle;
    s->_wave[0].ball[0].fLastDistance = 1000;
    GWaveLaunch::startWaves(*s, 1, fx);
    EXPECT_EQ(s->_wave[1].nState, 1);
    EXPECT_DOUBLE_EQ(s->_fNextWaveRatio, 400.0 / 1400);
    s->_wave[0].ball[0].fLastDistance = 1400;
    GWaveLaunch::startWaves(*s, 1, fx);
    EXPECT_EQ(s->_wave[1].nState, 2);
    EXPECT_EQ(s->nStat[3], 2);
}

TEST(WaveLaunch, RulesAroundTheLaunch) {
    // The menu's demo level sends its waves out faster.
    auto demo = levelWithCannon();
    chaintest::RecordingEffects fx(*demo);
    GWaveTable::addWave(*demo, 0, 0.5, 5, 0);
    GWaveLaunch::startWaves(*demo, 0, fx);
    EXPECT_EQ(double(demo->_wave[0].fVelocity), 3.0);

    // A ball at the exit stops the launching.
    auto lost = levelWithCannon();
    GWaveTable::addWave(*lost, 0, 0.75, 5, 0);
    lost->_bChainAtExit = 1;
    GWaveLaunch::startWaves(*lost, 1, fx);
    EXPECT_EQ(lost->_wave[0].nState, 1);

    // Without a cannon the waves are not paced by one; each launch turns the first switch.
    auto open = makeState();
    setStraightPath(*open, 0, 0, 300, 3000);
    addSideSwitch(*open, 200, 600, 1);
    GWaveTable::addWave(*open, 0, 0.75, 5, 0);
    GWaveLaunch::startWaves(*open, 1, fx);
    EXPECT_EQ(open->_wave[0].nState, 2);
    EXPECT_EQ(open->_switch[0].nKind, 2);
    GWaveLaunch::startWaves(*open, 1, fx);
    EXPECT_EQ(open->_wave[0].nState, 3);

    // A puzzle level keeps a wave queued; a solved one launches no more.
    auto puzzles = levelWithCannon();
    puzzles->nPuzzles = 1;
    puzzles->nUpgrade[4] = 2;
    puzzles->fSpeed = 1.3;
    GWaveLaunch::startWaves(*puzzles, 1, fx);
    ASSERT_EQ(puzzles->_nWaveCount, 1);
    EXPECT_DOUBLE_EQ(puzzles->_wave[0].fStart, 2 * 1.3 * 117 + 2600);
    EXPECT_DOUBLE_EQ(puzzles->_wave[0].fSpeed, 1.3 * 0.75);
    EXPECT_EQ(puzzles->_wave[0].nBalls, 15);
    // Launching it queues the next one.
    GWaveLaunch::startWaves(*puzzles, 1, fx);
    ASSERT_EQ(puzzles->_nWaveCount, 2);
    EXPECT_EQ(puzzles->_wave[0].nState, 2);
    EXPECT_EQ(puzzles->_wave[1].nState, 1);
    puzzles->_bPuzzlesSolved = 1;
    puzzles->_fNextWaveRatio = 0.5;
    puzzles->areas[0].nState = GWaveLaunch::kGateIdle;
    GWaveLaunch::startWaves(*puzzles, 1, fx);
    EXPECT_EQ(puzzles->_wave[0].nState, 2);
    EXPECT_DOUBLE_EQ(puzzles->_fNextWaveRatio, 0.475);
    // The tutorial level gets no endless waves.
    auto tutorial = levelWithCannon();
    tutorial->nPuzzles = 1;
    tutorial->bTutorial = 1;
    GWaveLaunch::startWaves(*tutorial, 1, fx);
    EXPECT_EQ(tutorial->_nWaveCount, 0);
}
