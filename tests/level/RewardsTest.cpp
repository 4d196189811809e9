// The floating reward texts: placement, keeping new texts on the screen with their partner,
// pushing older texts aside, and the fade timing.

#include "InterfaceFixture.h"

#include "GApp.h"
#include "GLevelChainEffects.h"
#include "GReward.h"

#include <gtest/gtest.h>

namespace leveltest {
namespace {

class RewardsTest : public InterfaceFixture {
protected:
    /** A reward at a place, of a width. */
    GReward *reward(double x, double y, double fWidth) {
        GRectangle rect;
        rect.x1 = x;
        rect.y1 = y + 13;
        rect.x2 = x + fWidth;
        rect.y2 = y + 40;
        GReward *lpReward = _level->addReward(rect, std::string(static_cast<size_t>(fWidth / 10), 'x').c_str());
        EXPECT_DOUBLE_EQ(lpReward->x, x);
        EXPECT_DOUBLE_EQ(lpReward->y, y);
        return lpReward;
    }
    int count() const { return _level->_rewards._nCount; }
};

TEST_F(RewardsTest, NewTextIsCentredAboveTheRectangleAndCut) {
    GRectangle rect;
    rect.x1 = 100;
    rect.y1 = 200;
    rect.x2 = 180;
    rect.y2 = 240;
    GReward *lpReward = _level->addReward(rect, "1000");
    EXPECT_DOUBLE_EQ(lpReward->width, 40);
    EXPECT_DOUBLE_EQ(lpReward->x, 120);
    EXPECT_DOUBLE_EQ(lpReward->y, 187);
    EXPECT_FLOAT_EQ(lpReward->fAlpha, 2.0f);
    std::string szLong(400, 'y');
    EXPECT_EQ(std::string(_level->addReward(rect, szLong.c_str())->szText), szLong.substr(0, 255));
    EXPECT_EQ(_level->_rewards._lpTail->_lpPrev, lpReward);
}

TEST_F(RewardsTest, FixKeepsThePairOnScreenAndTogether) {
    struct Case {
        double ax, ay, bx, by;
        double fWidth;
        double ax2, ay2, bx2, by2;
    };
    const Case cases[] = {
        {300, 10, 300, 36, 60, 300, 26, 300, 52},   // a above the top: both down
        {300, 50, 300, 5, 60, 300, 71, 300, 26},    // b above the top: both down
        {-15, 100, 0, 126, 60, 0, 100, 15, 126},    // a past the left edge: both right
        {760, 100, 770, 126, 60, 730, 100, 740, 126}, // b past the right edge: both left by b's overrun
        {400, 300, 400, 326, 60, 400, 300, 400, 326}, // inside: nothing moves
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << "," << c.ay << " " << c.bx << "," << c.by);
        GReward *a = reward(c.ax, c.ay, c.fWidth);
        GReward *b = reward(c.bx, c.by, c.fWidth);
        _level->fixRewards(a, b);
        EXPECT_DOUBLE_EQ(a->x, c.ax2);
        EXPECT_DOUBLE_EQ(a->y, c.ay2);
        EXPECT_DOUBLE_EQ(b->x, c.bx2);
        EXPECT_DOUBLE_EQ(b->y, c.by2);
        EXPECT_FALSE(a->bFastFade || b->bFastFade);
        _level->cleanup();
    }
    // A lone text near the top moves alone.
    GReward *lpOther = reward(500, 300, 40);
    GReward *lpAlone = reward(100, 3, 40);
    _level->fixRewards(lpAlone, nullptr);
    EXPECT_DOUBLE_EQ(lpAlone->y, 26);
    EXPECT_DOUBLE_EQ(lpOther->y, 300);
}

TEST_F(RewardsTest, OverlappedOlderTextsFadeFast) {
    GReward *lpBeside = reward(100, 100, 50);   // touches the new one's left edge only
    GReward *lpUnder = reward(160, 110, 50);    // overlaps
    GReward *lpBelow = reward(160, 126, 50);    // touches its bottom edge only
    GReward *lpNew = reward(150, 100, 50);
    _level->fixRewards(lpNew, nullptr);
    EXPECT_FALSE(lpBeside->bFastFade);
    EXPECT_TRUE(lpUnder->bFastFade);
    EXPECT_FALSE(lpBelow->bFastFade);
    EXPECT_FALSE(lpNew->bFastFade);
}

TEST_F(RewardsTest, FadeTiming) {
    GReward *lpPlain = reward(100, 300, 40);
    GReward *lpCovered = reward(400, 300, 40);
    lpCovered->bFastFade = true;
    // Covered at 2.0: 0.9 after one tick, 0.1 less on each of the next eight, gone on the tenth.
    _level->moveRewards();
    EXPECT_FLOAT_EQ(lpCovered->fAlpha, 0.9f);
    for (int i = 2; i <= 9; i++)
        _level->moveRewards();
    EXPECT_NEAR(lpCovered->fAlpha, 0.1f, 1e-5);
    EXPECT_EQ(count(), 2);
    _level->moveRewards();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(_level->_rewards._lpHead, lpPlain);

    // Untouched: fully shown (alpha 1 or more) for 100 ticks, gone on tick 201.
    for (int i = 11; i <= 100; i++)
        _level->moveRewards();
    EXPECT_GE(lpPlain->fAlpha, 1.0f);
    EXPECT_NEAR(lpPlain->y, 300 - 10, 1e-9);
    for (int i = 101; i <= 200; i++)
        _level->moveRewards();
    EXPECT_EQ(count(), 1);
    _level->moveRewards();
    EXPECT_EQ(count(), 0);
}

TEST_F(RewardsTest, DrawnWithTheirBlendCappedAtOne) {
    GReward *lpReward = reward(100, 300, 30);
    lpReward->fAlpha = 0.4f;
    reward(200, 300, 30);
    _level->blitRewards();
    auto glyphs = _batch.named("blitFastRectFxF");
    ASSERT_EQ(glyphs.size(), 6u);
    EXPECT_FLOAT_EQ(glyphs[0].fArgs[7], 0.4f);
    EXPECT_FLOAT_EQ(glyphs[3].fArgs[7], 1.0f);
    EXPECT_FLOAT_EQ(_small._fBlend, 1.0f);
}

TEST_F(RewardsTest, ExplosionShowsItsTextWithThePointsAboveIt) {
    setMessage(G_MSG_PLAY_COMBO, "Chain x%d");
    setMessage(G_MSG_PLAY_SKILL, "100% skill");
    GLevelChainEffects effects(*_level);
    GRectangle rect;
    rect.x1 = 300;
    rect.y1 = 20;
    rect.x2 = 340;
    rect.y2 = 60;
    GExplosionScore::Text chain;
    chain.nMessage = G_MSG_PLAY_COMBO;
    chain.nValue = 2;
    effects.showReward(rect, chain, 750);
    ASSERT_EQ(count(), 2);
    GReward *lpText = _level->_rewards._lpHead;
    GReward *lpPoints = _level->_rewards._lpTail;
    EXPECT_STREQ(lpText->szText, "Chain x2");
    EXPECT_STREQ(lpPoints->szText, "750");
    // 26 apart, the pair pushed down together until the points are at 26.
    EXPECT_DOUBLE_EQ(lpPoints->y, 26);
    EXPECT_DOUBLE_EQ(lpText->y, 52);
    // A text shown as it is keeps its '%'; no text: the points alone.
    GExplosionScore::Text skill;
    skill.nMessage = G_MSG_PLAY_SKILL;
    effects.showReward(rect, skill, 10);
    EXPECT_STREQ(static_cast<GReward *>(_level->_rewards._lpTail->_lpPrev)->szText, "100% skill");
    effects.showReward(rect, GExplosionScore::Text(), 20);
    EXPECT_EQ(count(), 5);
    EXPECT_STREQ(_level->_rewards._lpTail->szText, "20");
    // The score goes through the level's counter.
    effects.addToScore(0, 750);
    EXPECT_EQ(_level->state().nScore[0], 750);
}

} // namespace
} // namespace leveltest
