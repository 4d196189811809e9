#include "ChainFixture.h"
#include "GWaveOrder.h"
#include "GWaveTable.h"

#include <gtest/gtest.h>

using namespace chaintest;

TEST(WaveTable, AddWaveQueuesAndCountsItsBalls) {
    auto s = makeState();
    ASSERT_TRUE(GWaveTable::addWave(*s, 1400, 0.75, 15, 0));
    const GWave &w = s->_wave[0];
    EXPECT_EQ(w.nState, 1);
    EXPECT_EQ(double(w.fStart), 1400);
    EXPECT_EQ(double(w.fVelocity), 0);
    EXPECT_EQ(double(w.fAccel), 1.0);
    EXPECT_EQ(double(w.fSpeed), 0.75);
    EXPECT_EQ(double(w.fSpeedFactor), 1.0);
    EXPECT_TRUE(w.bSettled);
    EXPECT_EQ(w.nOwner, -1);
    EXPECT_EQ(w.nBalls, 15);
    EXPECT_EQ(s->nInPlay, 15);
}

TEST(WaveTable, CapacityLimitsAreSafe) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 10000);
    // 150 waves fit; the 151st is refused and nothing past the table is written.
    for (int i = 0; i < 150; i++) ASSERT_TRUE(GWaveTable::addWave(*s, 0, 1, 2, 0));
    EXPECT_FALSE(GWaveTable::addWave(*s, 0, 1, 2, 0));
    EXPECT_EQ(s->_nWaveCount, 150);
    EXPECT_EQ(s->nInPlay, 300);
    // A full table cannot be split.
    s->_wave[0].nState = 3;
    EXPECT_FALSE(GWaveTable::splitWave(*s, 0, 1));
    EXPECT_EQ(s->_nWaveCount, 150);

    // A ball count over 150 is cut to 150.
    auto t = makeState();
    GWaveTable::addWave(*t, 0, 1, 400, 0);
    EXPECT_EQ(t->_wave[0].nBalls, 150);

    // Inserting into a full wave changes nothing, and the ball leaves play.
    auto u = makeState();
    setStraightPath(*u, 0, 0, 300, 10000);
    const int32_t w = addMovingWave(*u, std::vector<int32_t>(150, 1), 6000);
    const int32_t nInPlay = u->nInPlay;
    EXPECT_FALSE(GWaveTable::insertBall(*u, makeBall(*u, 2, 100), w, 3, false));
    EXPECT_EQ(u->_wave[w].nBalls, 150);
    EXPECT_EQ(u->nInPlay, nInPlay - 1);

    // Joining two waves of 100 keeps 150; the 50 lost balls leave play.
    auto v = makeState();
    setStraightPath(*v, 0, 0, 300, 10000);
    const int32_t back = addMovingWave(*v, std::vector<int32_t>(100, 1), 3500);
    const int32_t front = addMovingWave(*v, std::vector<int32_t>(100, 2), 7000);
    EXPECT_EQ(GWaveTable::joinWaves(*v, front, back), back);
    EXPECT_EQ(v->_nWaveCount, 1);
    EXPECT_EQ(v->_wave[0].nBalls, 150);
    EXPECT_EQ(v->_wave[0].ball[149].nColor, 2);
    EXPECT_EQ(v->nInPlay, 150);
}

