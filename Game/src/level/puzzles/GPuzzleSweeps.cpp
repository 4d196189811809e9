// A puzzle grid under the colour scanner's line and the impact rings, and the aiming guide's
// test against its cells.

#include "GPuzzle.h"

#include "GPuzzleEffects.h"
#include "GStateFormat.h"

#include <cmath>

namespace {

constexpr int32_t kScannerGroup = 1;
constexpr int32_t kColorScannerKind = 4;
constexpr int32_t kSoundMatch = 9;
constexpr double kGuideReach = 28;
constexpr double kGuideMargin = 14;

} // namespace

void GPuzzle::checkScannerCollision(GState &state, GPuzzleEffects &effects) {
    const GBonusSlot &scanner = state.bonus[kScannerGroup];
    if (scanner.nKind != kColorScannerKind)
        return;
    const double fSweep = scanner.fSweep;
    for (int32_t r = 0; r < usedRows(); r++) {
        const double fTop = kCellSize * r + fY;
        // The lower bound is inclusive and the upper exclusive, so a line exactly between two rows
        // belongs to the lower row alone.
        if (fSweep < fTop || fSweep >= fTop + kCellSize)
            continue;
        for (int32_t c = 0; c < usedColumns(); c++) {
            GPuzzleCell &cell = cells[r][c];
            if (cell.nState != 1 || cell.nColor != scanner.nColor || !isReady(cell) || cell.nScanId == scanner.nScanId)
                continue;
            // Stamping the cell with the scan's id keeps the same scan from hitting it again on
            // the following ticks while the line is still in this row.
            cell.nScanId = scanner.nScanId;
            hitSlot(effects, c, r);
            effects.playSound(kSoundMatch);
        }
    }
}

void GPuzzle::checkImpactBombCollision(GState &state, GPuzzleEffects &effects, int32_t nLauncher, int32_t nImpact) {
    if (nLauncher < 0 || nLauncher > 1 || nImpact < 0 || nImpact > 4)
        return;
    const GLauncher &launcher = state.launcher[nLauncher];
    if (!launcher.bDetonated[nImpact])
        return;
    const GPoint centre = launcher.impactPos[nImpact];
    // A cell is hit when its centre lies strictly inside this radius; overlapping the cell's edge
    // is not enough.
    const double fRadius = launcher.fImpactRadius[nImpact];
    const int32_t nId = launcher.nImpactShot[nImpact];
    for (int32_t r = 0; r < usedRows(); r++) {
        for (int32_t c = 0; c < usedColumns(); c++) {
            GPuzzleCell &cell = cells[r][c];
            const GPoint cellPoint = cellCentre(c, r);
            if (cell.nState != 1 || std::hypot(cellPoint.x - centre.x, cellPoint.y - centre.y) >= fRadius)
                continue;
            // An id of -1 switches the repeat check off, so such an impact hits a standing cell on
            // each call. The scanner writes the same field, and a cell remembers only the last id
            // that hit it.
            if (nId != -1 && cell.nScanId == nId)
                continue;
            cell.nScanId = nId;
            hitSlot(effects, c, r);
        }
    }
}

// Any standing cell counts, whatever its colour, and the test changes nothing in the grid.
bool GPuzzle::checkAccuracyShotCollision(double x, double y) const {
    if (usedRows() == 0)
        return false;
    // Points beyond the grid's box widened by 14 on each side are turned away before any distance
    // is measured, so the reach of 28 around a centre applies only within that margin.
    if (x + kGuideMargin < fX || y + kGuideMargin < fY || x - kGuideMargin >= fX + kCellSize * usedColumns() ||
        y - kGuideMargin >= fY + kCellSize * usedRows())
        return false;
    for (int32_t r = 0; r < usedRows(); r++) {
        for (int32_t c = 0; c < usedColumns(); c++) {
            const GPoint centre = cellCentre(c, r);
            if (cells[r][c].nState == 1 && std::hypot(centre.x - x, centre.y - y) < kGuideReach)
                return true;
        }
    }
    return false;
}
