// The special balls: jokers on the path and the one trail of a tick, the trails' timers by kind,
// and an impact ball going off once.

#include "GBallEffectRules.h"
#include "GParticleSystem.h"
#include "LauncherFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace leveltest;

namespace {

TEST(BallEffectRules, TheTrailsTimersByKind) {
    struct Case {
        int32_t nKind;
        double fTimer, fElapsed;
        int32_t nSteps;
        double fAfter;
    } cases[] = {
        {0, 0, 10, 0, 0},   {3, -50, 10, 0, -50}, {5, 7, 10, 0, 7},    // the playing colours have no trail
        {6, 0, 10, 1, 6},   {6, 20, 10, 0, 10},   {6, 0, 0, 0, 0},     // a zero time emits nothing
        {6, 0, 500, 7, 12}, {7, 0, 40, 3, 8},     {8, 0, 10, 1, 23},
        {9, 0, 10, 1, 6},   {10, -100, 10, 7, 12}, {-1, 0, 10, 1, 90},  // an empty slot only runs its timer
        {11, 0, 10, 1, 90}, {6, NAN, 10, 1, 6},
    };
    for (const Case &c : cases) {
        double fTimer = c.fTimer;
        EXPECT_EQ(GBallEffectRules::dueSteps(fTimer, c.nKind, c.fElapsed), c.nSteps) << c.nKind << " " << c.fTimer;
        EXPECT_DOUBLE_EQ(fTimer, c.fAfter) << c.nKind << " " << c.fTimer;
    }

    // A flying soul sees the frame's time, at most 10 ms while the minigame forces souls.
    EXPECT_EQ(GBallEffectRules::trailElapsed(7, true, 0, 16, false), 16);
    EXPECT_EQ(GBallEffectRules::trailElapsed(7, true, 0, 16, true), 10);
    EXPECT_EQ(GBallEffectRules::trailElapsed(7, false, 10, 16, false), 10);
    EXPECT_EQ(GBallEffectRules::trailElapsed(6, true, 0, 16, false), 0);
    EXPECT_TRUE(GBallEffectRules::isFlyingShot(0, 2));
    EXPECT_FALSE(GBallEffectRules::isFlyingShot(5, 2));
    EXPECT_FALSE(GBallEffectRules::isFlyingShot(0, 0));
}

class BallEffectsTest : public LauncherFixture {
protected:
    int32_t count(int32_t nList) { return _level->_particles[nList]._nCount; }
};

TEST_F(BallEffectsTest, TwoJokersOnThePathMakeOneTrail) {
    const int32_t w0 = addWave({-1, 0, 6, 1, 8}, 300);
    const int32_t w1 = addWave({-1, 9, 2}, 600);
    GWave &first = s()._wave[w0];
    GWave &second = s()._wave[w1];
    first.ball[2].nState = 1;  // an exploding joker is marked but trails nothing
    s()._wave[w1].ball[1].nLayer = 32767;  // nor is a ball not yet on the path
    _level->_fElapsedMillis = 10;
    _level->moveBallsEffects();

    EXPECT_TRUE(s().bJokerOnPath);
    EXPECT_EQ(first.ball[2].nColor, 6);
    EXPECT_EQ(first.ball[4].nColor, 6) << "8 becomes 6";
    EXPECT_EQ(second.ball[1].nColor, 9) << "hidden: left alone";
    // The trail goes to the first joker in play: ball 4 of the first wave.
    EXPECT_DOUBLE_EQ(double(first.ball[4].fEffectTimer), 6);
    EXPECT_DOUBLE_EQ(double(first.ball[4].fEffectPhase), -2.5);
    EXPECT_DOUBLE_EQ(double(first.ball[2].fEffectTimer), 0);
    // Ten passes of the six colours, two particles each.
    EXPECT_EQ(count(3), 60);
    EXPECT_EQ(count(4), 60);

    // A second joker in play still makes only one trail.
    second.ball[1].nLayer = 0;
    second.ball[2].nColor = 6;
    _level->_fElapsedMillis = 10;
    _level->moveBallsEffects();
    EXPECT_EQ(count(3), 120);
    EXPECT_DOUBLE_EQ(double(second.ball[2].fEffectTimer), 0);
    EXPECT_EQ(second.ball[1].nColor, 6);

    // No joker: the flag goes.
    for (GWave *lpWave : {&first, &second})
        for (int32_t i = 0; i < lpWave->nBalls; i++)
            lpWave->ball[i].nColor = 0;
    _level->moveBallsEffects();
    EXPECT_FALSE(s().bJokerOnPath);
}

TEST_F(BallEffectsTest, LaunchersBallsTrailIntoTheirOwnLists) {
    struct Case {
        int32_t nKind, nSlot, nState;
        int32_t nListA, nListB;
    } cases[] = {
        {6, 0, 2, 12, 12}, {6, 5, 2, 60, 60}, {6, 0, 0, 60, 60}, {8, 0, 2, 2, 1}, {9, 5, 0, 5, 5},
        {7, 5, 0, 1, 1},   {4, 0, 2, 0, 0},
    };
    for (const Case &c : cases) {
        for (KList<GParticleSystem> &list : _level->_particles)
            GParticleSystem::destroyList(list);
        GLauncher &l = launcher();
        l.nState = c.nState;
        l.nBallKind[c.nSlot] = c.nKind;
        l.fEffectTimer[c.nSlot] = 0;
        _level->_fElapsedMillis = 10;
        _level->applyBallEffect(0, c.nSlot);
        EXPECT_EQ(count(7), c.nListA) << c.nKind << " in slot " << c.nSlot;
        EXPECT_EQ(count(8), c.nListB) << c.nKind << " in slot " << c.nSlot;
        EXPECT_EQ(count(9) + count(10), 0);
    }
    _level->applyBallEffect(2, 0);
    _level->applyBallEffect(0, 6);
    _level->applyBallEffect(-1, -1);
}

TEST_F(BallEffectsTest, AnImpactBallGoesOffOnce) {
    flyShot(8, GPoint{400, 200}, 0, -10);
    launcher().nBonusId[0] = 17;
    _level->detonateImpactBomb(0, 0);
    const GLauncher &l = launcher();
    EXPECT_TRUE(l.bDetonated[0]);
    EXPECT_DOUBLE_EQ(double(l.impactPos[0].x), 400);
    EXPECT_DOUBLE_EQ(double(l.impactPos[0].y), 200);
    EXPECT_DOUBLE_EQ(double(l.fImpactRadius[0]), 0);
    EXPECT_DOUBLE_EQ(double(l.fImpactSpeed[0]), 7.0);
    EXPECT_DOUBLE_EQ(double(l.fImpactTimer[0]), 0);
    EXPECT_EQ(l.nImpactShot[0], 17);

    // The second tap finds it gone off: nothing changes.
    launcher().shotPos[0] = GPoint{400, 150};
    launcher().fImpactRadius[0] = 30;
    _level->detonateImpactBomb(0, 0);
    EXPECT_DOUBLE_EQ(double(l.impactPos[0].y), 200);
    EXPECT_DOUBLE_EQ(double(l.fImpactRadius[0]), 30);

    // Only an impact ball in flight goes off.
    struct Case {
        int32_t nKind, nState, nShot;
    } cases[] = {{0, 2, 1}, {10, 2, 1}, {8, 0, 1}, {8, 2, 5}, {8, 2, -1}};
    for (const Case &c : cases) {
        launcher().nState = c.nState;
        if (c.nShot >= 0 && c.nShot < 5) {
            launcher().nBallKind[c.nShot] = c.nKind;
            launcher().bDetonated[c.nShot] = 0;
        }
        _level->detonateImpactBomb(0, c.nShot);
        if (c.nShot >= 0 && c.nShot < 5) {
            EXPECT_FALSE(l.bDetonated[c.nShot]) << c.nKind << " " << c.nState;
        }
    }
    _level->detonateImpactBomb(2, 0);
}

} // namespace
