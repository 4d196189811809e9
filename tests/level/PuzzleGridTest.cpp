// A puzzle grid's rules: colours per column, hits and their points, misses that close a cell, the
// soul, the pod period, the aiming guide's test, the colour scanner and the impact rings, and the
// drawing of a hit cell.

#include "PuzzleTestKit.h"

#include "FakeGraphic.h"
#include "GGame.h"
#include "GRandom.h"

#include <gtest/gtest.h>

#include <set>

using namespace puzzletest;

namespace {

// Cell colours run from 0 to 5. Of the balls beyond them, 6 matches a cell of another colour, 7
// flies on after its hit and 8 goes off near a cell.
constexpr int32_t kSoul = 7, kImpact = 8, kPower = 6;

/** Ten ticks of 10 ms each, every first tick of a frame seeing the frame's time. */
void tick(GPuzzle &grid, GState &state, puzzletest::RecordingEffects &fx, int32_t nTicks = 1, double fElapsed = 10) {
    // One call of move per tick, a single tick by default. The time goes whole to each call, so
    // nTicks 1 with 1000 is one step of a second, while nTicks 100 with 10 covers the same second
    // in a hundred steps.
    for (int32_t i = 0; i < nTicks; i++)
        grid.move(state, fx, fElapsed);
}

TEST(PuzzleGrid, NoColourTwiceInAColumnOverSeeds) {
    auto state = newState();
    GPuzzle &grid = state->puzzle[0];
    for (uint32_t nSeed = 1; nSeed <= 300; nSeed++) {
        GRandom::seed(nSeed);
        const int32_t nColors = 1 + nSeed % 6;
        // Rows never outnumber colours here, so a column without repeats exists. Seed 17 gives 1 +
        // 17 % 6 = 6 colours and 1 + 2 % 6 = 3 rows.
        const int32_t nRows = 1 + (nSeed / 6) % nColors;
        grid = GPuzzle();
        grid.setSize(10, nRows);
        grid.initialize(nColors, 1);
        for (int32_t c = 0; c < 10; c++) {
            std::set<int32_t> colors;
            for (int32_t r = 0; r < nRows; r++) {
                const int32_t nColor = grid.cells[r][c].nColor;
                ASSERT_TRUE(nColor >= 0 && nColor < nColors) << "seed " << nSeed;
                colors.insert(nColor);
                EXPECT_EQ(grid.cells[r][c].bReroll, 0);
            }
            EXPECT_EQ(colors.size(), size_t(nRows)) << "seed " << nSeed << " column " << c;
        }
    }
    // A column taller than the colour count is left as drawn rather than patched for ever.
    GRandom::seed(5);
    grid = GPuzzle();
    // Five rows of four colours must repeat one, so no redraw could settle a column; initialize
    // still has to return with all 3 x 5 cells counted.
    grid.setSize(3, 5);
    grid.initialize(4, 1);
    EXPECT_EQ(grid.nTotal, 15);
}

TEST(PuzzleGrid, AColumnStillClashingAfterTheRandomPassesIsSettledInOrder) {
    auto state = newState();
    GPuzzle &grid = makeGrid(*state, {"0", "0", "0", "2"});
    for (int32_t r = 0; r < 4; r++)
        grid.cells[r][0].bReroll = r != 3;
    // Row 3 is not marked and keeps its 2, which counts as taken. The walk starts at row 1 and
    // wraps, so row 0 comes last and gets 3, the only colour left after 0, 1 and 2.
    grid.settleColumn(0, 1, 4);
    // From row 1 on: 0 stays, then the first colours the column does not show: 1, then 3.
    EXPECT_EQ(grid.cells[1][0].nColor, 0);
    EXPECT_EQ(grid.cells[2][0].nColor, 1);
    EXPECT_EQ(grid.cells[0][0].nColor, 3);
    EXPECT_EQ(grid.cells[3][0].nColor, 2);
}

TEST(PuzzleGrid, MatchesScoreAndBurstTheBall) {
    auto state = newState();
    GPuzzle &grid = makeGrid(*state, {"0123"});
    puzzletest::RecordingEffects fx;
    // Points by the combo the hit makes: 500 up to a combo of 2, then 100 x combo + 300.
    const int32_t kPoints[] = {500, 500, 600, 700};
    for (int32_t c = 0; c < 4; c++) {
        shootAt(*state, grid, c, 0, c == 3 ? kPower : c);
        bool bMatched = false;
        ASSERT_TRUE(grid.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched));
        EXPECT_TRUE(bMatched);
        EXPECT_EQ(grid.cells[0][c].nState, 2) << "one hit breaks a cell of one hit";
        EXPECT_EQ(fx.rewards.back(), std::make_pair(c + 1, kPoints[c]));
    }
    EXPECT_EQ(fx.nScore, 500 + 500 + 600 + 700);
    EXPECT_EQ(state->nComboBalls[0], 4);
    EXPECT_EQ(state->nStat[4], 4);
    // Each hit: the cell bursts in its colour, then the ball in its own.
    ASSERT_EQ(fx.balls.size(), 8u);
    EXPECT_EQ(fx.balls[7].nColor, kPower);