TEST(WaveTable, SplitKeepsTheFrontWithoutDriveAndTheRearWithEverything) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 2000);
    const int32_t w = addMovingWave(*s, {-1, 0, 1, 2, 3}, 500);
    GWave &wave = s->_wave[w];
    wave.fVelocity = 2;
    wave.fTravel = 1.5;
    wave.bSettled = 0;
    wave.nOwner = 1;
    const int32_t other = addMovingWave(*s, {-1, 5}, 1500);
    // Nothing to cut off at index 0 or at the count.
    EXPECT_FALSE(GWaveTable::splitWave(*s, w, 0));
    EXPECT_FALSE(GWaveTable::splitWave(*s, w, 5));
    ASSERT_TRUE(GWaveTable::splitWave(*s, w, 2));
    ASSERT_EQ(s->_nWaveCount, 3);
    const GWave &front = s->_wave[w], &rear = s->_wave[w + 1];
    EXPECT_EQ(colorsOf(front), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(colorsOf(rear), (std::vector<int32_t>{-1, 0}));
    EXPECT_EQ(double(front.fSpeed), 0);
    EXPECT_EQ(double(front.fAccel), 0);
    EXPECT_EQ(double(front.fSpeedFactor), 0);
    EXPECT_EQ(double(front.fVelocity), 2);
    EXPECT_EQ(double(front.fTravel), 1.5);
    EXPECT_EQ(front.nOwner, 1);
    EXPECT_TRUE(front.bSettled);
    EXPECT_EQ(double(rear.fSpeed), 0.75);
    EXPECT_EQ(double(rear.fAccel), 1);
    EXPECT_FALSE(rear.bSettled);
    EXPECT_EQ(colorsOf(s->_wave[other + 1]), (std::vector<int32_t>{-1, 5}));

    // Removing a bad index changes nothing; removing one moves the rest down.
    GWaveTable::removeWave(*s, 3);
    GWaveTable::removeWave(*s, -1);
    EXPECT_EQ(s->_nWaveCount, 3);
    GWaveTable::removeWave(*s, 0);
    EXPECT_EQ(colorsOf(s->_wave[0]), (std::vector<int32_t>{-1, 0}));
}

TEST(WaveTable, InsertBallPutsItBeforeOrAfterAndPlacesIt) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 2000);
    const int32_t w = addMovingWave(*s, {-1, 0, 1}, 500);
    GBall b = makeBall(*s, 4, 480);
    b.nLayer = 32767;
    ASSERT_TRUE(GWaveTable::insertBall(*s, b, w, 1, false));
    EXPECT_EQ(colorsOf(s->_wave[w]), (std::vector<int32_t>{-1, 4, 0, 1}));
    EXPECT_EQ(s->_wave[w].ball[1].nLayer, 0);
    ASSERT_TRUE(GWaveTable::insertBall(*s, makeBall(*s, 5, 520), w, 3, true));
    EXPECT_EQ(colorsOf(s->_wave[w]), (std::vector<int32_t>{-1, 4, 0, 1, 5}));
}

TEST(WaveTable, NextWaveAndPusherWave) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 3000);
    const int32_t a = addMovingWave(*s, {-1, 0, 1}, 300);   // pusher wave
    const int32_t b = addMovingWave(*s, {2, 3}, 600);       // pushed by a
    const int32_t c = addMovingWave(*s, {-1, 3}, 1500);     // its own pusher
    EXPECT_EQ(GWaveOrder::getNextWave(*s, a), b);
    EXPECT_EQ(GWaveOrder::getNextWave(*s, b), c);
    EXPECT_EQ(GWaveOrder::getNextWave(*s, c), -1);
    EXPECT_EQ(GWaveOrder::getPusherWave(*s, a), a);
    EXPECT_EQ(GWaveOrder::getPusherWave(*s, b), a);
    EXPECT_EQ(GWaveOrder::getPusherWave(*s, c), c);
    int32_t p = -2;
    EXPECT_TRUE(GWaveOrder::hasPushableBalls(*s, b, p));
    EXPECT_EQ(p, a);
    // With a's balls and b's gone, the pusher has nothing left.
    for (int i = 1; i < 3; i++) s->_wave[a].ball[i].nState = 1;
    for (int i = 0; i < 2; i++) s->_wave[b].ball[i].nState = 1;
    EXPECT_FALSE(GWaveOrder::hasPushableBalls(*s, b, p));
    // A wave with nothing behind it has no pusher, and counts as pushable.
    auto t = makeState();
    setStraightPath(*t, 0, 0, 300, 3000);
    const int32_t lone = addMovingWave(*t, {1, 2}, 400);
    EXPECT_EQ(GWaveOrder::getPusherWave(*t, lone), -1);
    EXPECT_TRUE(GWaveOrder::hasPushableBalls(*t, lone, p));
    EXPECT_EQ(p, -1);
}
