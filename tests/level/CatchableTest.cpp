// Falling bonus items: making one, the kinds that may drop, their fall and their end, and an item
// of a level falling, caught, and its group waiting out its cooldown.

#include "ChainFixture.h"
#include "LevelFixture.h"
#include "PuzzleTestKit.h"

#include "FakeGraphic.h"
#include "GCatchableRules.h"
#include "GParticleSystem.h"
#include "GRandom.h"

#include <cstring>
#include <string>
#include <vector>

using namespace puzzletest;

namespace {

/** A record where every kind but the five coins may drop: the chain holds a run of three. */
std::unique_ptr<GState> openState() {
    auto state = newState();
    state->bRunOfThree = 1;
    // These are the cooldowns of the six bonus groups, indexed by group. Groups 1 and 4 wait
    // longer than the 20000 ms of groups 0, 2 and 3, and group 5 waits less; the cooldown checks
    // below depend on that order.
    state->fTimer[0] = 20000;
    state->fTimer[1] = 25000;
    state->fTimer[2] = 20000;
    state->fTimer[3] = 20000;
    state->fTimer[4] = 30000;
    state->fTimer[5] = 10000;
    // Any other launcher path bars the accuracy shot, kind 9, so the record needs this one to
    // leave that kind open.
    snprintf(state->szLauncherPath, sizeof(state->szLauncherPath), "%s", "launcherdef.fpt");
    return state;
}

// Gives one character per kind, with the kind as its index, so a failed comparison shows the whole
// row of flags at once.
std::string allowedOf(GState &state) {
    bool bAllowed[GState::kBonusKinds];
    GCatchableRules::allowedKinds(state, bAllowed);
    std::string sz;
    for (bool b : bAllowed)
        sz += b ? '1' : '0';
    return sz;
}

// The centre is kept at least one radius from both sides of a screen 800 wide. A coin of radius 25
// asked for at 5 lands at 25, and at 795 it lands at 775. add() writes the corrected position back
// into the caller's point, which is why it needs a variable there.
TEST(Catchables, AnItemKeepsOnTheScreenAndTellsTheCallerWhere) {
    struct Case {
        int32_t nKind;
        double x, fPlaced, fRadius;
    };
    const Case kCases[] = {{10, 5, 25, 25}, {11, 5, 21, 21}, {3, 5, 30, 30},      {10, 795, 775, 25},
                           {11, 795, 779, 21}, {0, 795, 770, 30}, {13, 400, 400, 30}};
    auto state = openState();
    GRandom::seed(2);
    for (const Case &c : kCases) {
        GPoint point{c.x, 200};
        const int32_t nSlot = GCatchableRules::add(*state, point, c.nKind);
        ASSERT_GE(nSlot, 0);
        EXPECT_EQ(point.x, c.fPlaced) << c.nKind << " at " << c.x;
        const GCatchable &item = state->_catchable[nSlot];
        EXPECT_EQ(double(item.pos.x), c.fPlaced);
        EXPECT_EQ(double(item.fRadius), c.fRadius);
        EXPECT_EQ(item.nState, 1);
        EXPECT_EQ(double(item.fSpeedY), -2.0);
        EXPECT_EQ(double(item.fGravity), 0.01595);
        EXPECT_TRUE(item.fFrame >= 0 && item.fFrame <= 36);
        EXPECT_EQ(item.fAlpha, 1.0f);
    }
    // The seven cases share one record, so the released items add up.
    EXPECT_EQ(state->nStat[5], 7) << "each item counts as released";
}

// add() takes the lowest free slot, so the slots come back in order. When it returns -1 it neither
// counts the item as released nor touches an item in the table.
TEST(Catchables, AFullTableAndAKindOutOfRangeMakeNothing) {
    auto state = openState();
    for (int32_t i = 0; i < GState::kMaxCatchables; i++) {
        GPoint point{400, 100};
        EXPECT_EQ(GCatchableRules::add(*state, point, 3), i);
    }
    GPoint point{400, 100};
    // A kind other than 3 is tried here, so that overwriting one of the falling items would show
    // up in the loop below.
    EXPECT_EQ(GCatchableRules::add(*state, point, 10), -1);
    EXPECT_EQ(state->nStat[5], 20);
    for (const GCatchable &item : state->_catchable)
        EXPECT_EQ(item.nKind, 3);

    // The range check needs an empty table, because a full one returns -1 whatever the kind.
    auto fresh = openState();
    for (int32_t nKind : {-1, 14, -100}) {
        GPoint other{400, 100};
        EXPECT_EQ(GCatchableRules::add(*fresh, other, nKind), -1) << nKind;
    }
    EXPECT_EQ(fresh->_catchable[0].nState, 0);
    EXPECT_EQ(fresh->nStat[5], 0);
    EXPECT_EQ(GCatchableRules::groupOf(-1), -1);
}

// Each case starts from a fresh open record, applies one change and lists the kinds that change
// bars. Kind 11 is barred throughout and is left out of the lists.
TEST(Catchables, TheKindsThatMayDrop) {
    struct Case {
        const char *lpszRule;
        void (*apply)(GState &);
        std::vector<int32_t> barred;
    };
    // Kinds 0 to 13: slow, stop, rewind, chain scanner, colour scanner, speed shot, power ball,
    // soul, impact, accuracy shot, coin, five coins (never dropped), rainbow hammer, impact hammer.
    // The impact hammer is of group 0 with the time bonuses.
    const std::vector<int32_t> kGroup0 = {0, 1, 2, 13}, kGroup4 = {6, 7, 8, 12};
    // A caught stop is barred until a slow has been caught as well; then the group opens again.
    // Falling items bar their whole group, except that a coin does not bar coins, and an item
    // already caught and fading bars nothing. Special balls in launcher slots 0 and 1 close group
    // 4, while one in slot 5, the next ball, does not.
    const Case kCases[] = {
        {"nothing in the way", [](GState &) {}, {}},
        {"a stop caught", [](GState &s) { s._bBonusUsed[1] = 1; }, {1}},
        {"a stop and a slow caught", [](GState &s) { s._bBonusUsed[0] = s._bBonusUsed[1] = 1; }, {}},
        {"a speed shot caught", [](GState &s) { s._bBonusUsed[5] = 1; }, {}},
        {"group 4 cooling down", [](GState &s) { s._fGroupCooldown[4] = 1; }, kGroup4},
        {"a speed shot running", [](GState &s) { s.bonus[2].nKind = 5; }, {5}},
        {"a slow falling",
         [](GState &s) {
             GPoint p{100, 100};
             GCatchableRules::add(s, p, 0);
         },
         kGroup0},
        {"a coin falling",
         [](GState &s) {
             GPoint p{100, 100};
             GCatchableRules::add(s, p, 10);
         },
         {}},
        {"a caught slow fading",
         [](GState &s) {
             GPoint p{100, 100};
             // add() returns the slot it used, so the new item can be switched to the caught state
             // directly.
             s._catchable[GCatchableRules::add(s, p, 0)].nState = 2;
         },
         {}},
        {"the level's own launcher path",
         [](GState &s) { snprintf(s.szLauncherPath, sizeof(s.szLauncherPath), "%s", "mine.fpt"); },
         {9}},
        {"accuracy upgrade 4", [](GState &s) { s.nUpgrade[0] = 4; }, {}},
        {"accuracy upgrade 5", [](GState &s) { s.nUpgrade[0] = 5; }, {9}},
        {"the tutorial", [](GState &s) { s.bTutorial = 1; }, {3, 4, 6, 7, 8, 12}},
        {"a soul loaded", [](GState &s) { s.launcher[0].nBallKind[0] = 7; }, kGroup4},
        {"a hammer waiting in the second slot", [](GState &s) { s.launcher[0].nBallKind[1] = 9; }, kGroup4},
        {"a special ball next", [](GState &s) { s.launcher[0].nBallKind[5] = 6; }, {}},
        {"no run of three on the path", [](GState &s) { s.bRunOfThree = 0; }, {3}},
        {"a damaged falling kind",
         [](GState &s) {
             s._catchable[0].nState = 1;
             // A kind outside the table belongs to no group, so the damaged item must bar nothing,
             // even though it counts as falling.
             s._catchable[0].nKind = -3;
         },
         {}},
    };
    for (const Case &c : kCases) {
        auto state = openState();
        c.apply(*state);
        // The expected row starts with every kind open, closes the five coins, and then closes
        // what the case lists.
        std::string szExpected(GState::kBonusKinds, '1');
        szExpected[11] = '0';
        for (int32_t nKind : c.barred)
            szExpected[nKind] = '0';
        EXPECT_EQ(allowedOf(*state), szExpected) << c.lpszRule;
    }
}

TEST(Catchables, ADropPicksAnAllowedKindAndStartsTheCooldowns) {
    GRandom::seed(9);
    auto state = openState();
    // Only the speed shot is left: its group waits 20000 ms, so every group of 20000 ms or less
    // starts waiting too.
    for (int32_t g : {0, 1, 3, 4, 5})
        state->bonus[g].nKind = 99;
    // The speed shot's 20000 ms sets the bound. Groups 0, 2 and 3 start their 20000 and group 5
    // its own 10000, while groups 1 and 4, with 25000 and 30000, stay at 0.
    EXPECT_EQ(GCatchableRules::drop(*state, GRectangle{0, 100, 40, 140}), 5);
    const GCatchable &item = state->_catchable[0];
    EXPECT_EQ(item.nKind, 5);
    // The rectangle's centre is x 20, which the radius of 30 moves to 30; the height of 120 is
    // kept.
    EXPECT_EQ(double(item.pos.x), 30) << "the rectangle's centre, kept on the screen";
    EXPECT_EQ(double(item.pos.y), 120);
    const double kCooldowns[6] = {20000, 0, 20000, 20000, 0, 10000};
    for (int32_t g = 0; g < 6; g++)
        EXPECT_EQ(double(state->_fGroupCooldown[g]), kCooldowns[g]) << g;
    // Group 2 is now cooling down and the other groups are still busy, so no kind is left to
    // choose.
    EXPECT_EQ(GCatchableRules::drop(*state, GRectangle{0, 0, 10, 10}), -1) << "nothing left to drop";

    // 15000 ms leave 5000 of 20000, while the 10000 of group 5 stop at 0 instead of going
    // negative.
    GCatchableRules::coolDown(*state, 15000);
    EXPECT_EQ(double(state->_fGroupCooldown[0]), 5000);
    EXPECT_EQ(double(state->_fGroupCooldown[5]), 0);

    // Uniform among the set flags.
    const bool kFlags[5] = {false, true, false, true, true};
    int32_t nCount[5] = {};
    // Three flags share 3000 picks, about 1000 each. The standard deviation is near 26, so the
    // tolerance of 120 leaves ample room for chance.
    for (int32_t i = 0; i < 3000; i++)
        nCount[GCatchableRules::selectRandomlyAmong(5, kFlags)]++;
    EXPECT_EQ(nCount[0] + nCount[2], 0);
    for (int32_t i : {1, 3, 4})
        EXPECT_NEAR(nCount[i], 1000, 120) << i;
    const bool kNone[3] = {};
    EXPECT_EQ(GCatchableRules::selectRandomlyAmong(3, kNone), -1);
}

// The second argument of moveItem is the elapsed time in milliseconds and the third freezes the
// item. Falling speed and drift change by a fixed amount per call, whatever the time passed; the
// sparkle timer follows the time.
TEST(Catchables, AnItemFallsDriftsAndFreesItsSlotOffTheScreen) {
    auto state = openState();
    GPoint point{400, 500};
    GCatchable &item = state->_catchable[GCatchableRules::add(*state, point, 2)];
    item.fSpeedX = 5;
    GCatchableRules::moveItem(item, 10, false);
    EXPECT_DOUBLE_EQ(double(item.fSpeedY), -2 + 0.01595);
    // Gravity is added to the speed before the position moves, so the first step already uses
    // -1.98405 and not -2.
    EXPECT_DOUBLE_EQ(double(item.pos.y), 500 - 2 + 0.01595);
    EXPECT_DOUBLE_EQ(double(item.fSpeedX), 5 - 2.552) << "drifting right slows by 2.552";
    EXPECT_DOUBLE_EQ(double(item.fSparkleTimer), -10);
    GCatchableRules::moveItem(item, 100, false);
    // The drift left over was 2.448, less than one step of 2.552, so it stops at 0 instead of
    // turning to the left.
    EXPECT_EQ(double(item.fSpeedX), 0);
    EXPECT_EQ(double(item.fSparkleTimer), -100) << "timers stop at -100";
    item.fSpeedX = -0.5;
    GCatchableRules::moveItem(item, 0, false);
    EXPECT_DOUBLE_EQ(double(item.fSpeedX), -0.5 + 0.2552) << "drifting left slows ten times less";

    // Frozen: it hangs but keeps turning.
    const double fY = item.pos.y, fFrame = item.fFrame;
    GCatchableRules::moveItem(item, 0, true);
    EXPECT_EQ(double(item.pos.y), fY);
    EXPECT_DOUBLE_EQ(double(item.fFrame), fFrame + 0.2);

    int32_t nTicks = 0;
    // The tick limit ends the loop if the item never leaves; the state check below then fails
    // instead of the test hanging.
    while (item.nState == 1 && nTicks < 1000) {
        GCatchableRules::moveItem(item, 0, false);
        nTicks++;
    }
    EXPECT_EQ(item.nState, 0);
    // A freed item is also moved far off the screen, unlike a caught one, which keeps its place.
    EXPECT_EQ(double(item.pos.y), -10000);

    // An item falling upwards leaves at the top, and stops rising two radii above it.
    GPoint up{400, 10};
    GCatchable &rising = state->_catchable[GCatchableRules::add(*state, up, 4)];
    rising.fGravity = -0.01;
    // Starting at 10 with speed -2 and gravity -0.01, thirty ticks carry it to about -54.6 at
    // most, so its slot must be freed by then.
    for (int32_t i = 0; i < 30 && rising.nState == 1; i++)
        GCatchableRules::moveItem(rising, 0, false);
    EXPECT_EQ(rising.nState, 0);
    // With a radius of 30 the line is at -60. At -70 the item is already beyond it, so its speed
    // of -2 no longer changes its height.
    GPoint high{400, -70};
    GCatchable &above = state->_catchable[GCatchableRules::add(*state, high, 4)];
    GCatchableRules::moveItem(above, 0, false);
    EXPECT_EQ(double(above.pos.y), -70);
}

// The caught state is set by hand, with alpha 0.5 instead of the 1 a new item has. The item must
// survive four fades and free its slot on the fifth.
TEST(Catchables, ACaughtItemFadesOutInFiveTicks) {
    auto state = openState();
    GPoint point{400, 300};
    GCatchable &item = state->_catchable[GCatchableRules::add(*state, point, 0)];
    item.nState = 2;
    item.fAlpha = 0.5f;
    for (int32_t i = 1; i <= 4; i++) {
        GCatchableRules::fadeCaught(item);
        EXPECT_EQ(item.nState, 2) << i;
    }
    GCatchableRules::fadeCaught(item);
    EXPECT_EQ(item.nState, 0);
    EXPECT_EQ(double(item.pos.y), 300) << "it fades where it was caught";
}

// Runs the item rules inside a real level. The state gets the same open conditions as openState(),
// written after setup() so that they replace what it leaves there.
class CatchableLevelTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        _level->_nActiveState = 1;
        _level->setup();
        GState &s = _level->state();
        s.bRunOfThree = 1;
        snprintf(s.szLauncherPath, sizeof(s.szLauncherPath), "%s", "launcherdef.fpt");
        const double kDelays[6] = {20000, 25000, 20000, 20000, 30000, 10000};
        for (int32_t g = 0; g < 6; g++)
            s.fTimer[g] = kDelays[g];
    }
    // Advances only the items, their sparkles and the group cooldowns. Running bonuses have their
    // own moveBonuses(), which the tests call separately.
    void tick(int32_t nTicks, double fFrameMillis = 10) {
        for (int32_t i = 0; i < nTicks; i++) {
            _level->_fElapsedMillis = fFrameMillis;
            _level->moveCatchables();
        }
    }
};

