// The level's puzzles in play: groups that blow up together, the solved flag and the progress,
// and a level file's grid played from its first hit to its blast.

#include "LauncherFixture.h"
#include "PuzzleTestKit.h"

#include "GPuzzlePlay.h"
#include "GRandom.h"

#include <algorithm>

using namespace puzzletest;

namespace {

/** Breaks every cell of a grid at once (as many hits as each needs). */
void breakAll(GPuzzle &grid, puzzletest::RecordingEffects &fx) {
    // hitSlot is called directly, past launcher, score and combo. The inner loop goes on while
    // nState is 1, so a cell of several hits gets them all, and holes and broken cells are
    // skipped.
    for (int32_t r = 0; r < grid.nRows; r++)
        for (int32_t c = 0; c < grid.nColumns; c++)
            while (grid.cells[r][c].nState == 1)
                grid.hitSlot(fx, c, r);
}

/** Ticks until no broken cell is still fading out. */
bool tickUntilFaded(GState &state, puzzletest::RecordingEffects &fx) {
    // Only the answer of the last of the 15 ticks is returned, 150 ms after the hits; it tells
    // whether the level's grids are solved by then.
    bool bSolved = false;
    for (int32_t i = 0; i < 15; i++)
        bSolved = GPuzzlePlay::movePuzzles(state, fx, 10);
    return bSolved;
}

TEST(PuzzlePlay, TwoGridsOfAGroupBlowUpInTheSameTick) {
    auto state = newState();
    makeGrid(*state, {"01"}, 1, 0);
    makeGrid(*state, {"2"}, 1, 1);
    makeGrid(*state, {"3"}, 1, 2);
    for (int32_t i = 0; i < 2; i++)
        state->nPuzzleGroup[i] = 4;
    // Grids 0 and 1 share group 4, and its count says that both must be empty before either blows
    // up. Grid 2 stays outside it, which keeps the level unsolved until the end.
    state->nGroupCount[4] = 2;
    puzzletest::RecordingEffects fx;

    breakAll(state->puzzle[0], fx);
    EXPECT_FALSE(tickUntilFaded(*state, fx));
    EXPECT_EQ(state->puzzle[0].nRemaining, 0);
    EXPECT_TRUE(fx.sounds.empty()) << "the first solved grid waits for its partner";
    EXPECT_FALSE(state->bGroupDone[4]);

    breakAll(state->puzzle[1], fx);
    EXPECT_FALSE(tickUntilFaded(*state, fx));
    EXPECT_EQ(fx.sounds, (std::vector<int32_t>{11, 11})) << "both blow up in one tick";
    EXPECT_TRUE(state->bGroupDone[4]);
    EXPECT_FALSE(fx.cells.empty()) << "the blast has begun";
    EXPECT_FALSE(state->_bPuzzlesSolved);

    breakAll(state->puzzle[2], fx);
    EXPECT_TRUE(tickUntilFaded(*state, fx));
    EXPECT_TRUE(state->_bPuzzlesSolved);
    EXPECT_EQ(fx.sounds.size(), 3u) << "each group blows up once";
}

TEST(PuzzlePlay, ALevelWithoutPuzzlesIsSolvedButOpensNothing) {
    auto state = newState();
    puzzletest::RecordingEffects fx;
    // A value left over on purpose, to show that it is reset. With no cells at all the progress is
    // 0 and not 0 / 0, and the flag is set while the returned answer stays false, so no entry
    // opens.
    state->fPuzzleProgress = 0.5;
    EXPECT_FALSE(GPuzzlePlay::movePuzzles(*state, fx, 10));
    EXPECT_TRUE(state->_bPuzzlesSolved);
    EXPECT_EQ(double(state->fPuzzleProgress), 0);
}

TEST(PuzzlePlay, ProgressCountsCellsLeftOverAllCells) {
    struct Case {
        int32_t nRemaining[3];
        double fProgress;
    };
    // Grids of 4, 2 and 6 cells; a blown-up grid keeps counting as done.
    const Case kCases[] = {
        {{4, 2, 6}, 0}, {{3, 2, 6}, 1.0 / 12}, {{0, 2, 6}, 4.0 / 12}, {{0, 0, 6}, 0.5}, {{0, 0, 1}, 11.0 / 12},
        {{0, 0, 0}, 1},
    };
    auto state = newState();
    makeGrid(*state, {"0123"}, 1, 0);
    makeGrid(*state, {"01"}, 1, 1);
    makeGrid(*state, {"012", "345"}, 1, 2);
    puzzletest::RecordingEffects fx;
    // Progress is (12 - cells left) / 12. {3, 2, 6} leaves 11 and gives 1/12, {0, 2, 6} leaves 8
    // and gives 4/12. nRemaining is set by hand while the cells still stand, so the counter alone
    // decides.
    for (const Case &c : kCases) {
        for (int32_t i = 0; i < 3; i++)
            state->puzzle[i].nRemaining = c.nRemaining[i];
        GPuzzlePlay::movePuzzles(*state, fx, 10);
        EXPECT_DOUBLE_EQ(double(state->fPuzzleProgress), c.fProgress) << c.nRemaining[0] << c.nRemaining[1] << c.nRemaining[2];
    }
    // A grid out of play counts for nothing.
    state->puzzle[2].nInactive = 1;
    // Grid 2 is left out of both sums: 4 + 2 cells in all, 2 of them left, which makes 4/6.
    state->puzzle[0].nRemaining = 2;
    GPuzzlePlay::movePuzzles(*state, fx, 10);
    EXPECT_DOUBLE_EQ(double(state->fPuzzleProgress), 4.0 / 6);
}

TEST(PuzzlePlay, GroupsADamagedRecordNamesStayInRange) {
    auto state = newState();
    makeGrid(*state, {"0"}, 1, 0);
    state->nPuzzleGroup[0] = 77;
    // Both numbers are out of range. Group 77 is read as 10, and the walk over the grids must end
    // with the array and not at 99; the one grid still blows up once.
    state->nPuzzles = 99;
    EXPECT_EQ(GPuzzlePlay::groupOf(*state, 0), 10);
    puzzletest::RecordingEffects fx;
    breakAll(state->puzzle[0], fx);
    tickUntilFaded(*state, fx);
    EXPECT_EQ(fx.sounds, std::vector<int32_t>{11});
}

class PuzzleLevelTest : public leveltest::LevelFixture {};

TEST_F(PuzzleLevelTest, ALevelsGridTakesHitsFadesBlowsUpAndCountsItsProgress) {
    GRandom::seed(11);
    GState &s = _level->state();
    s.nColors = 4;
    s.nPuzzleHits = 2;
    // The 0 in matrix1 leaves a hole in the first row, and the second row has no matrix line and
    // is full: 2 + 3 = 5 cells.
    writeLevel("[puzzle1]\nxscreen=300\nyscreen=200\ncolumns=3\nrows=2\nmatrix1=101\n");
    ASSERT_EQ(readLevel(), "");
    ASSERT_EQ(s.nPuzzles, 1);
    GPuzzle &grid = s.puzzle[0];
    EXPECT_EQ(grid.nTotal, 5);
    s.launcher[1].nState = -1;
    s.launcher[0].nState = -1;
    for (GBonusSlot &slot : s.bonus)
        slot.nKind = -1;
    puzzletest::RecordingEffects fx;

    // The pods open from the top-left corner: the far corner is ready after some 107 ticks.
    for (int32_t i = 0; i < 100; i++)
        GPuzzlePlay::movePuzzles(s, fx, 10);
    EXPECT_FALSE(grid.isReady(grid.cells[1][2]));
    for (int32_t i = 0; i < 10; i++)
        GPuzzlePlay::movePuzzles(s, fx, 10);
    EXPECT_TRUE(grid.isReady(grid.cells[1][2]));
    EXPECT_EQ(double(s.fPuzzleProgress), 0);

    // Every standing cell is shot with its own colour until it breaks: twice.
    int32_t nShots = 0;
    // An ASSERT leaves only the lambda, not the test, and needs it to return void. The hole is
    // skipped, as its state is not 1.
    auto shootRow = [&](int32_t r) {
        for (int32_t c = 0; c < 3; c++)
            while (grid.cells[r][c].nState == 1) {
                shootAt(s, grid, c, r, grid.cells[r][c].nColor);
                bool bMatched = false;
                ASSERT_TRUE(grid.checkFriendlyBallCollision(s, fx, 0, 0, bMatched));
                ASSERT_TRUE(bMatched);
                nShots++;
            }
    };
    shootRow(0);
    for (int32_t i = 0; i < 15; i++)
        GPuzzlePlay::movePuzzles(s, fx, 10);
    EXPECT_DOUBLE_EQ(double(s.fPuzzleProgress), 2.0 / 5);
    shootRow(1);
    EXPECT_EQ(nShots, 10);
    bool bOpen = false;
    // Ends on the tick that solves the level, so that the blast sound can be counted at once; 60
    // more ticks then let the delayed bursts run out.
    for (int32_t i = 0; i < 15 && !bOpen; i++)
        bOpen = GPuzzlePlay::movePuzzles(s, fx, 10);
    EXPECT_TRUE(bOpen) << "solved: the entry may blow open";
    EXPECT_EQ(double(s.fPuzzleProgress), 1);
    EXPECT_EQ(std::count(fx.sounds.begin(), fx.sounds.end(), 11), 1);
    for (int32_t i = 0; i < 60; i++)
        GPuzzlePlay::movePuzzles(s, fx, 10);
    EXPECT_EQ(fx.cells.size(), 5u) << "every broken cell bursts once";
}

// A column holds no colour twice, so rows may equal the colour count but not pass it: with 4
// colours, 4 rows load and 5 are refused.
TEST_F(PuzzleLevelTest, AGridTallerThanTheColourCountStopsTheGame) {
    _level->state().nColors = 4;
    writeLevel("[puzzle1]\ncolumns=2\nrows=5\n");
    EXPECT_EQ(readLevel(), "A game file is damaged:\nlevel1.ini");
    writeLevel("[puzzle1]\ncolumns=2\nrows=4\n");
    EXPECT_EQ(readLevel(), "");
}

class PuzzleInLevelTest : public leveltest::LauncherFixture {
protected:
    /** A 2 by 1 grid of colours 1 and 3 at (400, 150), open, in the level. */
    GPuzzle &addGrid() {
        GPuzzle &grid = makeGrid(s(), {"13"});
        // Cells are 36 pixels wide, so the centres come to (418, 168) for colour 1 and (454, 168)
        // for colour 3.
        grid.setPosition(400, 150);
        return grid;
    }
};

TEST_F(PuzzleInLevelTest, AShotOfTheRightColourBreaksACellScoresAndIsUsedUp) {
    GPuzzle &grid = addGrid();
    const int32_t nScore = s().nScore[0];
    // Flying up into cell 1 (centre 454, 168).
    flyShot(3, GPoint{454, 200}, 0, -10);
    const int32_t nInPlay = s().nInPlay;
    // The ball climbs from y 200 and is within reach below 196. The limit of 40 makes a ball that
    // never hits fail the test and not hang it.
    for (int32_t i = 0; i < 40 && !launcher().bShotDone[0]; i++)
        substeps(1);
    ASSERT_TRUE(launcher().bShotDone[0]);
    EXPECT_EQ(grid.cells[0][1].nState, 2);
    EXPECT_EQ(grid.cells[0][0].nState, 1);
    EXPECT_EQ(s().nScore[0], nScore + 500);
    EXPECT_EQ(s().nInPlay, nInPlay - 1) << "a ball the grid used up leaves play";
    EXPECT_GT(_level->_particles[1]._nCount, 0) << "cell and ball burst";
    EXPECT_GE(_level->_rewards._nCount, 1) << "the points rise from the cell";

    // A wrong colour is a miss: used up too, no points, the combo gone.
    launcher().nState = 0;
    flyShot(2, GPoint{418, 200}, 0, -10);
    for (int32_t i = 0; i < 40 && !launcher().bShotDone[0]; i++)
        substeps(1);
    EXPECT_TRUE(launcher().bShotDone[0]);
    EXPECT_EQ(grid.cells[0][0].nState, 1);
    EXPECT_EQ(double(grid.cells[0][0].fMissTimer), 750);
    EXPECT_EQ(s().nScore[0], nScore + 500);
    EXPECT_EQ(s().nCombo[0], 0);
}

TEST_F(PuzzleInLevelTest, SolvingTheLastGridBlowsTheEntryOpen) {
    GPuzzle &grid = addGrid();
    // The level's movePuzzles takes its time from this field, 10 ms a call, so the 15 calls below
    // cover the fade. The first call comes with both cells standing and must leave the gate alone.
    _level->_fElapsedMillis = 10;
    _level->movePuzzles();
    EXPECT_FALSE(s().bGateBroken[0]);
    puzzletest::RecordingEffects fx;
    grid.hitSlot(fx, 0, 0);
    grid.hitSlot(fx, 1, 0);
    for (int32_t i = 0; i < 15; i++)
        _level->movePuzzles();
    EXPECT_TRUE(s()._bPuzzlesSolved);
    EXPECT_TRUE(s().bGateBroken[0]);
    EXPECT_EQ(double(s().fPuzzleProgress), 1);
}

} // namespace
