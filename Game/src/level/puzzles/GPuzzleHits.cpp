// A puzzle grid hit by a launcher's shot: which cells a ball reaches, a match and its points, a
// soul passing through, a miss that arms the cell's miss window and closes it after a second.

#include "GPuzzle.h"

#include "GBallEffectRules.h"
#include "GPuzzleEffects.h"
#include "GStateFormat.h"
#include "KSysDebug.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kReach = 28;
constexpr int32_t kPowerBallKind = 6, kRainbowHammerKind = 9;
constexpr double kMissWindow = 750, kCloseWindow = 1000;

bool matches(int32_t nBall, int32_t nCell) {
    return nBall == nCell || nBall == kPowerBallKind || nBall == GBallEffectRules::kSoul || nBall == kRainbowHammerKind;
}

int32_t pointsFor(int32_t nCombo) {
    return nCombo <= 2 ? 500 : static_cast<int32_t>(std::min<int64_t>(100 * int64_t(nCombo) + 300, INT32_MAX));
}

/** Counters read back from a saved game may stand anywhere: they stop at the top. */
int32_t plusOne(int32_t n) { return n < INT32_MAX ? n + 1 : n; }

} // namespace

const int32_t GPuzzle::_nItemIndex[6] = {0, 4, 3, 1, 5, 2};

bool GPuzzle::isReady(const GPuzzleCell &cell) const { return cell.fOpen - cell.fClosing - fPulse >= 0.5; }

GPoint GPuzzle::cellCentre(int32_t nColumn, int32_t nRow) const {
    return GPoint{fX + kCellSize * nColumn + kCellSize / 2, fY + kCellSize * nRow + kCellSize / 2};
}

void GPuzzle::hitSlot(GPuzzleEffects &effects, int32_t nColumn, int32_t nRow) {
    bool bInside = nColumn >= 0 && nColumn < usedColumns() && nRow >= 0 && nRow < usedRows();
    KAssert(bInside);
    if (!bInside)
        return;
    GPuzzleCell &cell = cells[nRow][nColumn];
    // A cell that needs no more hits breaks at this one.
    KAssert(cell.nHits > 0);
    cell.nHits = cell.nHits > 0 ? cell.nHits - 1 : 0;
    effects.explodeBall(cellCentre(nColumn, nRow), cell.nColor);
    if (cell.nHits == 0) {
        cell.nState = 2;
        cell.bBroken = 1;
    }
}

bool GPuzzle::checkFriendlyBallCollision(GState &state, GPuzzleEffects &effects, int32_t nLauncher, int32_t nBall,
                                         bool &bMatched) {
    bMatched = false;
    if (nLauncher < 0 || nLauncher > 1 || nBall < 0 || nBall > 4)
        return false;
    GLauncher &launcher = state.launcher[nLauncher];
    if (launcher.nState != 2 || launcher.bShotDone[nBall] || usedRows() == 0)
        return false;

    const int32_t nKind = launcher.nBallKind[nBall];
    const GPoint ball = launcher.shotPos[nBall];
    const int32_t nShotId = launcher.nBonusId[nBall];
    int32_t nMissColumn = -1, nMissRow = -1;
    for (int32_t r = 0; r < usedRows(); r++) {
        for (int32_t c = 0; c < usedColumns(); c++) {
            GPuzzleCell &cell = cells[r][c];
            const GPoint centre = cellCentre(c, r);
            if (cell.nState != 1 || std::hypot(centre.x - ball.x, centre.y - ball.y) >= kReach)
                continue;
            if (nKind == GBallEffectRules::kImpact) {
                effects.detonateImpactBomb(nLauncher, nBall);
                continue;
            }
            if (!matches(nKind, cell.nColor) || !isReady(cell)) {
                nMissColumn = c;
                nMissRow = r;
                continue;
            }
            if (nKind == GBallEffectRules::kSoul) {
                // A soul hits each cell once on its way; every soul shot carries an id.
                KAssert(nShotId != -1);
                if (nShotId == -1 || cell.nScanId == nShotId)
                    continue;
                cell.nScanId = nShotId;
            }
            hitSlot(effects, c, r);
            state.nComboBalls[0] = plusOne(state.nComboBalls[0]);
            state.nStat[4] = std::max(state.nStat[4], state.nComboBalls[0]);
            if (nKind == GBallEffectRules::kSoul)
                continue;
            const int32_t nCombo = state.nCombo[0] = plusOne(state.nCombo[0]);
            const int32_t nPoints = pointsFor(nCombo);
            effects.addToScore(0, nPoints);
            effects.showHitRewards(GRectangle{centre.x - kCellSize / 2, centre.y - kCellSize / 2,
                                              centre.x + kCellSize / 2, centre.y + kCellSize / 2},
                                   nCombo, nPoints);
            bMatched = true;
            effects.explodeBall(ball, nKind);
            return true;
        }
    }
    if (nMissColumn < 0)
        return false;

    GPuzzleCell &missed = cells[nMissRow][nMissColumn];
    missed.fMissFlash = 1.0f;
    state.nCombo[0] = 0;
    effects.explodeBall(ball, launcher.nBallKind[0]);
    // The tutorial lets the player miss without closing anything.
    if (state.bTutorial)
        return true;
    missed.fMissTimer = kMissWindow;
    missed.nMisses = plusOne(missed.nMisses);
    if (missed.nMisses > 1) {
        missed.fCloseTimer = kCloseWindow;
        missed.fMissTimer = kCloseWindow;
    }
    return true;
}