// Follows one slow from its drop to the end of its cooldown. The steps build on each other: the
// drop starts the cooldown, the catch starts the bonus and the fade, and the group opens again
// only when the cooldown has run out.
TEST_F(CatchableLevelTest, AnItemFallsSparklesIsCaughtGivesItsBonusAndItsGroupWaits) {
    GRandom::seed(4);
    GState &s = _level->state();
    s.launcher[0].nState = 0;
    s.launcher[0].nBallKind[0] = 2;
    const int32_t w = chaintest::addMovingWave(s, {-1, 0, 1, 2}, 200);
    // Only the slow may drop: the other groups are busy, the stop, the rewind and the impact
    // hammer were caught.
    for (int32_t g = 1; g < GState::kBonusGroups; g++)
        s.bonus[g].nKind = 3;
    // Group 0 is the only free group, and with its other three kinds already caught the random
    // choice has just the slow left.
    s._bBonusUsed[1] = s._bBonusUsed[2] = s._bBonusUsed[13] = 1;
    // The rectangle's centre is (400, 200), the height the checks below compare with.
    _level->dropCatchable(0, GRectangle{380, 180, 420, 220});
    const GCatchable &item = s._catchable[0];
    ASSERT_EQ(item.nState, 1);
    ASSERT_EQ(item.nKind, 0);
    for (int32_t g = 1; g < GState::kBonusGroups; g++)
        s.bonus[g].nKind = -1;
    EXPECT_EQ(double(s._fGroupCooldown[0]), 20000);
    EXPECT_EQ(double(s._fGroupCooldown[1]), 0) << "a group of a longer cooldown may drop meanwhile";

    // From speed -2 with 0.01595 added per tick, 30 ticks bring the item up to about 147. After
    // 330 ticks it has turned and fallen to about 411, still on the screen and ready to be caught.
    tick(30);
    EXPECT_LT(double(item.pos.y), 200) << "it is thrown up first";
    tick(300);
    EXPECT_GT(double(item.pos.y), 400) << "and falls";
    EXPECT_GT(_level->_trails[0]._nCount, 0) << "it sparkles";

    // The launcher catches it: the slow runs for 5 seconds on the chain.
    _level->activateBonus(0, 0);
    _level->explodeCatchable(0, 0);
    EXPECT_EQ(s.bonus[0].nKind, 0);
    EXPECT_EQ(double(s.bonus[0].fTimer), 5000);
    EXPECT_EQ(s._wave[w].bTimeBonus, 1);
    EXPECT_EQ(item.nState, 2);
    EXPECT_EQ(s.launcher[0].fRecoil, 1.0f) << "the launcher flashes";
    tick(5);
    EXPECT_EQ(item.nState, 0);
    // 499 ticks of 10 ms make 4990 ms, so the slow must still run. The single call after the loop
    // uses the same 10 ms and reaches 5000.
    for (int32_t i = 0; i < 499; i++) {
        _level->_fElapsedMillis = 10;
        _level->moveBonuses();
    }
    EXPECT_EQ(s.bonus[0].nKind, 0);
    _level->moveBonuses();
    EXPECT_EQ(s.bonus[0].nKind, -1) << "over after 5000 ms";
    EXPECT_EQ(s._wave[w].bTimeBonus, 0);
    // The item's slot is already free, yet its trail must go on moving until the last sparkle is
    // gone.
    tick(200);
    EXPECT_EQ(_level->_trails[0]._nCount, 0) << "its sparkles die out";

    // Its group may not drop again until its cooldown is over.
    bool bAllowed[GState::kBonusKinds];
    GCatchableRules::allowedKinds(s, bAllowed);
    // The item ticks so far add up to 5350 ms, well short of the group's 20000, so the slow is
    // still barred. The one long tick that follows covers the rest.
    EXPECT_FALSE(bAllowed[0]);
    tick(1, 20000);
    GCatchableRules::allowedKinds(s, bAllowed);
    // The stop and the rewind were marked as caught before the drop; catching the slow is what
    // lifts that bar.
    EXPECT_TRUE(bAllowed[0] && bAllowed[1] && bAllowed[2]) << "a caught slow lets the whole group drop again";
}

