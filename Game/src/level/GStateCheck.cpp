// The level record's checks, one function for each part of the record.

#include "GStateCheck.h"

#include "GGame.h"
#include "GLevel.h"
#include "GLevelIds.h"
#include "KIniReader.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// Decides whether a level record can be used, without changing it. findFault runs the part checks
// in a fixed order and returns the first description it gets. Within a part, a count is tested
// before the loop that relies on it, so a bad count never drives an index past its array.
// findStartFault stands apart because it goes beyond the record and opens the level file.
// isPlainFileName serves the header check and can be called from outside.
constexpr int32_t kPaths = 2;
constexpr int32_t kLastColor = 10;
// The last colour index, so a count of colours may be one higher, 6.
constexpr int32_t kLastPlayingColor = 5;
constexpr int32_t kMaxUpgrade = 5;
constexpr int32_t kLastTutorialStep = 32;

bool inRange(int32_t nValue, int32_t nLow, int32_t nHigh) { return nValue >= nLow && nValue <= nHigh; }

/** Doubles by value: they may lie on 4-byte boundaries. */
bool isFinite(double fValue) { return std::isfinite(fValue); }

// Stops at the first value outside the limits, both of which are allowed values. The caller must
// pass a count no larger than the array.
bool allInRange(const int32_t *lpValues, int32_t nCount, int32_t nLow, int32_t nHigh) {
    for (int32_t i = 0; i < nCount; i++)
        if (!inRange(lpValues[i], nLow, nHigh))
            return false;
    return true;
}

const char *findHeaderFault(const GState &s) {
    if (!inRange(s.nLevel, 1, GLevel::kLastLevel) || !inRange(s.nBestLevel, 1, GLevel::kLastLevel))
        return "the level number";
    if (!allInRange(s.nUpgrade, 5, 0, kMaxUpgrade))
        return "an upgrade level";
    // With INT32_MAX as the upper limit, only negative values fail.
    if (!allInRange(s.nScore, 2, 0, INT32_MAX) || !allInRange(s.nCoins, 2, 0, INT32_MAX))
        return "a score or the coins";
    // Both -1 and 0 pass here; the stricter limit of 1 applies only to a level under way, below.
    if (s.nLevelFile < -1)
        return "the level file number";
    if (!inRange(s.nColors, 0, kLastPlayingColor + 1))
        return "the number of colours";
    if (!inRange(s.nBackground, 0, GLevelIds::kBackgrounds) || !inRange(s.nMask, 0, GLevelIds::kMasks))
        return "the background or the mask";
    // A level under way starts again from the record: its background is loaded as it stands and
    // its level file is read again (never 0 or below, which the level table does not give).
    if (s.bInProgress && (s.nBackground < 1 || s.nLevelFile < 1))
        return "the background or the level file of the level under way";
    // sizeof gives the whole field, 260 bytes, which bounds the search for the terminator.
    if (!GStateCheck::isPlainFileName(s.szLauncherPath, sizeof(s.szLauncherPath)) ||
        !GStateCheck::isPlainFileName(s.szLauncherPath2, sizeof(s.szLauncherPath2)) ||
        !GStateCheck::isPlainFileName(s.szBallPath, sizeof(s.szBallPath)))
        return "a path file name";
    if (s.nResumePhase != G_PHASE_PLAYING && s.nResumePhase != G_PHASE_PAYOFF)
        return "the resume phase";
    if (!inRange(s._nTutorialStep, 0, kLastTutorialStep) || !inRange(s.nLauncherFrozen, 0, 2))
        return "the tutorial state";
    if (!inRange(s._nMainPath, 0, kPaths - 1) || !inRange(s._nOtherPath, 0, kPaths - 1))
        return "the entry path";
    return nullptr;
}

// The segment is held to the capacity of a path, not to the number of segments its path really
// has. Colour goes up to 10, so special balls pass as well as the six playing colours.
bool isBallSound(const GBall &b) {
    return inRange(b.nState, 0, 2) && inRange(b.nKind, 0, 5) && inRange(b.nColor, -1, kLastColor) &&
           inRange(b.nPath, 0, kPaths - 1) && inRange(b.nSegment, 0, GBezier::kMaxSegments - 1) &&
           inRange(b.nReserved, -1, 1) && isFinite(b.fDistance) && isFinite(b.fPrevDistance);
}

const char *findChainFault(const GState &s) {
    // The array holds 150 waves: a count of 150 passes, and 151 is refused before the loop could
    // read beyond the end.
    if (!inRange(s._nWaveCount, 0, GState::kMaxWaves))
        return "the number of waves";
    for (int32_t w = 0; w < s._nWaveCount; w++) {
        const GWave &wave = s._wave[w];
        if (!inRange(wave.nState, 0, 4) || !inRange(wave.nPath, 0, kPaths - 1) || !inRange(wave.nOwner, -1, 1) ||
            !isFinite(wave.fStart) || !isFinite(wave.fVelocity) || !isFinite(wave.fTravel))
            return "a wave";
        if (!inRange(wave.nBalls, 0, GWave::kMaxBalls))
            return "the number of balls of a wave";
        // Only the balls within the count are looked at; slots after it may hold anything.
        for (int32_t i = 0; i < wave.nBalls; i++)
            if (!isBallSound(wave.ball[i]))
                return "a ball";
    }
    // The markers are ball records too and are checked for both sub-paths, whatever the number of
    // waves.
    for (int32_t p = 0; p < kPaths; p++)
        if (!isBallSound(s.headMarker[p]) || !isBallSound(s.exitMarker[p]))
            return "a path-head or exit marker";
    return nullptr;
}

