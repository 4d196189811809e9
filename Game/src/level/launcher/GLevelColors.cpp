// The launcher's colours and the pointer's cursor: the loaded and next balls are chosen among
// the colours still on the path (nearer the exit first) and those the puzzles still need; the
// cursor shows the loaded ball. Also the debug keys' latches.

#include "GLevel.h"

#include "GColorRules.h"
#include "GGame.h"
#include "GStateOps.h"

namespace {

constexpr int32_t kPlainCursor = 3;
/** A ball this far past the end of its sub-path still counts as on it (it runs into the exit). */
constexpr double kPastTheEnd = 216;

/** The colours of the balls on the path, with their nearness to the exit. */
void collectChainColors(const GState &s, GColorRules::GColorSets &sets) {
    const int32_t nWaves = GStateOps::clampCount(s._nWaveCount, GState::kMaxWaves);
    for (int32_t w = 0; w < nWaves; w++) {
        const GWave &wave = s._wave[w];
        if (wave.nState != 3)
            continue;
        const int32_t nBalls = GStateOps::clampCount(wave.nBalls, GWave::kMaxBalls);
        for (int32_t b = 0; b < nBalls; b++) {
            const GBall &ball = wave.ball[b];
            if (ball.nState != 0 || ball.nKind == 5 || ball.nColor >= 6)
                continue;
            if (ball.fDistance > s.ballPath.getTotalLength(ball.nPath) + kPastTheEnd)
                continue;
            sets.addBall(ball.nColor, ball.fRange, ball.nLayer != 32767);
        }
    }
}

/** The colours the puzzles not yet blown up still need; every other puzzle also counts them as
 *  near. */
void collectPuzzleColors(GState &s, GColorRules::GColorSets &sets) {
    const int32_t nPuzzles = GStateOps::clampCount(s.nPuzzles, GState::kMaxPuzzles);
    for (int32_t i = 0; i < nPuzzles; i++) {
        const int32_t nGroup = s.nPuzzleGroup[i];
        if (nGroup >= 0 && nGroup < 20 && s.bGroupDone[nGroup])
            continue;
        bool needed[6] = {};
        s.puzzle[i].flagNeededColors(needed, false);
        for (int32_t c = 0; c < 6; c++) {
            if (!needed[c])
                continue;
            sets.add(GColorRules::kPresent, c);
            if (s._bPuzzleColorToggle)
                sets.add(GColorRules::kNear, c);
        }
        if (s._bPuzzleColorToggle) {
            if (sets.nLevel == GColorRules::kPresent && sets.nColors[GColorRules::kNear] != 0)
                sets.nLevel = GColorRules::kNear;
            s._bPuzzleColorToggle = 0;
        } else {
            s._bPuzzleColorToggle = 1;
        }
    }
}

} // namespace

void GLevel::selectFriendlyBallColors(int32_t nLauncher, bool bForce) {
    if (nLauncher < 0 || nLauncher > 1)
        return;
    GState &s = state();
    GLauncher &launcher = s.launcher[nLauncher];
    if (launcher.nState == -1 || (s.bTutorial && s._nTutorialStep <= 3))
        return;
    if (s.bMinigame) {
        // The minigame's launcher always carries the soul.
        launcher.nBallKind[GColorRules::kLoaded] = 7;
        return;
    }
    GColorRules::GColorSets sets;
    if (!(s.bTutorial && s._nTutorialStep <= 5))
        collectChainColors(s, sets);
    collectPuzzleColors(s, sets);
    if (GColorRules::chooseColors(launcher.nBallKind, sets, bForce))
        updateCursor(nLauncher);
}

void GLevel::updateCursor(int32_t nLauncher) {
    if (nLauncher < 0 || nLauncher > 1)
        return;
    const int32_t nKind = state().launcher[nLauncher].nBallKind[GColorRules::kLoaded];
    const int32_t nCursor = nKind >= 0 && nKind <= 10 ? _nCursorIdx[nKind] : kPlainCursor;
    _input[nLauncher].nCursor = nCursor;
    if (_nActiveState == 0 || _nActiveState == 1)
        GGame::setCursor(nCursor);
}

void GLevel::setNormalCursor() {
    _input[0].nCursor = _input[1].nCursor = kPlainCursor;
    if (_nActiveState == 0 || _nActiveState == 1)
        GGame::setCursor(kPlainCursor);
}

void GLevel::updateDebugKeys() {
    if (!state().bDebug)
        return;
    for (bool &bLatch : _bDebugKeyLatch)
        bLatch = false;
}