// Two ways to an item: the five coins a destroyed pusher leaves, and a drop from a chain reaction.
// Kind 11 never comes from the ordinary choice of kinds, so it tells the two apart.
TEST_F(CatchableLevelTest, TheChainsExplosionsLetItemsFall) {
    GRandom::seed(6);
    GState &s = _level->state();
    // The last balls before a pusher go: it goes too and leaves five coins.
    const int32_t w = chaintest::addMovingWave(s, {-1, 1, 1, 1}, 300);
    s.nChain[0] = 1;
    // The range runs from 1 up to but not including 4, so it takes the three balls behind the
    // pusher at index 0 and leaves the pusher alone in its wave.
    _level->explodeBalls(w, 1, 4, true, 0);
    EXPECT_EQ(s._catchable[0].nState, 1);
    EXPECT_EQ(s._catchable[0].nKind, 11);
    // A chain reaction of two may drop an item of any kind allowed.
    const int32_t v = chaintest::addMovingWave(s, {-1, 2, 2, 2, 3}, 700);
    s.nChain[0] = 2;
    // The same range leaves the ball of colour 3 in place, so this pusher stays and no coins are
    // due.
    _level->explodeBalls(v, 1, 4, true, 0);
    EXPECT_EQ(s._catchable[1].nState, 1);
    EXPECT_NE(s._catchable[1].nKind, 11);
    EXPECT_EQ(s.nStat[5], 2);
}

