// Sample records of a game under way.

#include "SavedGameSamples.h"

#include <cstring>
#include <random>

namespace persisttest {

namespace {

// Writes one generator word per four bytes and cuts the last one short: a size of 10 copies 4, 4
// and 2 bytes. The number of draws follows the size, so a record that grows changes every value
// drawn after it for the same seed.
void randomBytes(void *lpData, size_t nSize, std::mt19937 &random) {
    uint8_t *lpBytes = static_cast<uint8_t *>(lpData);
    for (size_t i = 0; i < nSize; i += 4) {
        uint32_t nWord = random();
        memcpy(lpBytes + i, &nWord, nSize - i < 4 ? nSize - i : 4);
    }
}

// Noise goes in first and the named fields are set over it, so fields not set here stay random.
// The previous distance lies 1 behind: a ball at 100 came from 99.
void makeBall(GBall &ball, int32_t nPath, double fDistance, std::mt19937 &random) {
    randomBytes(&ball, sizeof(ball), random);
    ball.nState = 0;
    ball.nKind = random() % 2 ? 0 : 5;
    ball.nReserved = -1;
    ball.nColor = static_cast<int32_t>(random() % 6);
    ball.nPath = nPath;
    ball.nSegment = static_cast<int32_t>(random() % 3);
    ball.fDistance = fDistance;
    ball.fPrevDistance = fDistance - 1;
}

// Gives each of the first nPaths paths three segments of whole-number points, x 0 to 799 and y 0
// to 599. Points are drawn independently, so segments need not join up.
void makeTrack(GBezier &track, int32_t nPaths, std::mt19937 &random) {
    for (int32_t p = 0; p < nPaths; p++) {
        GSegment segments[3];
        for (int32_t s = 0; s < 3; s++)
            for (GPackedPoint &point : segments[s]._p) {
                point.x = double(random() % 800);
                point.y = double(random() % 600);
            }
        track.setSegments(p, 3, segments, false);
    }
}

} // namespace

void makeLevel(GState &s, uint32_t nSeed) {
    std::mt19937 random(nSeed);
    // Must come before all assignments below, which it would otherwise overwrite; whatever they
    // leave out keeps this noise.
    randomBytes(&s, sizeof(GState), random);
    s.nLevel = 17;
    s.nBestLevel = 17;
    s.bInProgress = 1;
    s.bGameFinished = 0;
    s.bLevelCompleted = 0;
    for (int32_t i = 0; i < 5; i++)
        s.nUpgrade[i] = i;
    s.nLevelFile = 12;
    // Ties the score to the seed, so records of different seeds are easy to tell apart: seed 5
    // gives 5007.
    s.nScore[0] = static_cast<int32_t>(nSeed * 1000 + 7);
    s.nScore[1] = 0;
    s.nCoins[0] = 333;
    s.nCoins[1] = 0;
    s.nColors = 5;
    s.nBackground = 12;
    s.nMask = 3;
    // Each copy stops after the terminating zero, so the rest of the name's buffer stays random.
    strcpy(s.szLauncherPath, "launcherdef.fpt");
    strcpy(s.szLauncherPath2, "launcherdefpvp2.fpt");
    strcpy(s.szBallPath, "level12.fpt");
    s.nResumePhase = 3;
    s._nTutorialStep = 0;
    s.nLauncherFrozen = 0;
    s._nMainPath = 0;
    s._nOtherPath = 1;

    for (GLauncher &launcher : s.launcher) {
        launcher.nState = 0;
        for (int32_t &nKind : launcher.nBallKind)
            nKind = static_cast<int32_t>(random() % 7);
        // Bodies are zeroed so that no random link to a physics body stays in the record.
        for (GBody &body : launcher.body)
            memset(static_cast<void *>(&body), 0, sizeof(GBody));
    }
    for (GBezier &track : s.launcherPath) {
        // The noise has to be cleared before makeTrack calls setSegments on this object.
        memset(static_cast<void *>(&track), 0, sizeof(GBezier));
        makeTrack(track, 1, random);
    }
    memset(static_cast<void *>(&s.ballPath), 0, sizeof(GBezier));
    makeTrack(s.ballPath, 2, random);
    for (int32_t p = 0; p < 2; p++) {
        makeBall(s.headMarker[p], p, 16, random);
        makeBall(s.exitMarker[p], p, 900, random);
    }

    s._nWaveCount = 3;
    // Waves 0 and 2 run on path 0 and wave 1 on path 1, with 20, 21 and 22 balls.
    for (int32_t w = 0; w < s._nWaveCount; w++) {
        GWave &wave = s._wave[w];
        wave.nState = 3;
        wave.nPath = w % 2;
        wave.nOwner = -1;
        wave.fStart = 0;
        wave.fVelocity = 1.5;
        wave.fTravel = 0.5;
        wave.nBalls = 20 + w;
        // Balls stand 33 apart from 100 on, so the 20th lies at 727. Slots from nBalls on keep
        // their noise.
        for (int32_t b = 0; b < wave.nBalls; b++)
            makeBall(wave.ball[b], wave.nPath, 100 + 33.0 * b, random);
    }
    s.nOverlays = 2;
    for (int32_t i = 0; i < s.nOverlays; i++) {
        GOverlay &o = s.overlay[i];
        o.nType = i + 2;
        o.nMask = 3;
        o.nLayer = 0;
        o.nSwitch = 0;
        o.nAnimType = 1;
    }
    // Covers the whole array, not just the two overlays in use, so bodies beyond the count are
    // zero too.
    for (GOverlay &o : s.overlay)
        memset(static_cast<void *>(&o.body), 0, sizeof(GBody));
    s._nSwitchCount = 1;
    s._switch[0] = GSwitch{1, 0, 1, 120.0, 480.0};
    s.nPuzzles = 1;
    GPuzzle &puzzle = s.puzzle[0];
    // The total is 5 columns by 4 rows; the 11 remaining is a fixed figure, not counted from the
    // random cells below.
    puzzle.nColumns = 5;
    puzzle.nRows = 4;
    puzzle.nTotal = 20;
    puzzle.nRemaining = 11;
    puzzle.nLastColumn = 2;
    puzzle.nLastRow = -1;
    for (int32_t r = 0; r < puzzle.nRows; r++)
        for (int32_t c = 0; c < puzzle.nColumns; c++) {
            puzzle.cells[r][c].nState = static_cast<int32_t>(random() % 3);
            puzzle.cells[r][c].nColor = static_cast<int32_t>(random() % 6);
            puzzle.cells[r][c].nHits = 1;
        }
    // Gives -1 to 19. The cast comes before the subtraction, so a draw of 0 becomes -1 in signed
    // arithmetic instead of wrapping.
    for (int32_t &nGroup : s.nPuzzleGroup)
        nGroup = static_cast<int32_t>(random() % 21) - 1;
    for (int32_t &nCount : s.nGroupCount)
        nCount = static_cast<int32_t>(random() % 11);
    for (GCatchable &item : s._catchable) {
        item.nState = static_cast<int32_t>(random() % 3);
        item.nKind = static_cast<int32_t>(random() % 14);
    }
    for (GBonusSlot &slot : s.bonus) {
        slot.nKind = static_cast<int32_t>(random() % 15) - 1;
        slot.nLauncher = static_cast<int32_t>(random() % 3) - 1;
        slot.nColor = static_cast<int32_t>(random() % 12) - 1;
    }
    s.bMinigame = 0;
}

void makeMinigame(GMinigameState &m, uint32_t nSeed) {
    std::mt19937 random(nSeed);
    randomBytes(&m, sizeof(m), random);
    m.nToSpawn = 12;
    m.nColorTotal = 20;
    m.nColorLeft = 8;
    // Balloons 0 to 29 in use, the rest free and chained from 99 down.
    for (int32_t i = 0; i < GMinigameState::kBalloons; i++) {
        GMinigameBalloon &b = m.balloons[i];
        bool bUsed = i < 30;
        b.nState = bUsed ? 1 + static_cast<int32_t>(random() % 2) : 0;
        // Balloon 99 links to 98 and so on down to 30, which ends the chain with -1; balloons in
        // use also hold -1.
        b.nNextFree = bUsed || i == 30 ? -1 : i - 1;
        b.nType = static_cast<int32_t>(random() % 6);
        b.nHitBy = static_cast<int32_t>(random() % 3) - 1;
        b.fX = double(random() % 800);
        b.fY = double(random() % 600);
        b.fAngle = 0.5;
        b.fSpeed = 1.25;
        b.fVX = 1.0;
        b.fVY = -0.5;
        b.fRingRadius = 3;
        b.fRingSpeed = 2;
        b.fRingTimer = 1;
        b.fRingX = 4;
        b.fRingY = 5;
        b.fAlpha = 1;
        b.fGlow = 0.5f;
        b.fScale = 0.75f;
    }
    // The chain must be entered at its highest index, since every link points downwards.
    m.nFreeHead = GMinigameState::kBalloons - 1;
}

} // namespace persisttest
