#pragma once
// The level's puzzles in play: every grid moves each tick, a group's grids blow up together once
// all of them are solved, and the level keeps its puzzle progress and whether every grid is
// solved (a level with puzzles is won only then).

#include "GPuzzleEffects.h"
#include "GStateFormat.h"

namespace GPuzzlePlay {

/** One tick of elapsed milliseconds over the slot's puzzles. Sets _bPuzzlesSolved and
 *  fPuzzleProgress (1 - cells left / cells in all); returns true when the level has puzzles and
 *  all are solved: the entry of sub-path 0 then blows open. A level without puzzles counts as
 *  solved with progress 0 and returns false. */
bool movePuzzles(GState &state, GPuzzleEffects &effects, double fElapsed);

/** The group a puzzle plays in, 0 to 19: the level file's group 1 to 9, or a group of its own
 *  (10 + its index) for one without a group or with a group a saved game damaged. */
int32_t groupOf(const GState &state, int32_t nPuzzle);

} // namespace GPuzzlePlay