// The fakes stand in the global picture table at 125 to 130, and the blits recorded there show
// which cell of which picture was used.
TEST_F(CatchableLevelTest, TokensDrawTheirKindsAnimationFrame) {
    FakeGraphic *lpPictures[6];
    for (int32_t i = 0; i < 6; i++)
        GGame::_lpGfx[125 + i] = lpPictures[i] = new FakeGraphic(512, 512);
    GState &s = _level->state();
    for (int32_t nKind : {3, 10, 11}) {
        GPoint point{200.0 + 100 * nKind, 300};
        // Replaces the random starting frame. The fraction is cut off, so 13.7 draws frame 13.
        s._catchable[GCatchableRules::add(s, point, nKind)].fFrame = 13.7;
    }
    _level->blitCatchables();
    auto blits = [&](int32_t nPicture) { return lpPictures[nPicture - 125]->named("blitAlphaRectFxF"); };
    // The chain scanner's animation 12, frame 13: cell 445, the fourth picture's cell 13.
    ASSERT_EQ(blits(125).size(), 1u);
    EXPECT_EQ(blits(125)[0].fArgs[4], 500 - 30);
    ASSERT_EQ(blits(129).size(), 1u);
    // 36 frames per animation give 12 * 36 + 13 = 445. At 144 cells a picture that is cell 13 of
    // the fourth, and with 12 cells of 42 in a row it lies in column 1, row 1. The 42 wide cell is
    // centred in the 60 wide token, hence the offset of 9.
    EXPECT_EQ(blits(129)[0].fArgs[0], 42);
    EXPECT_EQ(blits(129)[0].fArgs[1], 42);
    EXPECT_EQ(blits(129)[0].fArgs[4], 500 - 30 + 9);
    // The coin turns backwards: frame 22; five coins: frame 13 from y 200.
    const std::vector<FakeCall> coins = blits(130);
    ASSERT_EQ(coins.size(), 2u);
    // Backwards, frame 13 becomes 35 - 13 = 22. With ten cells of 50 in a row that is column 2,
    // row 2, so the source runs from 100 to 150. The five coins use cells of 42, starting 200
    // lower: 200 + 42 = 242.
    EXPECT_EQ(coins[0].fArgs[0], 100);
    EXPECT_EQ(coins[0].fArgs[1], 100);
    EXPECT_EQ(coins[0].fArgs[2], 150);
    EXPECT_EQ(coins[1].fArgs[0], 42);
    EXPECT_EQ(coins[1].fArgs[1], 242);
    for (int32_t i = 0; i < 6; i++) {
        // The table is global, so the entry is cleared before its fake is deleted, leaving no
        // pointer to freed memory behind.
        GGame::_lpGfx[125 + i] = nullptr;
        delete lpPictures[i];
    }
}

} // namespace
