// The colours a puzzle grid still needs: what a launcher should load to break its cells.

#include "GPuzzle.h"

int32_t GPuzzle::flagNeededColors(bool *lpNeeded, bool bFromTop) const {
    if (!lpNeeded)
        return 0;
    const int32_t nCols = nColumns < 0 ? 0 : nColumns > kMaxSize ? kMaxSize : nColumns;
    const int32_t nRowCount = nRows < 0 ? 0 : nRows > kMaxSize ? kMaxSize : nRows;
    int32_t nFlagged = 0;
    for (int32_t c = 0; c < nCols; c++) {
        for (int32_t i = 0; i < nRowCount; i++) {
            const GPuzzleCell &cell = cells[bFromTop ? i : nRowCount - 1 - i][c];
            if (cell.nState != 1 || cell.bRemoved)
                continue;
            if (cell.nColor >= 0 && cell.nColor < 6 && !lpNeeded[cell.nColor]) {
                lpNeeded[cell.nColor] = true;
                nFlagged++;
            }
            break;
        }
    }
    return nFlagged;
}
