/*
 * Runs explosions on a small hand-built level, then checks both the changed state and the calls
 * that a recorder collected: scores, rewards, sounds, drops and achievements. Five tests explode
 * part of one wave that a shared helper sets up. The last builds four waves and runs the
 * stray-wave pass before the stray-pusher pass.
 */
#include "ChainFixture.h"
#include "GExplosion.h"

#include <gtest/gtest.h>

using namespace chaintest;

namespace {

struct Blast {
    std::unique_ptr<GState> s = makeState();
    // Built from *s, so s has to stay declared above it: members are initialised in declaration
    // order.
    chaintest::RecordingEffects fx{*s};

    Blast() {
        setStraightPath(*s, 0, 0, 300, 3000);
        // Index 0 (-1) is the pusher. The balls stand 33 apart with the last at 800, which puts
        // the pusher at 635.
        addMovingWave(*s, {-1, 0, 1, 1, 1, 2}, 800);
    }
    void explodeRun(int32_t nChain, int32_t nCombo, bool bSpecial = false, int32_t nSlot = 1) {
        s->nChain[0] = nChain;
        s->nCombo[0] = nCombo;
        s->_wave[0].ball[3].bFlag8 = bSpecial;
        // The end index is exclusive: 2 and 5 take balls 2, 3 and 4, the run of colour 1.
        GExplosion::explodeBalls(*s, 0, 2, 5, true, 0, nSlot, fx);
    }
};

}  // namespace

TEST(Explosion, ScoreTable) {
    using GExplosionScore::Text;
    struct Case {
        int32_t chain, combo;
        bool special;
        int32_t points;
        uint32_t text;
        int32_t value;
    } cases[] = {
        {1, 1, false, 300, 0, -1},
        {2, 1, false, 600, 1167, 1},
        {1, 3, false, 400, 1168, 3},
        {1, 1, true, 5300, 1169, -1},
    };
    for (const Case &c : cases) {
        // An explosion changes the state, so each case needs a fresh level.
        Blast b;
        b.explodeRun(c.chain, c.combo, c.special);
        EXPECT_EQ(b.fx.nScore[0], c.points) << c.chain << " " << c.combo;
        ASSERT_EQ(b.fx.rewards.size(), 1u);
        EXPECT_EQ(b.fx.rewards[0].text.nMessage, c.text);
        EXPECT_EQ(b.fx.rewards[0].text.nValue, c.value);
        EXPECT_EQ(b.fx.rewards[0].nPoints, c.points);
        EXPECT_EQ(b.fx.achievements, c.special ? std::vector<int32_t>{2} : std::vector<int32_t>{});
        EXPECT_EQ(b.fx.sounds, std::vector<int32_t>{4});
        EXPECT_EQ(b.s->nExploded, 3);
        EXPECT_EQ(b.s->nComboBalls[0], 3);
        EXPECT_EQ(b.s->nStat[4], 3);
        EXPECT_EQ(b.s->_wave[0].nOwner, 0);
    }
}

TEST(Explosion, TheRectangleCoversTheBallsAndChainsGrowTheParticles) {
    Blast b;
    b.explodeRun(3, 1);
    // Balls at 701, 734 and 767 on the line y = 300.
    const GRectangle r = b.fx.rewards[0].rect;
    EXPECT_NEAR(r.x1, 701 - 18, 1e-6);
    EXPECT_NEAR(r.x2, 767 + 18, 1e-6);
    EXPECT_NEAR(r.y1, 282, 1e-6);
    EXPECT_NEAR(r.y2, 318, 1e-6);
    // A chain of 3 gives 1 + 2 * 0.25 = 1.5, recorded once for each ball.
    EXPECT_EQ(b.fx.ballFactors, (std::vector<double>{1.5, 1.5, 1.5}));
    // A chain of two or more may drop a bonus item, in the player's game only.
    EXPECT_EQ(b.fx.drops, 1);
    Blast demo;
    demo.explodeRun(3, 1, false, 0);
    EXPECT_EQ(demo.fx.drops, 0);
    Blast plain;
    plain.explodeRun(1, 1);
    EXPECT_EQ(plain.fx.drops, 0);
}

TEST(Explosion, AchievementsForLongCombosAndChains) {
    Blast b;
    b.explodeRun(6, 20);
    EXPECT_EQ(b.fx.achievements, (std::vector<int32_t>{4, 5}));
    Blast c;
    // One step lower in both counters earns neither achievement.
    c.explodeRun(5, 19);
    EXPECT_TRUE(c.fx.achievements.empty());
}

TEST(Explosion, NotCausedByThePlayerItScoresNothing) {
    Blast b;
    // This chain would double the points, so a score of zero must come from the cause and not from
    // the counters.
    b.s->nChain[0] = 2;
    GExplosion::explodeBalls(*b.s, 0, 2, 5, false, 1, 1, b.fx);
    EXPECT_EQ(b.fx.nScore[0] + b.fx.nScore[1], 0);
    EXPECT_TRUE(b.fx.rewards.empty());
    EXPECT_EQ(b.fx.sounds, std::vector<int32_t>{4});
    EXPECT_EQ(b.s->nExploded, 3);
    EXPECT_EQ(b.s->_wave[0].nOwner, 1);
}

TEST(Explosion, APusherWithNothingLeftExplodesAndDropsItem11) {
    Blast b;
    // With ball 1 already going and balls 2 to 5 going now, the pusher has no ball left to drive.
    b.s->_wave[0].ball[1].nState = 1;  // already exploding
    b.s->_wave[0].ball[5].nColor = 1;
    b.s->nChain[0] = 2;
    GExplosion::explodeBalls(*b.s, 0, 2, 6, true, 0, 1, b.fx);
    EXPECT_EQ(b.fx.pushers, std::vector<int32_t>{0});
    EXPECT_EQ(b.s->_wave[0].ball[0].nState, 1);
    EXPECT_EQ(b.s->nExploded, 5);  // four balls and the pusher
    ASSERT_EQ(b.fx.catchables.size(), 1u);
    EXPECT_EQ(b.fx.catchables[0].nKind, 11);
    EXPECT_NEAR(b.fx.catchables[0].point.x, (635 - 18 + 800 + 18) / 2.0, 1e-6);  // with the pusher
    // The pusher counts as a fifth ball, and the chain of 2 doubles the 500.
    EXPECT_EQ(b.fx.nScore[0], 100 * 5 * 2);
    EXPECT_EQ(b.fx.drops, 0);  // no chance drop beside the pusher's item
}

TEST(Explosion, StrayWavesAndLonePushersExplode) {
    auto s = makeState();
    setStraightPath(*s, 0, 0, 300, 3000);
    chaintest::RecordingEffects fx(*s);
    addMovingWave(*s, {1, 2, 3}, 150);   // no pusher behind it
    addMovingWave(*s, {-1}, 200);         // a lone pusher that drives the next one
    addMovingWave(*s, {3, 0}, 400);
    addMovingWave(*s, {-1}, 1500);        // a lone pusher with nothing ahead
    GExplosion::explodeStrayWaves(*s, 1, fx);
    EXPECT_EQ(s->_wave[0].nState, 4);
    // Wave 2 has no pusher of its own but survives, because the lone pusher of wave 1 drives it.
    EXPECT_EQ(s->_wave[2].nState, 3);
    EXPECT_EQ(s->nExploded, 3);
    EXPECT_EQ(fx.nScore[0], 0);
    GExplosion::explodeStrayPushers(*s, fx);
    EXPECT_EQ(fx.pushers, std::vector<int32_t>{3});
    EXPECT_EQ(s->_wave[1].ball[0].nState, 0);
}
