// The puzzle tests' shared set-up.

#include "PuzzleTestKit.h"

#include "GStateOps.h"

namespace puzzletest {

std::unique_ptr<GState> newState() {
    auto state = std::make_unique<GState>();
    GStateOps::clearPuzzleTables(*state);
    state->nColors = 6;
    state->nPuzzleHits = 1;
    for (GLauncher &launcher : state->launcher) {
        launcher.nState = -1;
        for (int32_t &nShot : launcher.nImpactShot)
            nShot = -1;
    }
    for (GBonusSlot &slot : state->bonus) {
        // The values of an idle slot. The scanner test expects the same -1 and -10000 back when a
        // sweep ends.
        slot.nKind = -1;
        slot.nScanId = -1;
        slot.fSweep = -10000;
    }
    return state;
}

// rows needs at least one text, and none may be shorter than the first, which sets the column
// count. Make grids in rising nIndex: the call sets the record's grid count to nIndex + 1, so a
// lower index made later would cut off the higher ones.
GPuzzle &makeGrid(GState &state, const std::vector<std::string> &rows, int32_t nHits, int32_t nIndex) {
    GPuzzle &grid = state.puzzle[nIndex];
    grid = GPuzzle();
    grid.setPosition(100.0f + 200.0f * nIndex, 100);
    grid.setSize(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
    grid.initialize(6, nHits);
    for (int32_t r = 0; r < grid.nRows; r++)
        for (int32_t c = 0; c < grid.nColumns; c++) {
            // The digit's distance from '0' is the colour, so '3' gives 3.
            grid.cells[r][c].nColor = rows[r][c] - '0';
            grid.cells[r][c].fOpen = 1;
        }
    state.nPuzzles = nIndex + 1;
    state.nPuzzleGroup[nIndex] = 10 + nIndex;
    state.nGroupCount[10 + nIndex] = 1;
    return grid;
}

void shootAt(GState &state, const GPuzzle &grid, int32_t nColumn, int32_t nRow, int32_t nColor, int32_t nShotId) {
    GLauncher &launcher = state.launcher[0];
    launcher.nState = 2;
    launcher.bShotDone[0] = 0;
    launcher.nBallKind[0] = nColor;
    launcher.nBonusId[0] = nShotId;
    launcher.shotPos[0] = grid.cellCentre(nColumn, nRow);
}

} // namespace puzzletest
