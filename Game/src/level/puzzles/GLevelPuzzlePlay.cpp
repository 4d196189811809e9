// The level's puzzle grids each tick and frame: moved, blown up by group, counted; once all are
// solved the entry of sub-path 0 blows open.

#include "GLevel.h"

#include "GLevelPuzzleEffects.h"
#include "GPuzzlePlay.h"

#include <algorithm>

void GLevel::movePuzzles() {
    GState &s = state();
    GLevelPuzzleEffects effects(*this);
    if (GPuzzlePlay::movePuzzles(s, effects, _fElapsedMillis))
        explodeEntryGate(0);
}

void GLevel::blitPuzzles() {
    GState &s = state();
    const int32_t nPuzzles = std::clamp(s.nPuzzles, 0, GState::kMaxPuzzles);
    for (int32_t i = 0; i < nPuzzles; i++)
        s.puzzle[i].blit(s.nPuzzleHits);
}