    // Nothing when the launcher has no shot in flight, the shot is done or out of reach.
    GPuzzle &fresh = makeGrid(*state, {"0"});
    bool bMatched = true;
    shootAt(*state, fresh, 0, 0, 0);
    state->launcher[0].nState = 0;
    EXPECT_FALSE(fresh.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched));
    EXPECT_FALSE(bMatched);
    shootAt(*state, fresh, 0, 0, 0);
    state->launcher[0].bShotDone[0] = 1;
    EXPECT_FALSE(fresh.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched));
    shootAt(*state, fresh, 0, 0, 0);
    // The reach around the cell centre (118, 118) is 28 pixels, itself excluded: y 146 misses,
    // 145.9 hits.
    state->launcher[0].shotPos[0] = GPoint{118, 118 + 28};
    EXPECT_FALSE(fresh.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched));
    state->launcher[0].shotPos[0] = GPoint{118, 118 + 27.9};
    EXPECT_TRUE(fresh.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched));
    EXPECT_FALSE(fresh.checkFriendlyBallCollision(*state, fx, 2, 0, bMatched)) << "no third launcher";
}

TEST(PuzzleGrid, ACellOfThreeHitsShowsItsDamageAfterTheFirst) {
    auto state = newState();
    GPuzzle &grid = makeGrid(*state, {"2"}, 3);
    auto *lpItems = new FakeGraphic(240, 160);
    auto *lpPods = new FakeGraphic(252, 216);
    // The grid draws from pictures held in static slots. The fakes stand there only for this test,
    // and the slots are nulled before the fakes are deleted so that none keeps a dead pointer.
    GGame::_lpGfx[132] = lpItems;
    GGame::_lpGfx[133] = lpPods;
    puzzletest::RecordingEffects fx;
    const float kWholeRow = 0, kDamagedRow = 120;
    for (int32_t nShot = 1; nShot <= 3; nShot++) {
        lpItems->clear();
        grid.blit(3);
        const std::vector<FakeCall> tiles = lpItems->named("blitAlphaRectFxF");
        ASSERT_FALSE(tiles.empty());
        // Colour 2 sits in the picture's column 3.
        EXPECT_EQ(tiles[0].fArgs[0], 120);
        // Drawn before the shot, so shot 1 still finds the whole cell and shots 2 and 3 the
        // damaged row.
        EXPECT_EQ(tiles[0].fArgs[1], nShot == 1 ? kWholeRow : kDamagedRow) << "before shot " << nShot;
        shootAt(*state, grid, 0, 0, 2);
        bool bMatched = false;
        grid.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched);
        EXPECT_EQ(grid.cells[0][0].nState, nShot < 3 ? 1 : 2) << "after shot " << nShot;
    }
    // The broken cell shows its crater under the fading item.
    lpItems->clear();
    grid.blit(3);
    const std::vector<FakeCall> tiles = lpItems->named("blitAlphaRectFxF");
    // Two tiles at least: the crater from row 40 comes first, so the fading item lies over it. A
    // 40 pixel tile on a 36 pixel cell sticks out by 2 on each side, which turns 100 into 98.
    ASSERT_GE(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].fArgs[1], 40);
    EXPECT_EQ(tiles[0].fArgs[4], 98) << "drawn 2 pixels up and left of the cell";
    GGame::_lpGfx[132] = nullptr;
    GGame::_lpGfx[133] = nullptr;
    delete lpItems;
    delete lpPods;
}

