/*
 * Opens the bundle's archive for a scripted player and works out where its next shot should go.
 * aimX takes the loaded ball from the launcher and, when puzzles are wanted, asks puzzleCellX
 * first; a negative answer sends it on to the balls of the waves. Both scans clamp the stored
 * counts to the array sizes, so a count that is too large cannot run past an array.
 */
#include "LevelPlayer.h"

#include "GResourceArchiveManagerVRX.h"
#include "KMiscTools.h"
#include "KResource.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace levelplayer {

namespace {

/** The centre x of the lowest standing cell of a colour in any puzzle's column; -1 when none. */
double puzzleCellX(const GState &s, int32_t nColor) {
    for (int32_t p = 0; p < std::min(s.nPuzzles, GState::kMaxPuzzles); p++) {
        const GPuzzle &puzzle = s.puzzle[p];
        for (int32_t c = 0; c < std::min(puzzle.nColumns, GPuzzle::kMaxSize); c++)
            for (int32_t r = std::min(puzzle.nRows, GPuzzle::kMaxSize) - 1; r >= 0; r--) {
                const GPuzzleCell &cell = puzzle.cells[r][c];
                if (cell.nState != 1 || cell.bRemoved)
                    continue;
                if (cell.nColor == nColor)
                    return puzzle.fX + GPuzzle::kCellSize * c + GPuzzle::kCellSize / 2;
                // The lowest standing cell shields those above it, so a column whose lowest cell
                // has another colour is given up.
                break;
            }
    }
    return -1;
}

} // namespace

bool mountBundle(const char *lpszBundle) {
    KMiscTools::setGameFolder(lpszBundle);
    KResource::addArchiveManager(new GResourceArchiveManagerVRX());
    const std::string szArchive = std::string(lpszBundle) + "/data_ipad.gpk";
    if (KResource::addArchive(szArchive.c_str(), 0, nullptr) == K_RES_OK)
        return true;
    fprintf(stderr, "cannot mount %s\n", szArchive.c_str());
    return false;
}

double aimX(const GState &s, bool bPuzzles, double fLowestY) {
    const int32_t nLoaded = s.launcher[0].nBallKind[0];
    if (bPuzzles) {
        const double x = puzzleCellX(s, nLoaded);
        if (x >= 0)
            return x;
    }
    double x = 400, fBestY = -1;
    bool bColour = false;
    for (int32_t w = 0; w < std::min(s._nWaveCount, GState::kMaxWaves); w++) {
        const GWave &wave = s._wave[w];
        for (int32_t b = 0; b < std::min(wave.nBalls, GWave::kMaxBalls); b++) {
            const GBall &ball = wave.ball[b];
            const double y = ball.pos.y;
            if (ball.nState != 0 || ball.nLayer == 32767 || ball.nKind == 5 || y > fLowestY)
                continue;
            const bool bMatch = ball.nColor == nLoaded;
            // The first ball of the loaded colour replaces the pick at any height; after it only
            // that colour counts, the lower ball winning. With 2 loaded, colours 1, 2, 1 at y 300,
            // 100, 400 give the ball at 100.
            if ((bMatch && !bColour) || (bMatch == bColour && y > fBestY)) {
                bColour = bMatch;
                fBestY = y;
                x = ball.pos.x;
            }
        }
    }
    return x;
}

} // namespace levelplayer
