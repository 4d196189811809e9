#include "ChainFixture.h"
#include "GWaveSpeed.h"
#include "GWaveTable.h"

#include <gtest/gtest.h>

using namespace chaintest;

TEST(WaveSpeed, SpeedBecomesTheTicksTravel) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 3000);
    const int32_t w = addMovingWave(*s, {-1, 1, 2}, 500);
    GWave &wave = s->_wave[w];
    GWaveSpeed::updateSpeeds(*s);
    EXPECT_DOUBLE_EQ(wave.fVelocity, 0.04);
    EXPECT_DOUBLE_EQ(wave.fTravel, 0.04);
    EXPECT_FALSE(wave.bSettled);
    // The entry speed runs down by friction only.
    wave.fVelocity = 4.5;
    GWaveSpeed::updateSpeeds(*s);
    EXPECT_DOUBLE_EQ(wave.fVelocity, 4.4875);
    // Queued waves do not move.
    GWaveTable::addWave(*s, 100, 0.75, 5, 0);
    GWaveSpeed::updateSpeeds(*s);
    EXPECT_EQ(double(s->_wave[1].fVelocity), 0);
}

TEST(WaveSpeed, RewindRunsTheWaveBackUntilItIsInTheEntry) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 3000);
    const int32_t w = addMovingWave(*s, {-1, 1, 2}, 100);
    GWave &wave = s->_wave[w];
    wave.fVelocity = 0.75;
    wave.bTimeBonus = 1;
    s->bonus[0].nKind = 2;
    for (int i = 0; i < 100; i++) GWaveSpeed::updateSpeeds(*s);
    EXPECT_DOUBLE_EQ(wave.fVelocity, -0.75);
    EXPECT_TRUE(wave.bTimeBonus);
    // Its front back in the entry, the bonus lets go and the wave drives forward again.
    for (int32_t i = 0; i < 3; i++) wave.ball[i].fDistance = wave.ball[i].fDistance - 100;
    GWaveSpeed::updateSpeeds(*s);
    EXPECT_FALSE(wave.bTimeBonus);
    GWaveSpeed::updateSpeeds(*s);
    EXPECT_GT(double(wave.fVelocity), -0.75);

    // A wave still coming out of the entry cannot go backwards.
    for (int32_t i = 0; i < 3; i++) wave.ball[i].fDistance = -40.0 - 33 * (2 - i);
    wave.fVelocity = -0.5;
    wave.fAccel = 0;
    GWaveSpeed::updateSpeeds(*s);
    EXPECT_EQ(double(wave.fVelocity), 0);
}

TEST(WaveSpeed, TheChainIsClearedOnceNothingCanComeOntoThePath) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 3000);
    GWaveSpeed::checkCleared(*s, 4);
    EXPECT_FALSE(s->_bChainCleared);
    // A wave waiting to come out keeps the level going.
    GWaveTable::addWave(*s, 100, 0.75, 5, 0);
    GWaveSpeed::checkCleared(*s, 3);
    EXPECT_FALSE(s->_bChainCleared);
    // A fragment behind the entry with no drive of its own does not.
    s->_wave[0].nState = 3;
    for (int32_t i = 0; i < 5; i++) s->_wave[0].ball[i] = makeBall(*s, 1, -200.0 + 33 * i);
    s->_wave[0].fSpeed = 0;
    GWaveSpeed::checkCleared(*s, 3);
    EXPECT_TRUE(s->_bChainCleared);
    EXPECT_TRUE(s->bWon[0]);

    // A puzzle level is won only with its puzzles solved, whatever waits at the entry.
    auto p = makeState();
    setStraightPath(*p, 0, 0, 300, 3000);
    p->nPuzzles = 2;
    GWaveTable::addWave(*p, 100, 0.75, 5, 0);
    GWaveSpeed::checkCleared(*p, 3);
    EXPECT_FALSE(p->bWon[0]);
    p->_bPuzzlesSolved = 1;
    GWaveSpeed::checkCleared(*p, 3);
    EXPECT_TRUE(p->bWon[0]);
}