TEST(PuzzleGrid, TwoMissesCloseTheCellForASecond) {
    auto state = newState();
    GPuzzle &grid = makeGrid(*state, {"1"});
    puzzletest::RecordingEffects fx;
    state->nCombo[0] = 4;
    auto shoot = [&](int32_t nColor) {
        shootAt(*state, grid, 0, 0, nColor);
        bool bMatched = true;
        EXPECT_TRUE(grid.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched));
        return bMatched;
    };
    EXPECT_FALSE(shoot(3));
    EXPECT_EQ(state->nCombo[0], 0) << "a miss ends the combo";
    EXPECT_EQ(grid.cells[0][0].fMissFlash, 1.0f);
    EXPECT_EQ(double(grid.cells[0][0].fMissTimer), 750);
    tick(grid, *state, fx, 1, 500);
    // After 500 ms the window of 750 still has 250 left, so this miss counts as the second and
    // starts the close timer.
    EXPECT_FALSE(shoot(3));
    EXPECT_EQ(double(grid.cells[0][0].fCloseTimer), 1000);
    EXPECT_EQ(double(grid.cells[0][0].fMissTimer), 1000);
    // The pod closes: a ball of the right colour is a miss now.
    tick(grid, *state, fx, 10);
    EXPECT_FALSE(grid.isReady(grid.cells[0][0]));
    EXPECT_FALSE(shoot(1));
    EXPECT_EQ(grid.cells[0][0].nState, 1);
    // A second later it opens again and takes the hit.
    tick(grid, *state, fx, 1, 1000);
    tick(grid, *state, fx, 14);
    EXPECT_TRUE(grid.isReady(grid.cells[0][0]));
    EXPECT_TRUE(shoot(1));

    // Misses far apart never close a cell.
    GPuzzle &other = makeGrid(*state, {"1"});
    shootAt(*state, other, 0, 0, 3);
    bool bMatched = false;
    other.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched);
    tick(other, *state, fx, 1, 800);
    EXPECT_EQ(other.cells[0][0].nMisses, 0);
    other.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched);
    EXPECT_EQ(double(other.cells[0][0].fCloseTimer), 0);
}

TEST(PuzzleGrid, TheTutorialArmsNoMissWindow) {
    auto state = newState();
    state->bTutorial = 1;
    state->nCombo[0] = 2;
    GPuzzle &grid = makeGrid(*state, {"1"});
    puzzletest::RecordingEffects fx;
    // Two misses with no time between them would close a cell outside the tutorial. Here the combo
    // still ends and the cell still flashes, but no miss is counted and no timer starts.
    for (int32_t i = 0; i < 2; i++) {
        shootAt(*state, grid, 0, 0, 4);
        bool bMatched = true;
        EXPECT_TRUE(grid.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched));
        EXPECT_FALSE(bMatched);
    }
    EXPECT_EQ(state->nCombo[0], 0);
    EXPECT_EQ(grid.cells[0][0].fMissFlash, 1.0f);
    EXPECT_EQ(grid.cells[0][0].nMisses, 0);
    EXPECT_EQ(double(grid.cells[0][0].fCloseTimer), 0);
    ASSERT_EQ(fx.balls.size(), 2u);
    EXPECT_EQ(fx.balls[0].nColor, 4) << "the ball bursts in the launcher's colour";
    EXPECT_EQ(grid.cells[0][0].nState, 1) << "a ball of another colour leaves the cell whole";
    // A ball of the cell's colour breaks it.
    shootAt(*state, grid, 0, 0, 1);
    bool bMatched = false;
    EXPECT_TRUE(grid.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched));
    EXPECT_TRUE(bMatched);
    EXPECT_EQ(grid.cells[0][0].nState, 2);
}

TEST(PuzzleGrid, ASoulHitsEachCellOnItsWayOnceAndScoresNothing) {
    auto state = newState();
    GPuzzle &grid = makeGrid(*state, {"0", "3", "5"});
    puzzletest::RecordingEffects fx;
    for (int32_t nPass = 0; nPass < 2; nPass++)
        for (int32_t r = 2; r >= 0; r--) {
            // The last argument is the shot's number, which a cell keeps in nScanId when the soul
            // hits it. The soul passes from the bottom row up; the second pass carries the same
            // number and adds neither hit nor burst.
            shootAt(*state, grid, 0, r, kSoul, 42);
            bool bMatched = true;
            EXPECT_FALSE(grid.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched)) << "the soul flies on";
            EXPECT_FALSE(bMatched);
        }
    for (int32_t r = 0; r < 3; r++) {
        EXPECT_EQ(grid.cells[r][0].nState, 2) << r;
        EXPECT_EQ(grid.cells[r][0].nScanId, 42);
    }
    EXPECT_EQ(fx.nScore, 0);
    EXPECT_TRUE(fx.rewards.empty());
    EXPECT_EQ(state->nCombo[0], 0);
    EXPECT_EQ(state->nComboBalls[0], 3);
    EXPECT_EQ(fx.balls.size(), 3u) << "only the cells burst";

    // A soul of two hits a cell hits it once per shot.
    GPuzzle &tough = makeGrid(*state, {"0"}, 2);
    // Three checks with number 43 take one hit, 2 to 1. Without the remembered number, a soul
    // lingering over a cell would break it within a few checks.
    for (int32_t i = 0; i < 3; i++) {
        shootAt(*state, tough, 0, 0, kSoul, 43);
        bool bMatched = false;
        tough.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched);
    }
    EXPECT_EQ(tough.cells[0][0].nHits, 1);
}

