// The level's puzzles in play: moves, group blasts, progress and the solved flag.

#include "GPuzzlePlay.h"

#include <algorithm>

namespace GPuzzlePlay {

namespace {

// Moves the active grids, blasts a group together once enough of its grids are solved, and sums
// the cells left into the level's progress. The result stays true on later ticks while the grids
// remain solved.
constexpr int32_t kOwnGroups = 10;

int32_t puzzleCount(const GState &state) { return std::clamp(state.nPuzzles, 0, GState::kMaxPuzzles); }

} // namespace

// A group number outside the table falls back to one derived from the grid's index: grid 2 gets
// 12.
int32_t groupOf(const GState &state, int32_t nPuzzle) {
    const int32_t nGroup = state.nPuzzleGroup[nPuzzle];
    return nGroup >= 0 && nGroup < GState::kPuzzleGroups ? nGroup : kOwnGroups + nPuzzle;
}

bool movePuzzles(GState &state, GPuzzleEffects &effects, double fElapsed) {
    const int32_t nPuzzles = puzzleCount(state);
    if (nPuzzles == 0) {
        // Without grids the level counts as solved, but the false result keeps the caller from
        // blowing the entry open.
        state._bPuzzlesSolved = 1;
        state.fPuzzleProgress = 0;
        return false;
    }
    int32_t nSolvedInGroup[GState::kPuzzleGroups] = {};
    bool bSolved = true;
    int64_t nRemaining = 0, nTotal = 0;
    for (int32_t i = 0; i < nPuzzles; i++) {
        GPuzzle &puzzle = state.puzzle[i];
        if (puzzle.nInactive != 0)
            continue;
        puzzle.move(state, effects, fElapsed);
        const int32_t nGroup = groupOf(state, i);
        if (puzzle.nRemaining == 0) {
            nSolvedInGroup[nGroup]++;
            // Solved grids are counted afresh each tick, so bGroupDone is what limits a group to
            // one blast.
            if (nSolvedInGroup[nGroup] >= state.nGroupCount[nGroup] && !state.bGroupDone[nGroup]) {
                for (int32_t j = 0; j < nPuzzles; j++)
                    if (groupOf(state, j) == nGroup)
                        state.puzzle[j].explode(effects);
                state.bGroupDone[nGroup] = 1;
            }
        } else {
            bSolved = false;
        }
        nRemaining += puzzle.nRemaining;
        nTotal += puzzle.nTotal;
    }
    state._bPuzzlesSolved = bSolved;
    // With 15 of 60 cells left the progress is 0.75.
    state.fPuzzleProgress = nTotal > 0 ? std::clamp(1 - double(nRemaining) / double(nTotal), 0.0, 1.0) : 0;
    return bSolved;
}

} // namespace GPuzzlePlay
