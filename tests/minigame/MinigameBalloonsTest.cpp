// Balloons, mines and shots on small fixtures: the free list, the deal per world and its replay
// from a seed, a colour balloon split by shots down to coins, a ring setting off a chain, a hit
// across the wrap, the order in which a minigame completes, and coins that wait for a slot.

#include "FakeGraphic.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigameRules.h"
#include "GRandom.h"
#include "MinigameFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace minigametest {
namespace {

// Steps the balloon logic by hand instead of through whole frames: a test places balloons, mines
// or a shot, calls moveBalloons and collide, then reads the slots, counters and phase. A balloon
// slot goes from 0 (free) to 1 (floating) to 2 (popped and fading), and back to 0. Launcher 0
// carries the one shot, and a test sets its state to 0 once that shot must hit nothing more. Coins
// go into the level's own item slots, so the later tests watch both the minigame's state and the
// level's.
class MinigameBalloons : public MinigameFixture {
protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        // addBalloon takes its slot from this list, so the list must be linked before a test
        // places anything.
        GMinigameRules::linkFreeList(balloons());
        _minigame->_nPhase = G_MINIGAME_PLAYING;
    }
    int32_t countState(int32_t nState) const {
        // Slot 1 is the one the fixture makes active; it is read directly because balloons() is
        // not const.
        int32_t n = 0;
        for (const GMinigameBalloon &b : _minigame->_state[1].balloons)
            n += b.nState == nState;
        return n;
    }
    int32_t fallingCoins() {
        int32_t n = 0;
        for (const GCatchable &item : level()._catchable)
            n += item.nState == 1 && item.nKind == 11;
        return n;
    }
    /** One logic tick of the balloons. */
    void tick() {
        // The tick counts expected below rest on one call of each per tick, with the move first so
        // that collide sees the new positions.
        _minigame->moveBalloons();
        _minigame->collide();
    }
};

TEST_F(MinigameBalloons, FreeListTakesFromItsHeadAndTakesBackOnlyBalloonsInUse) {
    // A fresh list hands out its slots in index order, and the pool must be used up here for the
    // -1 below.
    for (int32_t i = 0; i < GMinigameState::kBalloons; i++)
        ASSERT_EQ(_minigame->allocateBalloon(), i);
    EXPECT_EQ(_minigame->allocateBalloon(), -1);
    _minigame->freeBalloon(7);
    EXPECT_EQ(_minigame->allocateBalloon(), 7);
    // Freeing 3 and then 9 puts 9 at the head with 3 behind it. Taking 9 leaves 3 as the only free
    // slot, which is the state copied below.
    _minigame->freeBalloon(3);
    _minigame->freeBalloon(9);
    EXPECT_EQ(_minigame->allocateBalloon(), 9) << "the last freed is taken first";

    // Out of range, or already free (the head, or deeper in the list): refused, nothing changes.
    const GMinigameState before = balloons();
    // The log may already hold such lines, so only the increase is compared.
    const int nAssertions = ggametest::logLinesWith("assertion failed in GMinigame.cpp");
    for (int32_t nIndex : {-1, 100, 3})
        _minigame->freeBalloon(nIndex);
    // Slot 7 is in use, so the first call succeeds and makes it the head. The second call is
    // refused, and so is freeing 3, now deeper in the list. With the three refusals of the loop
    // that makes five.
    _minigame->freeBalloon(7);
    _minigame->freeBalloon(7);
    _minigame->freeBalloon(3);
    EXPECT_EQ(ggametest::logLinesWith("assertion failed in GMinigame.cpp") - nAssertions, 5);
    // Taking 7 again undoes the one successful free, so the whole state must match the copy byte
    // for byte.
    EXPECT_EQ(_minigame->allocateBalloon(), 7);
    EXPECT_EQ(memcmp(&before, &balloons(), sizeof(before)), 0);
}

