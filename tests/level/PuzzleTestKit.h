#pragma once
// What the puzzle tests share: a level record of their own, a recording stand-in for the
// effects the grids ask for, a grid whose cells stand open in colours the test chooses, and a
// launcher shot placed over a cell.

#include "GPuzzle.h"
#include "GPuzzleEffects.h"
#include "GStateFormat.h"

#include <memory>
#include <string>
#include <vector>

namespace puzzletest {

struct RecordingEffects : GPuzzleEffects {
    struct Burst {
        GPoint point;
        int32_t nColor;
    };
    std::vector<Burst> balls;
    std::vector<GPoint> cells;
    std::vector<int32_t> sounds;
    std::vector<int32_t> detonations;
    int32_t nScore = 0;
    /** The combo and points of each hit's texts. */
    std::vector<std::pair<int32_t, int32_t>> rewards;

    void explodeBall(const GPoint &point, int32_t nColor) override { balls.push_back({point, nColor}); }
    void burstCell(const GPoint &point) override { cells.push_back(point); }
    void playSound(int32_t nSound) override { sounds.push_back(nSound); }
    void detonateImpactBomb(int32_t nLauncher, int32_t nShot) override { detonations.push_back(nLauncher * 10 + nShot); }
    void addToScore(int32_t, int32_t nPoints) override { nScore += nPoints; }
    void showHitRewards(const GRectangle &, int32_t nCombo, int32_t nPoints) override {
        rewards.push_back({nCombo, nPoints});
    }
};

/** A fresh level record on the heap (it is 4.4 MB). */
std::unique_ptr<GState> newState();

/** Grid nIndex of the record at (100 + 200 nIndex, 100): one row per text of colour digits
 *  ("0123"), each cell standing, open and needing nHits hits, in a group of its own; the record
 *  holds the grids up to this one. */
GPuzzle &makeGrid(GState &state, const std::vector<std::string> &rows, int32_t nHits = 1, int32_t nIndex = 0);

/** Launcher 0 with a shot of the colour in flight over cell (c, r) of the grid. */
void shootAt(GState &state, const GPuzzle &grid, int32_t nColumn, int32_t nRow, int32_t nColor, int32_t nShotId = 7);

} // namespace puzzletest