const char *findLauncherFault(const GState &s) {
    for (const GLauncher &launcher : s.launcher) {
        // Six kinds are the five shots and the next ball; -1 marks an empty one. Both launcher
        // records must pass, even one whose state is -1 for no launcher.
        if (!inRange(launcher.nState, -1, 2) || !allInRange(launcher.nBallKind, 6, -1, kLastColor))
            return "a launcher";
    }
    for (int32_t i = 0; i < kPaths; i++)
        if (!s.launcherPath[i].isValid())
            return "a launcher path";
    if (!s.ballPath.isValid())
        return "the ball path";
    return nullptr;
}

const char *findOverlayFault(const GState &s) {
    if (!inRange(s.nOverlays, 0, GState::kMaxOverlays))
        return "the number of overlays";
    for (int32_t i = 0; i < s.nOverlays; i++) {
        const GOverlay &o = s.overlay[i];
        // Type 0, an empty overlay, is refused within the count, so an entry below nOverlays has a
        // real type.
        if (!inRange(o.nType, 1, 4) || !inRange(o.nMask, 0, GLevelIds::kMasks) || !inRange(o.nLayer, -1, 1) ||
            !inRange(o.nSwitch, 0, GState::kMaxSwitches) || !inRange(o.nAnimType, 0, 2))
            return "an overlay";
    }
    if (!inRange(s._nSwitchCount, 0, GState::kMaxSwitches))
        return "the number of switches";
    for (int32_t i = 0; i < s._nSwitchCount; i++) {
        const GSwitch &sw = s._switch[i];
        if (!inRange(sw.nKind, 1, 2) || !inRange(sw.nMainPath, 0, kPaths - 1) || !inRange(sw.nSidePath, 0, kPaths - 1))
            return "a switch";
    }
    return nullptr;
}

bool isPuzzleSound(const GPuzzle &p) {
    constexpr int32_t kSize = GPuzzle::kMaxSize;
    // The order matters: nTotal is proved in range before it becomes the upper limit of
    // nRemaining. With nTotal 12, a remaining count of 12 passes and 13 fails.
    if (!inRange(p.nColumns, 1, kSize) || !inRange(p.nRows, 1, kSize) || !inRange(p.nTotal, 0, kSize * kSize) ||
        !inRange(p.nRemaining, 0, p.nTotal) || !inRange(p.nLastColumn, -1, kSize - 1) ||
        !inRange(p.nLastRow, -1, kSize - 1))
        return false;
    // Rows and columns are known to fit the grid here, so the indexes stay inside cells.
    for (int32_t r = 0; r < p.nRows; r++) {
        for (int32_t c = 0; c < p.nColumns; c++) {
            const GPuzzleCell &cell = p.cells[r][c];
            if (!inRange(cell.nState, 0, 2) || !inRange(cell.nColor, -1, kLastPlayingColor) || cell.nHits < 0)
                return false;
        }
    }
    return true;
}

const char *findPuzzleFault(const GState &s) {
    if (!inRange(s.nPuzzles, 0, GState::kMaxPuzzles))
        return "the number of puzzles";
    for (int32_t i = 0; i < s.nPuzzles; i++)
        if (!isPuzzleSound(s.puzzle[i]))
            return "a puzzle grid";
    // All ten group entries are checked, not only those of the puzzles in use. A puzzle without a
    // group has 10 plus its section index, so section 9 gives 19, the last index of nGroupCount.
    if (!allInRange(s.nPuzzleGroup, GState::kMaxPuzzles, -1, GState::kPuzzleGroups - 1) ||
        !allInRange(s.nGroupCount, GState::kPuzzleGroups, 0, GState::kMaxPuzzles))
        return "the puzzle groups";
    return nullptr;
}

const char *findBonusFault(const GState &s) {
    // Free items are checked as well, and their kind must be 0 to 13; -1 is accepted only in the
    // bonus slots below.
    for (const GCatchable &item : s._catchable)
        if (!inRange(item.nState, 0, 2) || !inRange(item.nKind, 0, GState::kBonusKinds - 1))
            return "a falling bonus item";
    for (const GBonusSlot &slot : s.bonus)
        if (!inRange(slot.nKind, -1, GState::kBonusKinds - 1) || !inRange(slot.nLauncher, -1, 1) ||
            !inRange(slot.nColor, -1, kLastColor))
            return "a bonus slot";
    return nullptr;
}

} // namespace

namespace GStateCheck {

const char *findFault(const GState &state) {
    // The header comes first and the bonuses last, so a record with several faults reports only
    // the earliest in this order.
    for (auto lpFind : {findHeaderFault, findChainFault, findLauncherFault, findOverlayFault, findPuzzleFault,
                        findBonusFault})
        if (const char *lpszFault = lpFind(state))
            return lpszFault;
    return nullptr;
}

const char *findStartFault(const GState &state) {
    if (!state.bInProgress)
        return nullptr;
    char szName[256];
    GLevel::levelFileName(state.nLevelFile, szName, sizeof(szName));
    KIniReader reader;
    // This shows only that the file opens; its contents are not examined.
    if (!reader.setIni(GGame::getPath(szName, G_PATH_CONFIG)))
        return "the level file of the level under way cannot be opened";
    return nullptr;
}

bool isPlainFileName(const char *lpszName, size_t nSize) {
    // The search stays within nSize bytes, so an unterminated field is refused before strchr,
    // which needs a terminator, runs on it. A size of 0 is refused too.
    const void *lpEnd = memchr(lpszName, '\0', nSize);
    if (!lpEnd)
        return false;
    // The first-character test rules out ".." and hidden names, while "path1.ini" passes. An empty
    // name passes because its first character is the terminator.
    return lpszName[0] != '.' && !strchr(lpszName, '/') && !strchr(lpszName, '\\');
}

} // namespace GStateCheck
