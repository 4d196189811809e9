// The level record is the level image of the saved game: every size and offset the format gives
// is checked here from one table per record.

#include "GStateFormat.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

namespace {

// One row of a table: nOffset is what the compiler gives, nExpected what the format demands. The
// size table puts sizeof values in nOffset, so one checker serves both.
struct Field {
    const char *lpszName;
    size_t nOffset;
    size_t nExpected;
};

// Takes the name for the message and the offset from the same two arguments, so they cannot drift
// apart. The expected number stays written out, because one computed from the type would agree
// with whatever the compiler did.
#define FIELD(type, member, expected) {#type "::" #member, offsetof(type, member), expected}

void expectOffsets(const Field *lpFields, size_t nCount) {
    // EXPECT goes on after a mismatch, so one run lists the wrong rows. A member that grows shifts
    // those behind it, so look just before the first name reported for a type.
    for (size_t i = 0; i < nCount; i++)
        EXPECT_EQ(lpFields[i].nOffset, lpFields[i].nExpected) << lpFields[i].lpszName;
}

// A record's size is also its stride in an array, so an error multiplies: a GBall four bytes too
// long makes a GWave of 150 balls 600 bytes too long and shifts what follows the waves in GState.
TEST(RecordLayout, SizesOfEveryRecord) {
    // These sizes agree with the offsets further down: a GWave is 96 bytes and 150 balls of 172,
    // 96 + 25800 = 25896, and a GPuzzle is 64 bytes and 100 cells of 120, which makes 12064.
    const Field sizes[] = {
        {"GState", sizeof(GState), 4447796},   {"GLauncher", sizeof(GLauncher), 1100},
        {"GBezier", sizeof(GBezier), 141652},  {"GBall", sizeof(GBall), 172},
        {"GWave", sizeof(GWave), 25896},       {"GOverlay", sizeof(GOverlay), 348},
        {"GSwitch", sizeof(GSwitch), 28},      {"GPuzzle", sizeof(GPuzzle), 12064},
        {"GPuzzleCell", sizeof(GPuzzleCell), 120}, {"GCatchable", sizeof(GCatchable), 112},
        {"GBonusSlot", sizeof(GBonusSlot), 40}, {"GTutorialBubble", sizeof(GTutorialBubble), 40},
        {"GArea", sizeof(GArea), 144},         {"GBody", sizeof(GBody), 64},
    };
    expectOffsets(sizes, std::size(sizes));
}

TEST(RecordLayout, TopLevelBlocks) {
    // The distances between rows give the array lengths: 3620 - 1420 is two launchers of 1100,
    // 4313680 - 429280 is 150 waves of 25896, 4324128 - 4313688 is 30 overlays of 348, and 4444924
    // - 4324284 is ten puzzles of 12064. Changing one length moves the rows after it.
    const Field fields[] = {
        FIELD(GState, launcher, 1420),          FIELD(GState, launcherPath, 3620),
        FIELD(GState, ballPath, 286924),        FIELD(GState, headMarker, 428576),
        FIELD(GState, exitMarker, 428920),      FIELD(GState, bExitMarkerSwitched, 429264),
        FIELD(GState, fExitMarkerTimer, 429268), FIELD(GState, _nWaveCount, 429276),
        FIELD(GState, _wave, 429280),           FIELD(GState, bChainSettled, 4313680),
        FIELD(GState, nOverlays, 4313684),      FIELD(GState, overlay, 4313688),
        FIELD(GState, _nMainPath, 4324128),     FIELD(GState, _nOtherPath, 4324132),
        FIELD(GState, _nSwitchCount, 4324136),  FIELD(GState, _switch, 4324140),
        FIELD(GState, nPuzzles, 4324280),       FIELD(GState, puzzle, 4324284),
        FIELD(GState, _bPuzzlesSolved, 4444924), FIELD(GState, _fWarningTimer, 4445068),
        FIELD(GState, _fGroupCooldown, 4445084), FIELD(GState, _catchable, 4445132),
        FIELD(GState, bonus, 4447372),          FIELD(GState, _bBonusUsed, 4447612),
        FIELD(GState, nStat, 4447628),          FIELD(GState, nNextBonusId, 4447652),
        FIELD(GState, bMinigame, 4447692),      FIELD(GState, nResumePhase, 4447696),
        FIELD(GState, _nTutorialStep, 4447700), FIELD(GState, nLauncherFrozen, 4447704),
        FIELD(GState, bubble, 4447708),         FIELD(GState, bAchievement, 4447788),
    };
    expectOffsets(fields, std::size(fields));
    // The statistics are six longs from 4,447,628: score, coins, caught, waves, best combo, released.
    EXPECT_EQ(offsetof(GState, nStat) + 4 * 5, 4447648u);
    // Slot 5 is the last of six: 40 bytes more lead to _bBonusUsed at 4447612.
    EXPECT_EQ(offsetof(GState, bonus) + sizeof(GBonusSlot) * 5, 4447572u);
}

// The reserved fields have rows too. They hold their place in the saved image, so removing one
// would shift the fields behind it.
TEST(RecordLayout, HeaderFields) {
    // Two areas of 144 bytes fill 248 to 536. The three file names take 260 bytes each and start
    // at the odd offset 537, straight after the one-byte bStarted. They end at 1317 and bMirror
    // starts at 1320, so the three bytes between belong to no listed field.
    const Field fields[] = {
        FIELD(GState, bReserved0, 0),      FIELD(GState, bDebug, 1),          FIELD(GState, nLevel, 4),
        FIELD(GState, nBestLevel, 8),      FIELD(GState, bInProgress, 12),    FIELD(GState, bGameFinished, 13),
        FIELD(GState, bAdvanceMap, 14),    FIELD(GState, bLevelCompleted, 15), FIELD(GState, nUpgrade, 16),
        FIELD(GState, nLevelFile, 36),     FIELD(GState, bMirrorFlip, 40),    FIELD(GState, nScore, 44),
        FIELD(GState, nCoins, 52),         FIELD(GState, bWon, 60),           FIELD(GState, bGameOverStarted, 62),
        FIELD(GState, bHeadFree, 64),      FIELD(GState, nCombo, 68),         FIELD(GState, nChain, 76),
        FIELD(GState, nComboBalls, 84),    FIELD(GState, bChainAlive, 92),    FIELD(GState, bWarning, 94),
        FIELD(GState, fDanger, 96),        FIELD(GState, bGateFlag, 112),     FIELD(GState, bGateBroken, 114),
        FIELD(GState, nGateHits, 116),     FIELD(GState, fGateTimer, 124),    FIELD(GState, fGateBlast, 140),
        FIELD(GState, fProgress, 156),     FIELD(GState, fProgress2, 164),    FIELD(GState, fPuzzleProgress, 172),
        FIELD(GState, nReserved180, 180),  FIELD(GState, bJokerOnPath, 188),  FIELD(GState, bRunOfThree, 189),
        FIELD(GState, nExploded, 192),     FIELD(GState, nReserved196, 196),  FIELD(GState, nInPlay, 200),
        FIELD(GState, nInPlay2, 204),      FIELD(GState, nBackground, 208),   FIELD(GState, nMask, 212),
        FIELD(GState, fLauncherPathOffset, 216), FIELD(GState, fBallPathOffset, 232), FIELD(GState, areas, 248),
        FIELD(GState, bStarted, 536),      FIELD(GState, szLauncherPath, 537), FIELD(GState, szLauncherPath2, 797),
        FIELD(GState, szBallPath, 1057),   FIELD(GState, bMirror, 1320),      FIELD(GState, nColors, 1324),
        FIELD(GState, nWaveParam, 1328),   FIELD(GState, fSpeed, 1348),       FIELD(GState, nPuzzleHits, 1356),
        FIELD(GState, fPodOpenClose, 1360), FIELD(GState, bTutorial, 1368),   FIELD(GState, fTimer, 1372),
    };
    expectOffsets(fields, std::size(fields));
}

// Eight-byte values start here at 4, 12 and 20, which are multiples of four but not of eight.
// Under the usual alignment of a double, GWave's fStart would move to 8, so these rows also guard
// the packing.
TEST(RecordLayout, AreaLauncherAndWave) {
    // The launcher's arrays for its shots have five places: shotPos takes 120 - 40 = 80 bytes for
    // five points of 16, and body takes 704 - 384 = 320 for five bodies of 64.
    const Field fields[] = {
        FIELD(GArea, bValid, 0),            FIELD(GArea, fEntryAngle, 4),        FIELD(GArea, fExitAngle, 12),
        FIELD(GArea, fEntryX, 20),          FIELD(GArea, fEntryY, 28),           FIELD(GArea, fExitX, 36),
        FIELD(GArea, fExitY, 44),           FIELD(GArea, entryRect, 52),         FIELD(GArea, exitRect, 84),
        FIELD(GArea, nState, 116),          FIELD(GArea, fOpening, 120),         FIELD(GArea, fPhase, 128),
        FIELD(GArea, fSwing, 136),
        FIELD(GLauncher, nState, 0),        FIELD(GLauncher, fShotSpeed, 4),     FIELD(GLauncher, pos, 12),
        FIELD(GLauncher, fAngle, 28),       FIELD(GLauncher, fRecoil, 36),       FIELD(GLauncher, shotPos, 40),
        FIELD(GLauncher, fShotAngle, 120),  FIELD(GLauncher, fSwap, 160),        FIELD(GLauncher, ballPos, 168),
        FIELD(GLauncher, nextPos, 248),     FIELD(GLauncher, nBallKind, 264),    FIELD(GLauncher, fEffectTimer, 288),
        FIELD(GLauncher, fEffectPhase, 336), FIELD(GLauncher, body, 384),        FIELD(GLauncher, bOutOfReach, 704),
        FIELD(GLauncher, bShotDone, 705),   FIELD(GLauncher, fShotFade, 712),    FIELD(GLauncher, fSparkTimer, 752),
        FIELD(GLauncher, bDetonated, 792),  FIELD(GLauncher, impactPos, 800),    FIELD(GLauncher, fImpactRadius, 880),
        FIELD(GLauncher, fImpactSpeed, 920), FIELD(GLauncher, fImpactTimer, 960), FIELD(GLauncher, nBonusId, 1000),
        FIELD(GLauncher, nImpactShot, 1020), FIELD(GLauncher, splitPos, 1040),   FIELD(GLauncher, bSplit, 1056),
        FIELD(GLauncher, fSplitTimer, 1060), FIELD(GLauncher, fSplitSpeed, 1068), FIELD(GLauncher, nReserved1076, 1076),
        FIELD(GWave, nState, 0),            FIELD(GWave, fStart, 4),             FIELD(GWave, fVelocity, 12),
        FIELD(GWave, fAccel, 20),           FIELD(GWave, fSpeed, 28),            FIELD(GWave, fSpeedFactor, 36),
        FIELD(GWave, fPullAccel, 44),       FIELD(GWave, fPullSpeed, 52),        FIELD(GWave, fPullFactor, 60),
        FIELD(GWave, nPath, 68),            FIELD(GWave, bTimeBonus, 72),        FIELD(GWave, bBacking, 73),
        FIELD(GWave, fTravel, 76),          FIELD(GWave, bSettled, 84),          FIELD(GWave, nOwner, 88),
        FIELD(GWave, nBalls, 92),           FIELD(GWave, ball, 96),
    };
    expectOffsets(fields, std::size(fields));
}

TEST(RecordLayout, BallOverlaySwitchCatchableBonusAndTutorial) {
    // GOverlay has just four rows. A change between 16 and 84 is noticed if it alters the length,
    // but two swapped members of equal size there would pass. Its body of 64 bytes at 284 ends the
    // record at 348.
    const Field fields[] = {
        FIELD(GBall, nState, 0),          FIELD(GBall, nKind, 4),           FIELD(GBall, bFlag8, 8),
        FIELD(GBall, bMatchMark, 9),      FIELD(GBall, nReserved, 12),      FIELD(GBall, nColor, 16),
        FIELD(GBall, nLayer, 20),         FIELD(GBall, nPath, 24),          FIELD(GBall, fDistance, 32),
        FIELD(GBall, fPrevDistance, 40),  FIELD(GBall, fLastDistance, 48),  FIELD(GBall, fRollPhase, 56),
        FIELD(GBall, bAngleValid, 72),    FIELD(GBall, fReserved, 76),      FIELD(GBall, fAlpha, 84),
        FIELD(GBall, pos, 92),            FIELD(GBall, posBlendFrom, 108),  FIELD(GBall, fBlend, 124),
        FIELD(GBall, fBlendSpeed, 132),   FIELD(GBall, fRange, 140),
        FIELD(GOverlay, nType, 0),        FIELD(GOverlay, nMask, 16),       FIELD(GOverlay, rcCollision, 84),
        FIELD(GOverlay, body, 284),
        FIELD(GSwitch, nKind, 0),         FIELD(GSwitch, nMainPath, 4),     FIELD(GSwitch, nSidePath, 8),
        FIELD(GSwitch, fEntry, 12),       FIELD(GSwitch, fExit, 20),
        FIELD(GCatchable, nState, 0),     FIELD(GCatchable, nKind, 4),      FIELD(GCatchable, pos, 20),
        FIELD(GCatchable, fSpeedY, 36),   FIELD(GCatchable, bMagnet, 80),   FIELD(GCatchable, fSpeedX, 84),
        FIELD(GCatchable, fMagnetAccel, 92), FIELD(GCatchable, bTrail, 100),
        FIELD(GBonusSlot, nKind, 0),      FIELD(GBonusSlot, nLauncher, 4),  FIELD(GBonusSlot, nScanId, 8),
        FIELD(GBonusSlot, fTimer, 12),    FIELD(GBonusSlot, nColor, 20),    FIELD(GBonusSlot, fSweep, 24),
        FIELD(GBonusSlot, nDrawState, 32),
        FIELD(GTutorialBubble, bVisible, 0), FIELD(GTutorialBubble, bAppearing, 1), FIELD(GTutorialBubble, bHiding, 2),
        FIELD(GTutorialBubble, fAlpha, 4), FIELD(GTutorialBubble, fX, 8),  FIELD(GTutorialBubble, fY, 12),
        FIELD(GTutorialBubble, fWidth, 16), FIELD(GTutorialBubble, fHeight, 20), FIELD(GTutorialBubble, fElapsed, 24),
        FIELD(GTutorialBubble, bOk, 32),  FIELD(GTutorialBubble, bSkip, 33),
    };
    expectOffsets(fields, std::size(fields));
    // The catchable's y follows its x.
    EXPECT_EQ(offsetof(GCatchable, pos) + offsetof(GPackedPoint, y), 28u);
}

// Cell offsets count from the cell's own start and not from the grid's: nColor at 16 lies at 64 +
// 16 = 80 in the grid for the first cell.
TEST(RecordLayout, PuzzleAndCell) {
    const Field fields[] = {
        FIELD(GPuzzle, fX, 4),              FIELD(GPuzzle, fY, 8),              FIELD(GPuzzle, nInactive, 12),
        FIELD(GPuzzle, nColumns, 16),       FIELD(GPuzzle, nRows, 20),          FIELD(GPuzzle, nLastColumn, 24),
        FIELD(GPuzzle, nLastRow, 28),       FIELD(GPuzzle, nRemaining, 32),     FIELD(GPuzzle, nTotal, 36),
        FIELD(GPuzzle, fPeriod, 40),        FIELD(GPuzzle, fCountdown, 48),     FIELD(GPuzzle, fPulse, 56),
        FIELD(GPuzzle, cells, 64),
        FIELD(GPuzzleCell, nState, 0),      FIELD(GPuzzleCell, bReroll, 4),     FIELD(GPuzzleCell, nHits, 8),
        FIELD(GPuzzleCell, bBroken, 12),    FIELD(GPuzzleCell, bRemoved, 13),   FIELD(GPuzzleCell, nColor, 16),
        FIELD(GPuzzleCell, nScanId, 20),    FIELD(GPuzzleCell, fFade, 24),      FIELD(GPuzzleCell, fGlow, 28),
        FIELD(GPuzzleCell, fMissFlash, 32), FIELD(GPuzzleCell, fAngle, 36),     FIELD(GPuzzleCell, fSpin, 44),
        FIELD(GPuzzleCell, fTargetX, 52),   FIELD(GPuzzleCell, fTargetY, 60),   FIELD(GPuzzleCell, fDrift, 68),
        FIELD(GPuzzleCell, fOpen, 76),      FIELD(GPuzzleCell, fBurstDelay, 84), FIELD(GPuzzleCell, fMissTimer, 92),
        FIELD(GPuzzleCell, nMisses, 100),   FIELD(GPuzzleCell, fCloseTimer, 104), FIELD(GPuzzleCell, fClosing, 112),
    };
    expectOffsets(fields, std::size(fields));
    // Cell (c, r) lies at 64 + 1200 r + 120 c.
    auto lpGrid = std::make_unique<GPuzzle>();
    // Counting in char gives the distance in bytes, the unit the format uses.
    const char *lpBase = reinterpret_cast<const char *>(lpGrid.get());
    // The row index comes first, so this is column 7 of row 3: 64 + 3600 + 840 = 4504. Swapped
    // indices would give 64 + 8400 + 360 = 8824, so unequal numbers expose a mix-up.
    EXPECT_EQ(reinterpret_cast<const char *>(&lpGrid->cells[3][7]) - lpBase, 64 + 1200 * 3 + 120 * 7);
}

} // namespace
