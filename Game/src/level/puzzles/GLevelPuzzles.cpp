// Puzzle grids: the "puzzle1" to "puzzle10" sections of a level file (an eleventh and beyond are
// ignored with a log line), with their groups and the holes their matrix rows mark.

#include "GLevel.h"

#include "GLevelIds.h"
#include "GLevelIni.h"
#include "GStateOps.h"

#include <algorithm>
#include <cstdio>

namespace {


/** Removes the cells a matrix row marks with "0" ("1" keeps one); false for any other
 *  character, the end of the text included, within the grid's columns. */
bool readMatrixRow(GPuzzle &grid, const char *lpszRow, int32_t nRow, bool bMirror) {
    while (*lpszRow == ' ' || *lpszRow == '\t')
        lpszRow++;
    for (int32_t i = 0; i < grid.nColumns; i++) {
        char c = lpszRow[i];
        if (c == '0')
            grid.removeSlot(bMirror ? grid.nColumns - 1 - i : i, nRow);
        else if (c != '1')
            return false;
    }
    return true;
}

} // namespace

bool GLevel::readLevelPuzzles(KIniReader *lpReader, const char *lpszFile) {
    GState &s = state();
    GStateOps::clearPuzzleTables(s);
    for (int32_t a = 0; a < GState::kMaxPuzzles; a++) {
        char szSection[24]; // room for any int32_t
        snprintf(szSection, sizeof(szSection), "puzzle%d", a + 1);
        int32_t nGroup = lpReader->getValue(szSection, "group", 0);
        if (nGroup < 0 || nGroup > 9)
            return false;
        // A grid without a group forms a group of its own.
        if (nGroup == 0)
            nGroup = a + 10;
        double x = lpReader->getValue(szSection, "xscreen", 0);
        double y = lpReader->getValue(szSection, "yscreen", 0);
        int32_t nColumns = lpReader->getValue(szSection, "columns", 0);
        int32_t nRows = lpReader->getValue(szSection, "rows", 0);
        if (nColumns < 0 || nRows < 0 || nColumns > GPuzzle::kMaxSize || nRows > GPuzzle::kMaxSize)
            return false;
        if (nColumns == 0 || nRows == 0)
            continue;
        // Each column holds each colour at most once: a column taller than the level's colour
        // count cannot be coloured.
        if (nRows > std::clamp(s.nColors, 1, GLevelIds::kPlayingColors))
            return false;

        int32_t nIndex = s.nPuzzles++;
        GPuzzle &grid = s.puzzle[nIndex];
        s.nPuzzleGroup[nIndex] = nGroup;
        if (nGroup < GState::kPuzzleGroups)
            s.nGroupCount[nGroup]++;
        if (s.bMirror)
            x = 800 - x - GPuzzle::kCellSize * nColumns;
        grid.setPosition(static_cast<float>(x), static_cast<float>(y));
        grid.setSize(nColumns, nRows);
        grid.initialize(s.nColors, s.nPuzzleHits);
        for (int32_t r = 0; r < nRows; r++) {
            char szKey[24]; // room for any int32_t
            snprintf(szKey, sizeof(szKey), "matrix%d", r + 1);
            GLevelIni::Text row(lpReader, szSection, szKey);
            if (!row.isEmpty() && !readMatrixRow(grid, row.sz, r, s.bMirror))
                return false;
        }
        grid.nInactive = 0;
        grid.fPeriod = s.fPodOpenClose;
        grid.fCountdown = 0;
    }
    GLevelIni::logSectionsBeyond(lpReader, lpszFile, "puzzle%d", GState::kMaxPuzzles + 1, "columns");
    return true;
}
