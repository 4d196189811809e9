// The colours a puzzle grid still needs: what a launcher should load to break its cells.

#include "GPuzzle.h"

int32_t GPuzzle::flagNeededColors(bool *lpNeeded, bool bFromTop) const {
    if (!lpNeeded)
        return 0;
    const int32_t nRowCount = usedRows();
    int32_t nFlagged = 0;
    for (int32_t c = 0; c < usedColumns(); c++) {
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
