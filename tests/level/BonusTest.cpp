// Caught bonus items: the slot of the item's group (a busy group loses the item), what each
// kind does, the chain marked by the time bonuses, the coins, and the texts that announce them.

#include "InterfaceFixture.h"

#include "GApp.h"
#include "GReward.h"

#include <gtest/gtest.h>

namespace leveltest {
namespace {

class BonusTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        reset();
        setMessage(G_MSG_BONUS_COIN_SINGULAR, "+%d coin");
        setMessage(G_MSG_BONUS_COIN_PLURAL, "+%d coins");
    }
    /** Free slots, no kind caught, no texts; launcher 0 ready with colours 2 and 4. */
    void reset() {
        _level->cleanup();
        for (uint8_t &bUsed : s()._bBonusUsed)
            bUsed = 0;
        for (GBonusSlot &slot : s().bonus) {
            slot.nKind = slot.nLauncher = slot.nScanId = slot.nColor = -1;
            slot.fTimer = 0;
            slot.fSweep = -10000;
        }
        GLauncher &launcher = s().launcher[0];
        launcher.nState = 0;
        launcher.nBallKind[0] = 2;
        launcher.nBallKind[5] = 4;
        launcher.fShotSpeed = 7;
        s().launcher[1].nState = -1;
    }
    GState &s() { return _level->state(); }
    /** Item 4 of a kind falling at (400, 300), caught by launcher 0. */
    void catchItem(int32_t nKind, int32_t nLauncher = 0) {
        GCatchable &item = s()._catchable[4];
        item.nState = 1;
        item.nKind = nKind;
        item.fRadius = nKind == 10 ? 25 : 30;
        item.pos.x = 400;
        item.pos.y = 300;
        _level->activateBonus(nLauncher, 4);
    }
    std::vector<std::string> rewards() {
        std::vector<std::string> texts;
        for (GReward *r = _level->_rewards._lpHead; r; r = static_cast<GReward *>(r->_lpNext))
            texts.push_back(r->szText);
        return texts;
    }
};

TEST_F(BonusTest, EachKindInItsGroupsSlot) {
    struct Case {
        int32_t nKind, nGroup;
        double fTimer;
        int32_t nLoaded, nNext;
        double fShotSpeed;
    };
    const Case cases[] = {
        {0, 0, 5000, 2, 4, 7},   {1, 0, 5000, 2, 4, 7},  {2, 0, 5000, 2, 4, 7},   {5, 2, 10000, 2, 4, 2 * 3 + 11},
        {9, 3, 15000, 2, 4, 7},  {6, 4, 0, 6, 4, 7},     {7, 4, 0, 7, 4, 7},      {8, 4, 0, 8, 4, 7},
        {12, 4, 0, 9, 4, 7},     {13, 0, 0, 10, 4, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nKind);
        reset();
        s().nUpgrade[1] = 3;
        catchItem(c.nKind);
        const GBonusSlot &slot = s().bonus[c.nGroup];
        EXPECT_EQ(slot.nKind, c.nKind);
        EXPECT_EQ(slot.nLauncher, 0);
        EXPECT_EQ(slot.nColor, 2);
        EXPECT_EQ(double(slot.fTimer), c.fTimer);
        EXPECT_EQ(slot.nScanId, -1);
        EXPECT_TRUE(s()._bBonusUsed[c.nKind]);
        EXPECT_EQ(s().launcher[0].nBallKind[0], c.nLoaded);
        EXPECT_EQ(s().launcher[0].nBallKind[5], c.nNext);
        EXPECT_EQ(double(s().launcher[0].fShotSpeed), c.fShotSpeed);
        EXPECT_EQ(rewards(), std::vector<std::string>{GApp::getMessage(c.nKind >= 12 ? G_MSG_BONUS_RAINBOW_HAMMER + (c.nKind - 12)
                                                                                       : G_MSG_BONUS_SLOW + c.nKind)});
    }
}

TEST_F(BonusTest, ScannersSweepFromTheTopWithAScanId) {
    catchItem(4);
    const GBonusSlot &slot = s().bonus[1];
    EXPECT_EQ(slot.nKind, 4);
    EXPECT_EQ(double(slot.fSweep), 0);
    EXPECT_EQ(double(slot.fTimer), 0);
    EXPECT_GE(slot.nScanId, 0);
}

