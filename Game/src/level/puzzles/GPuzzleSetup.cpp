// Setting a puzzle grid up from a level file: place, size, random colours with the column
// patch, and holes.

#include "GPuzzle.h"

#include "GLevelIds.h"
#include "GRandom.h"
#include "KSysDebug.h"

namespace {

/** Random passes over a column before the remaining clashes are settled in order. */
constexpr int32_t kMaxPatchPasses = 64;

// With 6 colours a draw of 0.5 gives colour 3. The modulo turns a result of 6 into 0, so the index
// stays below the count.
int32_t drawColor(int32_t nColors) { return static_cast<int32_t>(GRandom::thousandths() * nColors) % nColors; }

/** The colour count as the grid can use it: 1 to 6. */
int32_t usableColors(int32_t nColors) {
    KAssert(nColors >= 1 && nColors <= GLevelIds::kPlayingColors);
    // The clamp keeps the assert's range even where the assert does not stop the run: the count
    // bounds the index into bSeen, which has kPlayingColors entries, and is the divisor in
    // drawColor.
    return nColors < 1 ? 1 : nColors > GLevelIds::kPlayingColors ? GLevelIds::kPlayingColors : nColors;
}

} // namespace

void GPuzzle::setPosition(float x, float y) {
    fX = x;
    fY = y;
}

// A size outside 1 to kMaxSize leaves the old size and counts as they were. The counts start with
// the full rectangle, and removeSlot takes the holes off later.
void GPuzzle::setSize(int32_t nNewColumns, int32_t nNewRows) {
    bool bValid = nNewColumns >= 1 && nNewColumns <= kMaxSize && nNewRows >= 1 && nNewRows <= kMaxSize;
    KAssert(bValid);
    if (!bValid)
        return;
    nColumns = nNewColumns;
    nRows = nNewRows;
    nRemaining = nTotal = nColumns * nRows;
}

// Needs setSize first, as it fills nRows by nColumns cells. It makes every one of them stand again
// and resets both counts, so holes have to be cut after it, not before.
void GPuzzle::initialize(int32_t nColors, int32_t nHits) {
    int32_t k = usableColors(nColors);
    for (int32_t r = 0; r < nRows; r++) {
        for (int32_t c = 0; c < nColumns; c++) {
            GPuzzleCell &cell = cells[r][c];
            cell = GPuzzleCell();
            cell.nState = 1;
            // Marks the cell as free to recolour. All cells carry the mark while patchBoard runs
            // below and lose it afterwards, so a later patch leaves their colours alone.
            cell.bReroll = 1;
            cell.nHits = nHits;
            cell.nColor = drawColor(k);
            cell.nScanId = -1;
            cell.fFade = 1.0f;
            cell.fAngle = GRandom::thousandths() * 359;
            cell.fSpin = (GRandom::thousandths() - 0.5) * 0.5 + 1;
            cell.fTargetX = -10000;
            cell.fTargetY = -10000;
            // Cells on the same diagonal start equal, and each diagonal further from the top left
            // starts 0.1 lower: column 2, row 3 gets -0.5.
            cell.fOpen = -0.1 * (c + r);
        }
    }
    patchBoard(k);
    for (int32_t r = 0; r < nRows; r++)
        for (int32_t c = 0; c < nColumns; c++)
            cells[r][c].bReroll = 0;
    nRemaining = nTotal = nColumns * nRows;
}

// Works column by column, redrawing marked cells whose colour was already met in the column. Cells
// without the mark keep their colour but still count as met.
void GPuzzle::patchBoard(int32_t nColors) {
    int32_t k = usableColors(nColors);
    for (int32_t c = 0; c < usedColumns(); c++) {
        const int32_t nRowCount = usedRows();
        int32_t nStart = static_cast<int32_t>(GRandom::thousandths() * nRowCount);
        int32_t nStanding = 0;
        for (int32_t r = 0; r < nRowCount; r++)
            nStanding += cells[r][c].nState == 1;
        // More standing cells than colours can never be told apart: the passes would not end.
        if (nStanding > k)
            continue;
        bool bRepeat = true;
        for (int32_t nPass = 0; bRepeat && nPass < kMaxPatchPasses; nPass++) {
            bRepeat = false;
            bool bSeen[GLevelIds::kPlayingColors] = {};
            for (int32_t i = 0; i < nRowCount; i++) {
                GPuzzleCell &cell = cells[(nStart + i) % nRowCount][c];
                if (cell.nState != 1 || cell.nColor < 0 || cell.nColor >= k)
                    continue;
                // A redrawn colour may itself clash, so any redraw calls for another pass; the
                // column is done when a pass redraws nothing.
                if (cell.bReroll && bSeen[cell.nColor]) {
                    cell.nColor = drawColor(k);
                    bRepeat = true;
                }
                bSeen[cell.nColor] = true;
            }
        }
        if (bRepeat)
            settleColumn(c, nStart, k);
    }
}

// Unmarked cells reserve their colours first, then each clashing marked cell takes the lowest free
// one. With 4 colours, an unmarked 1 and two marked 1s, the marked cells become 0 and 2. A free
// colour exists because patchBoard skips columns with more standing cells than colours.
void GPuzzle::settleColumn(int32_t nColumn, int32_t nStart, int32_t nColors) {
    const int32_t nRowCount = usedRows();
    bool bSeen[GLevelIds::kPlayingColors] = {};
    for (int32_t r = 0; r < nRowCount; r++) {
        const GPuzzleCell &cell = cells[r][nColumn];
        if (cell.nState == 1 && !cell.bReroll && cell.nColor >= 0 && cell.nColor < nColors)
            bSeen[cell.nColor] = true;
    }
    for (int32_t i = 0; i < nRowCount; i++) {
        GPuzzleCell &cell = cells[(nStart + i) % nRowCount][nColumn];
        if (cell.nState != 1 || !cell.bReroll || cell.nColor < 0 || cell.nColor >= nColors)
            continue;
        if (bSeen[cell.nColor])
            for (int32_t nColor = 0; nColor < nColors; nColor++)
                if (!bSeen[nColor]) {
                    cell.nColor = nColor;
                    break;
                }
        bSeen[cell.nColor] = true;
    }
}

void GPuzzle::removeSlot(int32_t nColumn, int32_t nRow) {
    bool bInside = nColumn >= 0 && nColumn < nColumns && nRow >= 0 && nRow < nRows;
    KAssert(bInside);
    if (!bInside)
        return;
    GPuzzleCell &cell = cells[nRow][nColumn];
    // A second call for the same hole ends here, so the counts drop once per cell.
    if (cell.nState != 1 || cell.bBroken)
        return;
    cell.nState = 0;
    cell.bBroken = 1;
    cell.bRemoved = 1;
    nRemaining--;
    // The total drops along with the remainder, so a hole counts neither as left nor as solved: a
    // 3 by 3 grid with one hole starts at 8 of 8.
    nTotal--;
}