TEST_F(MinigameBalloons, WorldsDealTheirBalloonsAndASeedDealsTheSameAgain) {
    const struct {
        int32_t nWorld, nColors, nMines;
    } cases[] = {{1, 5, 1}, {4, 8, 2}, {10, 14, 4}};
    for (const auto &c : cases) {
        setWorld(c.nWorld);
        _minigame->setup();
        const GMinigameState &s = balloons();
        // World 1 deals 5 colour balloons and 1 mine: slots 0 to 5 are taken and the free list
        // starts at 6.
        EXPECT_EQ(s.nToSpawn, c.nColors + c.nMines);
        EXPECT_EQ(s.nColorLeft, c.nColors);
        EXPECT_EQ(s.nColorTotal, c.nColors);
        EXPECT_EQ(s.nStat[5], c.nColors);
        EXPECT_EQ(s.nFreeHead, s.nToSpawn);
        for (int32_t i = 0; i < s.nToSpawn; i++) {
            const GMinigameBalloon &b = s.balloons[i];
            EXPECT_EQ(b.nState, 1);
            // In world 4, with 2 mines, slots 0 and 1 hold mines and slots 2 to 9 hold colour
            // balloons.
            EXPECT_EQ(b.nType == GMinigameState::kMine, i < c.nMines) << "mines first";
            EXPECT_GE(b.fX, 0);
            EXPECT_LE(b.fX, 800);
            EXPECT_LE(b.fY, 552) << "above the bar";
            EXPECT_GE(b.fSpeed, 0.3);
            EXPECT_LE(b.fSpeed, 2.0);
        }
        EXPECT_EQ(s.balloons[s.nToSpawn].nState, 0);
    }
    // The seed is set again right before each deal, since a deal uses up random numbers. The
    // second deal also starts from a used state, so equal bytes show that nothing of the earlier
    // round remains.
    GRandom::seed(99);
    _minigame->setup();
    const GMinigameState first = balloons();
    GRandom::seed(99);
    _minigame->setup();
    EXPECT_EQ(memcmp(&first, &balloons(), sizeof(first)), 0);
}

TEST_F(MinigameBalloons, AColourBalloonTakesSevenShotsAndDropsFourCoins) {
    // A full-size balloon splits into two at scale 0.75, and each of those into two smaller ones.
    // That makes 1 + 2 + 4 = 7 pops, and only the last four drop a coin.
    addBalloon(2, 400, 300);
    int32_t nShots = 0;
    // The limit of 10 ends the loop if the count of balloons left never reaches zero.
    for (; nShots < 10 && balloons().nColorLeft > 0; nShots++) {
        // One balloon a shot: the floating ones stand 100 pixels apart, the shot on the first.
        int32_t nFirst = -1, k = 0;
        for (int32_t i = 0; i < GMinigameState::kBalloons; i++) {
            GMinigameBalloon &b = balloons().balloons[i];
            if (b.nState != 1)
                continue;
            b.fX = 100.0 + 100 * k++;
            if (nFirst < 0)
                nFirst = i;
        }
        ASSERT_GE(nFirst, 0);
        level().launcher[0].nState = 0;
        _minigame->moveBalloons(); // the launcher was loaded again: the children can be hit now
        // Read after the move, so that the shot is placed where the balloon is now.
        const double x = balloons().balloons[nFirst].fX;
        flyShotAt(x, 300);
        _minigame->collide();
        EXPECT_EQ(balloons().balloons[nFirst].nState, 2);
        // The same shot never pops a child it split off.
        _minigame->collide();
    }
    const GMinigameState &s = balloons();
    EXPECT_EQ(nShots, 7);
    EXPECT_EQ(fallingCoins(), 4);
    EXPECT_EQ(s.nStat[2], 7);
    EXPECT_EQ(s.nColorTotal, 7);
    EXPECT_EQ(s.nStat[5], 7);
    EXPECT_EQ(s.nColorLeft, 0);
    EXPECT_EQ(level().nStat[5], 4) << "four items released";
    // All seven popped balloons can still be counted: the loop makes only seven moves, fewer than
    // the 12 ticks a pop takes to fade.
    int32_t nScales[3] = {};
    for (const GMinigameBalloon &b : s.balloons)
        if (b.nState == 2)
            nScales[b.fScale == 1 ? 0 : b.fScale == 0.75f ? 1 : 2]++;
    EXPECT_EQ(nScales[0], 1);
    EXPECT_EQ(nScales[1], 2);
    EXPECT_EQ(nScales[2], 4);
}

TEST_F(MinigameBalloons, AMinesRingSetsOffAnotherWhoseRingPopsABalloonWithoutSplitOrCoin) {
    // The mines and the first balloon stand 150 apart, so c is 150 from b but 300 from a.
    const int32_t a = addBalloon(GMinigameState::kMine, 100, 300);
    const int32_t b = addBalloon(GMinigameState::kMine, 250, 300);
    const int32_t c = addBalloon(0, 400, 300);
    const int32_t d = addBalloon(1, 700, 300);
    flyShotAt(100, 300);
    _minigame->collide();
    // The shot is taken out of play, so whatever pops from here on is popped by a ring.
    level().launcher[0].nState = 0;
    EXPECT_TRUE(balloons().balloons[a].bRing);
    int32_t nTicks = 0;
    // The loop stops on the tick in which c pops, while its slot still reads 2 and has not been
    // freed.
    for (; nTicks < 200 && balloons().balloons[c].nState == 1; nTicks++)
        tick();
    const GMinigameState &s = balloons();
    EXPECT_EQ(s.balloons[b].nState, 2) << "the second mine went off";
    EXPECT_EQ(s.balloons[c].nState, 2) << "its ring popped the balloon";
    EXPECT_GT(nTicks, 30) << "only the second ring reaches it";
    EXPECT_EQ(s.nStat[4], 2);
    EXPECT_EQ(s.nStat[2], 0) << "no shot popped a colour balloon";
    EXPECT_EQ(s.nColorLeft, 1);
    EXPECT_EQ(countState(1), 1) << "no split";
    EXPECT_EQ(fallingCoins(), 0);
    for (int32_t i = 0; i < 300; i++)
        tick();
    EXPECT_EQ(s.balloons[d].nState, 1) << "too far for either ring";
    EXPECT_EQ(countState(2), 0) << "the rings ended and the popped ones are free again";
    EXPECT_EQ(countState(0), GMinigameState::kBalloons - 1);
}