TEST(PuzzleGrid, AnImpactBallGoesOffAtTheGrid) {
    auto state = newState();
    GPuzzle &grid = makeGrid(*state, {"0"});
    puzzletest::RecordingEffects fx;
    shootAt(*state, grid, 0, 0, kImpact);
    // 20 pixels from the centre is within reach. The ball only detonates there: the cell stays
    // whole, since the damage comes later from the ring, through move.
    state->launcher[0].shotPos[0] = GPoint{118, 118 + 20};
    bool bMatched = true;
    EXPECT_FALSE(grid.checkFriendlyBallCollision(*state, fx, 0, 0, bMatched));
    EXPECT_EQ(fx.detonations, std::vector<int32_t>{0});
    EXPECT_EQ(grid.cells[0][0].nState, 1);
}

TEST(PuzzleGrid, PulseOfThePodPeriod) {
    struct Case {
        double fCountdown, fPeriod, fPulse;
    };
    // Below 500 the pulse is countdown / 500, up to 1000 it is 1, then (2000 - countdown) / 500,
    // and from 2000 on 0. So 250 gives 0.5 and 1500 gives 1. The countdown runs downwards, so in
    // play the pulse climbs to 2, drops to 1 and fades out. A period of 0 gives no pulse.
    const Case kCases[] = {
        {0, 3000, 0},    {250, 3000, 0.5}, {499, 3000, 0.998}, {500, 3000, 1},  {999, 3000, 1},
        {1000, 3000, 2}, {1500, 3000, 1},  {1999, 3000, 0.002}, {2000, 3000, 0}, {2999, 3000, 0},
        {1000, 0, 0},
    };
    for (const Case &c : kCases)
        EXPECT_NEAR(GPuzzle::pulseAt(c.fCountdown, c.fPeriod), c.fPulse, 1e-9) << c.fCountdown << " of " << c.fPeriod;

    // The period starts once the last cell has opened, and then closes the pods now and then.
    auto state = newState();
    GPuzzle &grid = makeGrid(*state, {"01"});
    grid.cells[0][1].fOpen = 0.99;
    grid.fPeriod = 3000;
    puzzletest::RecordingEffects fx;
    tick(grid, *state, fx);
    EXPECT_EQ(double(grid.fCountdown), 0) << "a cell still opening holds the period";
    // The first tick takes the second cell from 0.99 to fully open; this one finds both cells open
    // and starts the countdown at the full period. 2000 ms later it stands at 1000, where the
    // pulse is 2 and the pod is not ready.
    tick(grid, *state, fx);
    EXPECT_EQ(double(grid.fCountdown), 3000);
    tick(grid, *state, fx, 1, 2000);
    EXPECT_EQ(double(grid.fPulse), 2);
    EXPECT_FALSE(grid.isReady(grid.cells[0][0]));
}

TEST(PuzzleGrid, TheAimingGuideFindsTheCellsOfA2By6Grid) {
    auto state = newState();
    GPuzzle &grid = makeGrid(*state, {"01", "10", "01", "10", "01", "10"});
    // Leaves a hole centred on (154, 190), where the guide must pass although the cell beside it
    // at (118, 190) stops it.
    grid.cells[2][1].nState = 0;
    struct Case {
        double x, y;
        bool bHit;
    };
    // The grid spans (100, 100) to (172, 316).
    const Case kCases[] = {
        {118, 298, true},  {154, 298, true},  {154, 325, true},  {154, 333, false}, {118, 190, true},
        {154, 190, false}, {86, 100, false},  {186, 298, false}, {150, 340, false}, {100, 86, false},
        {172 + 14, 300, false}, {135, 316 + 14, false},
    };
    // The grid's edges are widened by less than 14 pixels: x 172 + 14 is a miss, while y 325, 9
    // below the bottom edge, still hits.
    for (const Case &c : kCases)
        EXPECT_EQ(grid.checkAccuracyShotCollision(c.x, c.y), c.bHit) << c.x << ", " << c.y;
    grid.nRows = 0;
    EXPECT_FALSE(grid.checkAccuracyShotCollision(118, 118));
}