TEST_F(BonusTest, BusyGroupOrAbsentLauncherLosesTheItem) {
    s().bonus[0].nKind = 1; // a stop runs
    catchItem(0);
    EXPECT_EQ(s().bonus[0].nKind, 1);
    EXPECT_FALSE(s()._bBonusUsed[0]);
    EXPECT_TRUE(rewards().empty());
    catchItem(6, 1); // launcher 1 is absent
    EXPECT_EQ(s().bonus[4].nKind, -1);
    // The impact hammer shares the time bonuses' slot: the running stop keeps it out.
    catchItem(13);
    EXPECT_EQ(s().bonus[0].nKind, 1);
    EXPECT_EQ(s().launcher[0].nBallKind[0], 2);
}

TEST_F(BonusTest, TheImpactHammerHoldsTheTimeBonusesSlotForOneTick) {
    // A running slow keeps it out.
    catchItem(0);
    catchItem(13);
    EXPECT_EQ(s().bonus[0].nKind, 0);
    EXPECT_EQ(s().launcher[0].nBallKind[0], 2) << "the item is lost";
    // Caught alone it loads the launcher and holds slot 0 until the next tick: a slow caught
    // meanwhile is lost, one caught after it runs.
    reset();
    catchItem(13);
    EXPECT_EQ(s().bonus[0].nKind, 13);
    EXPECT_EQ(s().launcher[0].nBallKind[0], 10);
    catchItem(0);
    EXPECT_EQ(s().bonus[0].nKind, 13);
    _level->_fElapsedMillis = 10;
    _level->moveBonuses();
    EXPECT_EQ(s().bonus[0].nKind, -1);
    catchItem(0);
    EXPECT_EQ(s().bonus[0].nKind, 0);
    EXPECT_EQ(double(s().bonus[0].fTimer), 5000);
}

TEST_F(BonusTest, SpecialBallsWaitForTheShotInFlight) {
    s().launcher[0].nState = 2;
    catchItem(8);
    EXPECT_EQ(s().launcher[0].nBallKind[0], 2);
    EXPECT_EQ(s().launcher[0].nBallKind[5], 8);
    s().bonus[4].nKind = -1;
    catchItem(12);
    EXPECT_EQ(s().launcher[0].nBallKind[5], 9) << "the hammer waits as the next ball";
    // A special ball loaded: the slot takes the next ball's colour.
    s().launcher[0].nState = 0;
    s().launcher[0].nBallKind[0] = 7;
    s().launcher[0].nBallKind[5] = 5;
    s().bonus[2].nKind = -1;
    catchItem(5);
    EXPECT_EQ(s().bonus[2].nColor, 5);
}

TEST_F(BonusTest, TimeBonusesMarkTheMovingWaves) {
    s()._nWaveCount = 4;
    const int32_t states[4] = {1, 3, 4, 3};
    for (int32_t w = 0; w < 4; w++)
        s()._wave[w].nState = states[w];
    catchItem(2);
    EXPECT_FALSE(s()._wave[0].bTimeBonus);
    EXPECT_TRUE(s()._wave[1].bTimeBonus);
    EXPECT_TRUE(s()._wave[2].bTimeBonus);
    EXPECT_TRUE(s()._wave[3].bTimeBonus);
    s()._wave[1].bTimeBonus = 0;
    catchItem(6);
    EXPECT_FALSE(s()._wave[1].bTimeBonus);
}

TEST_F(BonusTest, CoinsPayAtOnceWithTwoTextsRaisedWhenTheFingerIsLow) {
    for (bool bLow : {false, true}) {
        SCOPED_TRACE(bLow);
        _level->cleanup();
        _level->_input[0].y = bLow ? 510 : 300;
        int32_t nScore = s().nScore[0];
        catchItem(10);
        EXPECT_EQ(s().nScore[0], nScore + 1000);
        EXPECT_EQ(s().bonus[5].nKind, -1) << "the slot is free at once";
        EXPECT_FALSE(s()._bBonusUsed[10]);
        ASSERT_EQ(rewards(), (std::vector<std::string>{"+1 coin", "1000"}));
        GReward *lpCoin = _level->_rewards._lpHead;
        GReward *lpPoints = _level->_rewards._lpTail;
        // The item's square from 275 + 20 down; its text 13 above, the points 26 above that.
        double fTop = 300 - 25 + 20 - 13 - (bLow ? 45 : 0);
        EXPECT_DOUBLE_EQ(lpCoin->y, fTop);
        EXPECT_DOUBLE_EQ(lpPoints->y, fTop - 26);
    }
    catchItem(11);
    EXPECT_EQ(s().nCoins[0], 1 + 1 + 5);
    EXPECT_EQ(rewards().back(), "5000");
    EXPECT_EQ(rewards()[rewards().size() - 2], "+5 coins");
}

} // namespace
} // namespace leveltest