TEST_F(MinigameBalloons, ABalloonAtThirtyIsHitAndDrawnAtEightHundredThirty) {
    const int32_t i = addBalloon(3, 30, 300, 0.5f);
    // 830 is 30 plus the 800 of the wrap, so the shot meets the balloon only if the distance is
    // taken across the edge.
    flyShotAt(830, 300);
    _minigame->collide();
    EXPECT_EQ(balloons().balloons[i].nState, 2);
    addBalloon(3, 30, 300);
    auto &sheet = fake(148);
    sheet.clear();
    _minigame->blitBalloons();
    std::vector<float> xs;
    for (const FakeCall &call : sheet.named("blitAlphaRectFxF"))
        xs.push_back(call.fArgs[4]);
    // Each balloon is drawn at 30 - 49 = -19 and again 800 further right at 781; the half-size one
    // gets the same x.
    EXPECT_EQ(xs, (std::vector<float>{-19, 781, -19, 781})) << "the popping one and the new one, both twice";
}

TEST_F(MinigameBalloons, CompletesAfterTheMinesTurnedToCoinsAndEveryItemIsGone) {
    addBalloon(GMinigameState::kMine, 200, 200);
    addBalloon(4, 600, 200, 0.5f);
    flyShotAt(600, 200);
    tick();
    level().launcher[0].nState = 0;
    EXPECT_EQ(fallingCoins(), 1);
    int32_t nTicks = 0;
    // The increment is skipped once bCleared is set, so nTicks is the number of ticks run.
    while (!balloons().bCleared && nTicks++ < 100)
        tick();
    EXPECT_EQ(nTicks, 13) << "cleared on the tick after the pop has faded (12 ticks)";
    EXPECT_EQ(fallingCoins(), 1) << "the mine turns into coins one tick later";
    tick();
    // The coin of the popped balloon and three from the mine make four.
    EXPECT_EQ(fallingCoins(), 4);
    for (int32_t i = 0; i < 50; i++)
        tick();
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PLAYING) << "items still fall";
    // Emptying the slots by hand takes the place of the items being caught or lost, the last thing
    // completion waits for.
    for (GCatchable &item : level()._catchable)
        item.nState = 0;
    tick();
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_COMPLETED);
    EXPECT_EQ(balloons().nStat[4], 0) << "a mine that turned into coins did not explode";
}

TEST_F(MinigameBalloons, ACoinWaitsForAFreeSlotAndTheMinigameWaitsForIt) {
    // Every slot is taken by an item of another kind, so the coin finds no room and fallingCoins
    // would not count these.
    for (GCatchable &item : level()._catchable) {
        item.nState = 1;
        item.nKind = 0;
    }
    addBalloon(1, 500, 250, 0.5f);
    flyShotAt(500, 250);
    tick();
    EXPECT_EQ(_minigame->_nWaitingCoins, 1);
    EXPECT_EQ(level().nStat[5], 0);
    for (int32_t i = 0; i < 20; i++)
        tick();
    EXPECT_TRUE(balloons().bCleared);
    // State 2 still occupies a slot, so 13 is the only place the waiting coin can go.
    for (GCatchable &item : level()._catchable)
        item.nState = 2;
    level()._catchable[13].nState = 0;
    tick();
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PLAYING) << "not complete while the coin waits";
    EXPECT_EQ(_minigame->_nWaitingCoins, 0);
    const GCatchable &coin = level()._catchable[13];
    EXPECT_EQ(coin.nState, 1);
    EXPECT_EQ(coin.nKind, 11);
    // The coin appears where its balloon popped, although more than 20 ticks have passed since.
    EXPECT_DOUBLE_EQ(GPoint(coin.pos).x, 500);
    EXPECT_EQ(level().nStat[5], 1);
}

} // namespace
} // namespace minigametest