TEST(PuzzleGrid, TheColourScannerHitsReadyCellsOfItsColourOnItsLineOncePerScan) {
    auto state = newState();
    GPuzzle &grid = makeGrid(*state, {"22", "23"}, 2);
    grid.cells[0][1].fClosing = 1;
    GBonusSlot &scanner = state->bonus[1];
    scanner.nKind = 4;
    scanner.nColor = 2;
    scanner.nScanId = 5;
    // Row 1 covers y 136 to 172, so a line at 136 just belongs to it, while 135.9 falls in row 0.
    scanner.fSweep = 136;
    puzzletest::RecordingEffects fx;
    grid.checkScannerCollision(*state, fx);
    grid.checkScannerCollision(*state, fx);
    EXPECT_EQ(grid.cells[1][0].nHits, 1) << "on the line, of the colour: hit once";
    EXPECT_EQ(grid.cells[1][1].nHits, 2) << "another colour";
    EXPECT_EQ(grid.cells[0][0].nHits, 2) << "the row above the line";
    EXPECT_EQ(fx.sounds, std::vector<int32_t>{9});
    scanner.fSweep = 135.9;
    grid.checkScannerCollision(*state, fx);
    EXPECT_EQ(grid.cells[0][0].nHits, 1);
    EXPECT_EQ(grid.cells[0][1].nHits, 2) << "a closed pod";
    // The chain scanner leaves grids alone.
    scanner.nKind = 3;
    // A new number rules out that the cell is spared for having been hit by this scan before; the
    // kind alone keeps it out.
    scanner.nScanId = 6;
    grid.checkScannerCollision(*state, fx);
    EXPECT_EQ(grid.cells[0][0].nHits, 1);
}

TEST(PuzzleGrid, AnImpactRingHitsEveryCellInsideItOncePerImpact) {
    auto state = newState();
    GPuzzle &grid = makeGrid(*state, {"012", "345"}, 3);
    GLauncher &launcher = state->launcher[1];
    launcher.bDetonated[2] = 1;
    launcher.impactPos[2] = grid.cellCentre(0, 0);
    // Cell centres are 36 pixels apart, so a radius of 37 takes in the neighbours beside and
    // below, but not the diagonal one at 36 x 1.41 = 51.
    launcher.fImpactRadius[2] = 37;
    launcher.nImpactShot[2] = 11;
    puzzletest::RecordingEffects fx;
    tick(grid, *state, fx, 3);
    EXPECT_EQ(grid.cells[0][0].nHits, 2);
    EXPECT_EQ(grid.cells[0][1].nHits, 2);
    EXPECT_EQ(grid.cells[1][0].nHits, 2);
    EXPECT_EQ(grid.cells[1][1].nHits, 3) << "51 pixels away";
    launcher.nImpactShot[2] = 12;
    tick(grid, *state, fx);
    EXPECT_EQ(grid.cells[0][0].nHits, 1) << "a new impact hits again";
    launcher.bDetonated[2] = 0;
    // The number is new again, so only bDetonated can hold the hit back.
    launcher.nImpactShot[2] = 13;
    tick(grid, *state, fx);
    EXPECT_EQ(grid.cells[0][0].nHits, 1) << "a ring that has ended";
}

TEST(PuzzleGrid, BrokenCellsFadeOutAndTheLastMarksTheBlastsStart) {
    auto state = newState();
    GPuzzle &grid = makeGrid(*state, {"01"});
    puzzletest::RecordingEffects fx;
    grid.hitSlot(fx, 1, 0);
    tick(grid, *state, fx, 5);
    // Column 0 is broken five ticks after column 1, so it is the last to fade out and becomes
    // nLastColumn, from which the blast starts.
    grid.hitSlot(fx, 0, 0);
    tick(grid, *state, fx, 20);
    EXPECT_EQ(grid.nRemaining, 0);
    EXPECT_EQ(grid.nLastColumn, 0);
    EXPECT_EQ(grid.cells[0][0].nColor, -1);
    EXPECT_EQ(grid.cells[0][0].fFade, 0);

    GRandom::seed(3);
    // The last broken cell gets a delay of 0.01 and bursts on the first tick; the other waits
    // longer, and 50 more ticks are enough for it.
    grid.explode(fx);
    EXPECT_EQ(fx.sounds, std::vector<int32_t>{11});
    EXPECT_DOUBLE_EQ(double(grid.cells[0][0].fBurstDelay), 0.01);
    EXPECT_GT(double(grid.cells[0][1].fBurstDelay), 0);
    tick(grid, *state, fx);
    ASSERT_EQ(fx.cells.size(), 1u) << "the last broken cell bursts first";
    EXPECT_EQ(fx.cells[0].x, 118);
    tick(grid, *state, fx, 50);
    EXPECT_EQ(fx.cells.size(), 2u);
}

} // namespace
