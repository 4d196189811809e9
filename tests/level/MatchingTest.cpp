#include "ChainFixture.h"
#include "GChainMatching.h"
#include "GWaveTable.h"

#include <gtest/gtest.h>

using namespace chaintest;

namespace {

struct Chain {
    std::unique_ptr<GState> s = makeState();
    chaintest::RecordingEffects fx{*s};

    Chain() { setStraightPath(*s, 0, 0, 300, 3000); }
    bool match() { return GChainMatching::matchBalls(*s, 1, fx); }
    // A shot ball of a colour inserted before ball i of wave w.
    void shoot(int32_t w, int32_t i, int32_t nColor) {
        GBall b = makeBall(*s, nColor, s->_wave[w].ball[i].fDistance);
        b.nKind = 3;
        b.nReserved = 0;
        GWaveTable::insertBall(*s, b, w, i, false);
    }
    std::vector<int32_t> states(int32_t w) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < s->_wave[w].nBalls; i++) out.push_back(s->_wave[w].ball[i].nState);
        return out;
    }
};

}  // namespace

TEST(Matching, ThreePlacedBallsNeverExplodeAFourthShotExplodesFour) {
    Chain c;
    addMovingWave(*c.s, {-1, 0, 1, 1, 1, 2}, 800);
    EXPECT_FALSE(c.match());
    EXPECT_TRUE(c.s->bRunOfThree);
    EXPECT_EQ(c.s->nExploded, 0);

    c.shoot(0, 2, 1);
    EXPECT_TRUE(c.match());
    EXPECT_EQ(c.s->nExploded, 4);
    EXPECT_EQ(c.s->nCombo[0], 1);
    EXPECT_EQ(c.s->nChain[0], 1);
    EXPECT_TRUE(c.s->bChainAlive[0]);
    EXPECT_EQ(c.fx.colorPicks, 1);
    EXPECT_EQ(c.fx.nScore[0], 400);
    // Cut into the front [2], the dying block and the pusher's part [-1, 0].
    ASSERT_EQ(c.s->_nWaveCount, 3);
    EXPECT_EQ(colorsOf(c.s->_wave[0]), (std::vector<int32_t>{2}));
    EXPECT_EQ(c.s->_wave[0].nState, 3);
    EXPECT_EQ(c.states(1), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(c.s->_wave[1].nState, 4);
    EXPECT_EQ(colorsOf(c.s->_wave[2]), (std::vector<int32_t>{-1, 0}));
    EXPECT_DOUBLE_EQ(c.s->fProgress, 4.0 / 6);  // the shot is counted by its launcher

    // Once their explosions burn out the dying wave goes.
    for (int32_t i = 0; i < 4; i++) c.s->_wave[1].ball[i].nState = 2;
    c.match();
    EXPECT_EQ(c.s->_nWaveCount, 2);
}

TEST(Matching, APowerBallJoinsAnyRun) {
    // Between runs of one colour.
    Chain c;
    addMovingWave(*c.s, {-1, 3, 2, 2, 0, 2}, 800);
    c.s->_wave[0].ball[4].nColor = 6;
    c.s->_wave[0].ball[4].nKind = 3;
    EXPECT_TRUE(c.match());
    EXPECT_EQ(c.states(0), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(colorsOf(c.s->_wave[1]), (std::vector<int32_t>{-1, 3}));
    EXPECT_EQ(c.s->nExploded, 4);
    // At the start of a run it takes the colour of the ball after it.
    Chain d;
    addMovingWave(*d.s, {-1, 0, 1, 1}, 800);
    d.s->_wave[0].ball[1].nColor = 6;
    d.s->_wave[0].ball[1].nKind = 3;
    EXPECT_TRUE(d.match());
    // Three balls, and the pusher that has nothing left to push.
    EXPECT_EQ(d.s->nExploded, 4);
    EXPECT_EQ(d.fx.pushers.size(), 1u);
}

TEST(Matching, APusherBreaksARun) {
    Chain c;
    addMovingWave(*c.s, {-1, 1, 1, -1, 1}, 800);
    c.s->_wave[0].ball[4].nKind = 3;
    EXPECT_FALSE(c.match());
    // Balls already exploding break it too.
    Chain d;
    addMovingWave(*d.s, {-1, 1, 1, 2, 1}, 800);
    d.s->_wave[0].ball[3].nState = 1;
    d.s->_wave[0].ball[4].nKind = 3;
    d.s->_wave[0].ball[3].nColor = 1;
    d.match();
    EXPECT_EQ(d.s->nExploded, 0);
}

TEST(Matching, WherePartsOfTheChainMetARunOfThreeExplodes) {
    Chain c;
    addMovingWave(*c.s, {-1, 1, 2, 2, 2}, 800);
    c.s->_wave[0].ball[3].bMatchMark = 1;
    EXPECT_TRUE(c.match());
    EXPECT_EQ(c.s->nExploded, 3);
    EXPECT_FALSE(c.s->_wave[0].ball[3].bMatchMark);
    // The block reached the wave's front: the wave is cut at its first ball.
    ASSERT_EQ(c.s->_nWaveCount, 2);
    EXPECT_EQ(c.s->_wave[0].nState, 4);
    EXPECT_EQ(colorsOf(c.s->_wave[1]), (std::vector<int32_t>{-1, 1}));
    // A whole wave exploding becomes a dying wave at once.
    Chain d;
    addMovingWave(*d.s, {2, 2, 2}, 800);
    d.s->_wave[0].ball[0].nKind = 3;
    EXPECT_TRUE(d.match());
    EXPECT_EQ(d.s->_nWaveCount, 1);
    EXPECT_EQ(d.s->_wave[0].nState, 4);
}

TEST(Matching, TheScannerAndTheColourBandExplodeWhatTheyTouch) {
    Chain c;
    addMovingWave(*c.s, {-1, 0, 1, 1, 1, 3}, 800);
    c.s->bonus[1].nKind = 3;
    c.s->bonus[1].fSweep = 300;
    EXPECT_TRUE(c.match());
    EXPECT_EQ(c.s->nExploded, 3);
    EXPECT_EQ(c.fx.nScore[0], 0);  // the scanner's explosions score nothing
    // The band explodes its colour inside it, a single ball too.
    Chain d;
    addMovingWave(*d.s, {-1, 0, 2, 1, 3}, 800);
    d.s->bonus[1].nKind = 4;
    d.s->bonus[1].nColor = 2;
    d.s->bonus[1].fSweep = 310;
    EXPECT_TRUE(d.match());
    EXPECT_EQ(d.s->nExploded, 1);
    EXPECT_EQ(d.s->_wave[0].nState, 3);
}

TEST(Matching, ProgressStaysAtOneWhenMoreExplodedThanEntered) {
    Chain c;
    addMovingWave(*c.s, {-1, 1}, 800);
    c.s->nInPlay = 2;
    c.s->nExploded = 5;
    c.match();
    EXPECT_EQ(double(c.s->fProgress), 1.0);
}

TEST(Matching, WithTheWaveTableFullTheBlockLeavesItsWaveAtOnce) {
    Chain c;
    addMovingWave(*c.s, {-1, 0, 1, 1, 1, 2}, 800);
    for (int i = 1; i < GState::kMaxWaves; i++) GWaveTable::addWave(*c.s, 5000, 0.75, 0, 0);
    c.shoot(0, 2, 1);
    EXPECT_TRUE(c.match());
    EXPECT_EQ(c.s->_nWaveCount, GState::kMaxWaves);
    EXPECT_EQ(colorsOf(c.s->_wave[0]), (std::vector<int32_t>{-1, 0, 2}));
    EXPECT_EQ(c.states(0), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(c.s->nExploded, 4);
}
