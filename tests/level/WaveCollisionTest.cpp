#include "ChainFixture.h"
#include "GWaveCollision.h"
#include "GWaveCrossing.h"

#include <gtest/gtest.h>

using namespace chaintest;

namespace {

// A pushed wave behind (front ball colour 2 at 500) and a wave ahead whose rear ball lies at
// fRear, rear to front the colours given.
std::unique_ptr<GState> twoWaves(double fRear, const std::vector<int32_t> &ahead) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 3000);
    addMovingWave(*s, {-1, 1, 2}, 500);
    addMovingWave(*s, ahead, fRear + 33.0 * double(ahead.size() - 1));
    return s;
}

}  // namespace

TEST(WaveCollision, TouchingWavesJoin) {
    auto s = twoWaves(530, {3, 0});
    chaintest::RecordingEffects fx(*s);
    GWaveCollision::collideWaves(*s, fx);
    ASSERT_EQ(s->_nWaveCount, 1);
    EXPECT_EQ(colorsOf(s->_wave[0]), (std::vector<int32_t>{-1, 1, 2, 3, 0}));
    EXPECT_EQ(fx.sounds, std::vector<int32_t>{6});
    EXPECT_FALSE(s->bChainAlive[0]);
}

TEST(WaveCollision, AMatchingGapPullsTheWaveAheadBack) {
    auto s = twoWaves(600, {2, 0});
    chaintest::RecordingEffects fx(*s);
    GWaveCollision::collideWaves(*s, fx);
    const GWave &ahead = s->_wave[1];
    EXPECT_EQ(double(ahead.fPullAccel), -4.0);
    EXPECT_EQ(double(ahead.fPullSpeed), 8.0);
    EXPECT_EQ(double(ahead.fPullFactor), 1.0);
    EXPECT_TRUE(s->bChainAlive[0]);
    EXPECT_TRUE(s->_bWavesPulling);

    // Pulled into contact, the waves join with the meeting ball marked for the matching, and
    // the wave behind takes half the pulled wave's speed.
    s->_wave[1].fVelocity = -4;
    for (int32_t i = 0; i < 2; i++) s->_wave[1].ball[i] = makeBall(*s, i == 0 ? 2 : 0, 530 + 33.0 * i);
    GWaveCollision::collideWaves(*s, fx);
    ASSERT_EQ(s->_nWaveCount, 1);
    EXPECT_EQ(double(s->_wave[0].fVelocity), -2);
    EXPECT_TRUE(s->_wave[0].ball[3].bMatchMark);

    // A gap between colours that differ does not pull, and ends a pull.
    auto t = twoWaves(600, {3, 0});
    t->_wave[1].fPullAccel = -4;
    t->_wave[1].fPullSpeed = 8;
    GWaveCollision::collideWaves(*t, fx);
    EXPECT_EQ(double(t->_wave[1].fPullSpeed), 0);
    EXPECT_FALSE(t->bChainAlive[0]);
}

TEST(WaveCollision, APusherCaughtFromBehindExplodes) {
    auto s = twoWaves(530, {-1, 3});
    chaintest::RecordingEffects fx(*s);
    GWaveCollision::collideWaves(*s, fx);
    EXPECT_EQ(s->_nWaveCount, 2);
    EXPECT_EQ(fx.pushers, std::vector<int32_t>{1});
    EXPECT_EQ(s->_wave[1].ball[0].nState, 1);
    EXPECT_EQ(fx.sounds, std::vector<int32_t>{4});
}

TEST(WaveCrossing, ABallRunningIntoAnotherWaveWhereSubPathsCrossChangesWaves) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 1000);
    setLine(*s, 1, {500, 0}, {500, 600});
    // A switch record links the two sub-paths (its points are not on them).
    s->_nSwitchCount = 1;
    s->_switch[0] = GSwitch{1, 0, 1, -1, -1};
    const int32_t v = addMovingWave(*s, {-1, 1, 1, 1}, 566, 0);
    const int32_t w = addMovingWave(*s, {-1, 2, 3}, 300, 1);
    chaintest::RecordingEffects fx(*s);
    GWaveCrossing::intersectWaves(*s, fx);
    const GWave &main = s->_wave[v];
    EXPECT_EQ(colorsOf(main), (std::vector<int32_t>{-1, 3, 1, 1, 1}));
    const GBall &moved = main.ball[1];
    EXPECT_EQ(moved.nPath, 0);
    EXPECT_DOUBLE_EQ(moved.fDistance, 467);
    EXPECT_DOUBLE_EQ(moved.fBlend, 1.0);
    EXPECT_DOUBLE_EQ(moved.fBlendSpeed, 0.0375);
    EXPECT_DOUBLE_EQ(GPoint(moved.pos).y, 300);  // it slides from where it was
    EXPECT_EQ(colorsOf(s->_wave[w]), (std::vector<int32_t>{-1, 2}));
    // Without switches nothing is handed over.
    auto t = makeState();
    setStraightPath(*t, 0, 0, 300, 1000);
    setLine(*t, 1, {500, 0}, {500, 600});
    addMovingWave(*t, {-1, 1, 1, 1}, 566, 0);
    addMovingWave(*t, {-1, 2, 3}, 300, 1);
    GWaveCrossing::intersectWaves(*t, fx);
    EXPECT_EQ(t->_wave[0].nBalls, 4);
}
