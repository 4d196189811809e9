#pragma once
// The level record GState: one slot of the level object, holding a whole running level. Slot 1
// is also the level image of the saved game, byte for byte, so this layout is a file format:
// 4,447,796 bytes, little-endian, 32-bit integers, doubles packed on 4-byte boundaries. One
// header for everything that reads or writes the record; the offsets are checked below.
//
// The record holds no pointer: where the tablet kept a table pointer (GBezier, GPuzzle, GBody)
// or a physics body pointer (GBody) there is a plain 32-bit word, free in a saved image. A
// restored image must have its body links cleared (GStateOps::clearBodyLinks) and every count
// checked before use.
//
// Doubles may sit at addresses that are not multiples of 8: read a field into a local, work on
// the local and store it back; never bind a reference or a pointer to a double, GPoint or
// GRectangle of the record (points and rectangles are GPackedPoint and GPackedRect here).
//
// Names. The two halves of the game's rules name some words of this record differently; the
// record keeps one name per word. Level-record names on the left, the other names on the right:
//   nBestLevel          nMaxLevel
//   bDebug              bDebugKeys
//   nMask               nDefaultMask
//   bStarted            bCustomLauncherPath (offset 536: set when a level names its own
//                       launcher path; the level loop also sets it when play begins)
//   nWaveParam          nWaveTuning
//   fSpeed              fSpeedFactor (the level table's speed factor)
//   fTimer              fBonusGroupDelay
//   areas               gate (GGate: bPresent = bValid, entryPos = fEntryX/fEntryY,
//                       exitPos = fExitX/fExitY, entryBox = entryRect, exitBox = exitRect)
//   headMarker          cursor balls
//   exitMarker          payoff balls
//   nInPlay             _nBallsTotal
//   nExploded           _nBallsDestroyed
//   bGateBroken         _bEntryExploded
//   nGateHits           _nEntryBursts
//   fGateTimer          _fEntryBurstTimer
//   fGateBlast          _fEntryWreckAlpha
//   fDanger             _fWarningLevel
//   bRunOfThree         bLongRunOnPath
//   bJokerOnPath        the byte used by the ball effects (offset 188)
//   _fWarningTimer      per-player warning timers
//   nLauncherFrozen     nModalBubbles (open tutorial bubbles with an OK button)
//   bMinigame           bForcedBallColor (offset 4,447,692: set while a minigame is under way;
//                       a launcher then cannot swap, and its colour choice gives kind 7)
//   _nMainPath          entry path (the sub-path on which new waves start)
//   nStat               completion statistics 0 to 5
// Wave record (GWave), level-record names first:
//   fStart              fStartDistance
//   fVelocity           fSpeed (the current speed; in the level record fSpeed is the target)
//   fAccel, fSpeed, fSpeedFactor        drive[0] (fAccel, fMaxSpeed, fMaxFactor)
//   fPullAccel, fPullSpeed, fPullFactor drive[1]
//   bTimeBonus          the bonus-driven flag
//   bBacking            the braking flag
//   fTravel             fStepLeft
//   bSettled            bStepDone
//   nOwner              nTag
// Switch record: nKind = state (1 main, 2 alternative), nSidePath = the alternative sub-path,
// fEntry / fExit = where the alternative leaves and re-joins the main sub-path.
// Launcher record: nBallKind[0..4] = the colour of shots 0 to 4 (0 the loaded ball), nBallKind[5]
// = the next ball; fRecoil = the catch flash.

#include "GBall.h"
#include "GBezier.h"
#include "GBody.h"
#include "GPackedGeometry.h"
#include "GPuzzle.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

#pragma pack(push, 4)

/** A sub-path's entry and exit, read from the level file (144 bytes). */
struct GArea {
    uint8_t bValid;
    uint8_t nPad1[3];
    /** Degrees. */
    double fEntryAngle;
    double fExitAngle;
    double fEntryX;
    double fEntryY;
    double fExitX;
    double fExitY;
    /** Where shot balls vanish into the entry and chain balls cannot be hit. */
    GPackedRect entryRect;
    /** Where shot balls vanish into the exit. */
    GPackedRect exitRect;
    /** The entry cannon's animation: 0 raising, 1 firing, 2 idle; barrel extension, frame phase
     *  and drive (degrees). */
    int32_t nState;
    double fOpening;
    double fPhase;
    double fSwing;
};

/** One launcher (1,100 bytes). */
struct GLauncher {
    /** -1 no launcher, 0 ready, 1 swapping, 2 a shot in flight. */
    int32_t nState;
    double fShotSpeed;
    /** The launcher picture's top-left: its path point minus (95, 42). */
    GPackedPoint pos;
    /** Degrees, 0 to 360. */
    double fAngle;
    /** The catch flash: 1 when the launcher catches a falling item, drawn as a blue glow over
     *  it; falls by 0.017 per physics substep to 0. */
    float fRecoil;
    /** Shots 0 to 4 (1 to 3 carry a split hammer's pieces); -10000 while a slot holds none. */
    GPackedPoint shotPos[5];
    double fShotAngle[5];
    /** Swap progress 0 to 1. */
    double fSwap;
    /** Where each loaded ball and the next ball are drawn. */
    GPackedPoint ballPos[5];
    GPackedPoint nextPos;
    /** -1 empty, 0 to 5 a colour, 6 to 10 the special balls. */
    int32_t nBallKind[6];
    /** Effect timers and phases of the loaded balls and the next ball. */
    double fEffectTimer[6];
    double fEffectPhase[6];
    GBody body[5];
    /** The shot has left the launcher's reach. */
    uint8_t bOutOfReach;
    /** Shot finished (hit, vanished or left the screen). */
    uint8_t bShotDone[5];
    uint8_t nPad710[2];
    /** 1 while flying, falls by 0.05 per substep once finished. */
    double fShotFade[5];
    /** The tunnel spark timer of each shot (zeroed when firing). */
    double fSparkTimer[5];
    uint8_t bDetonated[5];
    uint8_t nPad797[3];
    GPackedPoint impactPos[5];
    double fImpactRadius[5];
    double fImpactSpeed[5];
    double fImpactTimer[5];
    int32_t nBonusId[5];
    /** Id of the shot that carried each impact, -1 idle. */
    int32_t nImpactShot[5];
    GPackedPoint splitPos;
    uint8_t bSplit;
    uint8_t nPad1057[3];
    double fSplitTimer;
    double fSplitSpeed;
    uint8_t nReserved1076[24];
};

/** One wave of the chain (25,896 bytes): a 96-byte header and its balls, index 0 the rearmost. */
struct GWave {
    static constexpr int32_t kMaxBalls = 150;

    /** 1 queued, 3 moving, 4 dying (the level's rules also use 0 free and 2 launched). */
    int32_t nState;
    double fStart;
    double fVelocity;
    double fAccel;
    double fSpeed;
    /** Slow-down near the exit, 0.25 to 1. */
    double fSpeedFactor;
    double fPullAccel;
    double fPullSpeed;
    double fPullFactor;
    int32_t nPath;
    uint8_t bTimeBonus;
    uint8_t bBacking;
    uint8_t nPad74[2];
    double fTravel;
    uint8_t bSettled;
    uint8_t nPad85[3];
    int32_t nOwner;
    int32_t nBalls;
    GBall ball[kMaxBalls];
};

/** One overlay: mask, tunnel, bumper or steam (348 bytes). */
struct GOverlay {
    /** 0 empty, 1 mask, 2 tunnel, 3 bumper, 4 steam. */
    int32_t nType;
    int32_t nLayer;
    double fAngle;
    /** Mask number; the picture is graphic 110 + nMask. */
    int32_t nMask;
    /** Source rectangle in the mask picture, right and bottom one past the last pixel. */
    GPackedRect rcSrc;
    GPackedPoint ptScreen;
    GPackedPoint ptPos;
    GPackedRect rcCollision;
    GPackedPoint ptRotateOffs;
    int32_t nSwitch;
    GPackedRect rcArrowSrc;
    GPackedPoint ptArrowOffs;
    double fArrowMainAngle;
    double fArrowAltAngle;
    double fArrowAngle;
    GPackedPoint ptSteam;
    double fSteamPeriod;
    double fSteamTimer;
    double fSteamPhase;
    /** 0 none, 1 horizontal, 2 vertical. */
    int32_t nAnimType;
    double fAnimSpeed;
    double fAnimMin;
    double fAnimMax;
    double fAnimPhase;
    GBody body;
};

/** A path switch (28 bytes). */
struct GSwitch {
    /** 1 trains stay on the main sub-path, 2 they take the alternative. */
    int32_t nKind;
    int32_t nMainPath;
    int32_t nSidePath;
    /** Distances on the main sub-path where the alternative leaves and re-joins it; -1 when not
     *  found. */
    double fEntry;
    double fExit;
};

/** A falling bonus item (112 bytes). */
struct GCatchable {
    /** 0 free, 1 falling, 2 caught (fading out). */
    int32_t nState;
    int32_t nKind;
    int32_t nReserved;
    double fRadius;
    GPackedPoint pos;
    double fSpeedY;
    double fGravity;
    double fFrame;
    double fSpin;
    float fAlpha;
    double fSparkleTimer;
    uint8_t bMagnet;
    uint8_t nPad81[3];
    double fSpeedX;
    double fMagnetAccel;
    uint8_t bTrail;
    uint8_t nPad101[3];
    double fTrailTimer;
};

/** A bonus group's slot (40 bytes). */
struct GBonusSlot {
    /** Bonus kind, -1 free. */
    int32_t nKind;
    int32_t nLauncher;
    int32_t nScanId;
    double fTimer;
    int32_t nColor;
    /** Scanner position in screen y; -10000 when not sweeping. */
    double fSweep;
    /** Used by the drawing of the bonus. */
    uint8_t nDrawState[8];
};

/** A tutorial bubble (40 bytes). */
struct GTutorialBubble {
    uint8_t bVisible;
    uint8_t bAppearing;
    uint8_t bHiding;
    uint8_t nPad3;
    float fAlpha;
    float fX;
    float fY;
    float fWidth;
    float fHeight;
    /** Milliseconds since it opened. */
    double fElapsed;
    uint8_t bOk;
    uint8_t bSkip;
    uint8_t nPad34[2];
    /** Message id of its text. */
    int32_t nMessage;
};

/** The level record. */
struct GState {
    static constexpr int32_t kMaxWaves = 150;
    static constexpr int32_t kMaxOverlays = 30;
    static constexpr int32_t kMaxSwitches = 5;
    static constexpr int32_t kMaxPuzzles = 10;
    static constexpr int32_t kMaxCatchables = 20;
    static constexpr int32_t kBonusGroups = 6;
    static constexpr int32_t kPuzzleGroups = 20;
    static constexpr int32_t kBonusKinds = 14;
    static constexpr int32_t kPathNameSize = 260;

    // Header (1,420 bytes).
    /** Always 0 in play; read only by the cheat keys. */
    uint8_t bReserved0;
    /** Enables the debug keys. */
    uint8_t bDebug;
    uint8_t nPad2[2];
    /** Level number 1 to 111. */
    int32_t nLevel;
    int32_t nBestLevel;
    uint8_t bInProgress;
    uint8_t bGameFinished;
    uint8_t bAdvanceMap;
    uint8_t bLevelCompleted;
    /** The five upgrade levels: accuracy shot, speed shot, magnet, chain pull-back, spacing. */
    int32_t nUpgrade[5];
    /** Number of the level file ("level%ld.ini"). */
    int32_t nLevelFile;
    uint8_t bMirrorFlip;
    uint8_t nPad41[3];
    int32_t nScore[2];
    int32_t nCoins[2];
    uint8_t bWon[2];
    uint8_t bGameOverStarted[2];
    /** Per sub-path: no ball lies on it. */
    uint8_t bHeadFree[2];
    uint8_t nPad66[2];
    int32_t nCombo[2];
    int32_t nChain[2];
    int32_t nComboBalls[2];
    uint8_t bChainAlive[2];
    uint8_t bWarning[2];
    /** Per sub-path: distance of the closest ball to the exit / 800. */
    double fDanger[2];
    /** Per sub-path flags of the entry gate. */
    uint8_t bGateFlag[2];
    uint8_t bGateBroken[2];
    int32_t nGateHits[2];
    double fGateTimer[2];
    double fGateBlast[2];
    /** Balls exploded / balls in play, 0 to 1. */
    double fProgress;
    double fProgress2;
    double fPuzzleProgress;
    uint8_t nReserved180[8];
    uint8_t bJokerOnPath;
    uint8_t bRunOfThree;
    uint8_t nPad190[2];
    int32_t nExploded;
    int32_t nReserved196;
    int32_t nInPlay;
    /** The second launcher's share of nInPlay. */
    int32_t nInPlay2;
    /** Background picture number 1 to 50 (picture this + 60). */
    int32_t nBackground;
    /** Mask number 1 to 10 (picture this + 110); 0 none. */
    int32_t nMask;
    double fLauncherPathOffset[2];
    double fBallPathOffset[2];
    GArea areas[2];
    uint8_t bStarted;
    char szLauncherPath[kPathNameSize];
    char szLauncherPath2[kPathNameSize];
    char szBallPath[kPathNameSize];
    uint8_t nPad1317[3];
    // The level table's values.
    uint8_t bMirror;
    uint8_t nPad1321[3];
    int32_t nColors;
    int32_t nWaveParam[5];
    double fSpeed;
    int32_t nPuzzleHits;
    double fPodOpenClose;
    uint8_t bTutorial;
    uint8_t nPad1369[3];
    double fTimer[6];

    // Launchers and paths.
    GLauncher launcher[2];
    GBezier launcherPath[2];
    GBezier ballPath;
    GBall headMarker[2];
    GBall exitMarker[2];
    uint8_t bExitMarkerSwitched;
    uint8_t nPad429265[3];
    /** Milliseconds. */
    double fExitMarkerTimer;

    // The chain.
    int32_t _nWaveCount;
    GWave _wave[kMaxWaves];
    uint8_t bChainSettled;
    uint8_t nPad4313681[3];

    // Overlays, switches, puzzles.
    int32_t nOverlays;
    GOverlay overlay[kMaxOverlays];
    int32_t _nMainPath;
    int32_t _nOtherPath;
    int32_t _nSwitchCount;
    GSwitch _switch[kMaxSwitches];
    int32_t nPuzzles;
    GPuzzle puzzle[kMaxPuzzles];
    uint8_t _bPuzzlesSolved;
    uint8_t _bPuzzleColorToggle;
    uint8_t nPad4444926[2];
    /** Each puzzle's group (-1 none; 10 + section index for a puzzle without a group). */
    int32_t nPuzzleGroup[kMaxPuzzles];
    /** Puzzles per group, and whether the group has exploded. */
    int32_t nGroupCount[kPuzzleGroups];
    uint8_t bGroupDone[kPuzzleGroups];
    double _fWarningTimer[2];
    /** Milliseconds before each bonus group may drop an item again. */
    double _fGroupCooldown[kBonusGroups];

    // Bonuses.
    GCatchable _catchable[kMaxCatchables];
    GBonusSlot bonus[kBonusGroups];
    /** Caught flag per bonus kind. */
    uint8_t _bBonusUsed[kBonusKinds];
    uint8_t nPad4447626[2];
    /** Completion statistics: score, coins, items caught, waves launched, best combo, items
     *  released. */
    int32_t nStat[6];
    // Catchable and interface counters (40 bytes).
    int32_t nNextBonusId;
    /** While not 0 falling items do not move. */
    int32_t _nFreeze;
    double _fNextWaveRatio;
    float _fWaveLaunchFlash;
    uint8_t _bChainCleared;
    uint8_t _bChainAtExit;
    uint8_t _bStopGuide[2];
    uint8_t _bWavesPulling;
    uint8_t nPad4447677[3];
    uint8_t nReserved4447680[12];
    uint8_t bMinigame;
    uint8_t nPad4447693[3];
    /** A GLevelPhase (3 or 4) entered again when the pause menu closes. */
    int32_t nResumePhase;
    int32_t _nTutorialStep;
    /** Non-zero: no firing, no swapping (the open tutorial bubbles with an OK button). */
    int32_t nLauncherFrozen;
    GTutorialBubble bubble[2];
    uint8_t bAchievement[8];
};

#pragma pack(pop)

static_assert(std::is_standard_layout_v<GState> && std::is_trivially_copyable_v<GState>);
static_assert(alignof(GState) == 4);

static_assert(sizeof(GArea) == 144, "an area record is 144 bytes");
static_assert(offsetof(GArea, fEntryAngle) == 4 && offsetof(GArea, fExitAngle) == 12 &&
                  offsetof(GArea, fEntryX) == 20 && offsetof(GArea, fEntryY) == 28 && offsetof(GArea, fExitX) == 36 &&
                  offsetof(GArea, fExitY) == 44 && offsetof(GArea, entryRect) == 52 && offsetof(GArea, exitRect) == 84 &&
                  offsetof(GArea, nState) == 116 && offsetof(GArea, fOpening) == 120 && offsetof(GArea, fPhase) == 128 &&
                  offsetof(GArea, fSwing) == 136,
              "area field offsets");

static_assert(sizeof(GLauncher) == 1100, "a launcher record is 1,100 bytes");
static_assert(offsetof(GLauncher, fShotSpeed) == 4 && offsetof(GLauncher, pos) == 12 &&
                  offsetof(GLauncher, fAngle) == 28 && offsetof(GLauncher, fRecoil) == 36 &&
                  offsetof(GLauncher, shotPos) == 40 && offsetof(GLauncher, fShotAngle) == 120 &&
                  offsetof(GLauncher, fSwap) == 160 && offsetof(GLauncher, ballPos) == 168 &&
                  offsetof(GLauncher, nextPos) == 248 && offsetof(GLauncher, nBallKind) == 264 &&
                  offsetof(GLauncher, nBallKind) + 5 * 4 == 284 && offsetof(GLauncher, fEffectTimer) == 288 &&
                  offsetof(GLauncher, fEffectPhase) == 336 && offsetof(GLauncher, body) == 384 &&
                  offsetof(GLauncher, bOutOfReach) == 704 && offsetof(GLauncher, bShotDone) == 705 &&
                  offsetof(GLauncher, fShotFade) == 712 && offsetof(GLauncher, fSparkTimer) == 752 &&
                  offsetof(GLauncher, bDetonated) == 792 && offsetof(GLauncher, impactPos) == 800 &&
                  offsetof(GLauncher, fImpactRadius) == 880 && offsetof(GLauncher, fImpactSpeed) == 920 &&
                  offsetof(GLauncher, fImpactTimer) == 960 && offsetof(GLauncher, nBonusId) == 1000 &&
                  offsetof(GLauncher, nImpactShot) == 1020 && offsetof(GLauncher, splitPos) == 1040 &&
                  offsetof(GLauncher, bSplit) == 1056 && offsetof(GLauncher, fSplitTimer) == 1060 &&
                  offsetof(GLauncher, fSplitSpeed) == 1068 && offsetof(GLauncher, nReserved1076) == 1076,
              "launcher field offsets");

static_assert(sizeof(GWave) == 25896, "a wave record is 25,896 bytes");
static_assert(offsetof(GWave, fStart) == 4 && offsetof(GWave, fVelocity) == 12 && offsetof(GWave, fAccel) == 20 &&
                  offsetof(GWave, fSpeed) == 28 && offsetof(GWave, fSpeedFactor) == 36 &&
                  offsetof(GWave, fPullAccel) == 44 && offsetof(GWave, fPullSpeed) == 52 &&
                  offsetof(GWave, fPullFactor) == 60 && offsetof(GWave, nPath) == 68 &&
                  offsetof(GWave, bTimeBonus) == 72 && offsetof(GWave, bBacking) == 73 &&
                  offsetof(GWave, fTravel) == 76 && offsetof(GWave, bSettled) == 84 && offsetof(GWave, nOwner) == 88 &&
                  offsetof(GWave, nBalls) == 92 && offsetof(GWave, ball) == 96,
              "wave field offsets");

static_assert(sizeof(GOverlay) == 348, "an overlay record is 348 bytes");
static_assert(offsetof(GOverlay, nLayer) == 4 && offsetof(GOverlay, fAngle) == 8 && offsetof(GOverlay, nMask) == 16 &&
                  offsetof(GOverlay, rcSrc) == 20 && offsetof(GOverlay, ptScreen) == 52 &&
                  offsetof(GOverlay, ptPos) == 68 && offsetof(GOverlay, rcCollision) == 84 &&
                  offsetof(GOverlay, ptRotateOffs) == 116 && offsetof(GOverlay, nSwitch) == 132 &&
                  offsetof(GOverlay, rcArrowSrc) == 136 && offsetof(GOverlay, ptArrowOffs) == 168 &&
                  offsetof(GOverlay, fArrowMainAngle) == 184 && offsetof(GOverlay, fArrowAltAngle) == 192 &&
                  offsetof(GOverlay, fArrowAngle) == 200 && offsetof(GOverlay, ptSteam) == 208 &&
                  offsetof(GOverlay, fSteamPeriod) == 224 && offsetof(GOverlay, fSteamTimer) == 232 &&
                  offsetof(GOverlay, fSteamPhase) == 240 && offsetof(GOverlay, nAnimType) == 248 &&
                  offsetof(GOverlay, fAnimSpeed) == 252 && offsetof(GOverlay, fAnimMin) == 260 &&
                  offsetof(GOverlay, fAnimMax) == 268 && offsetof(GOverlay, fAnimPhase) == 276 &&
                  offsetof(GOverlay, body) == 284,
              "overlay field offsets");

static_assert(sizeof(GSwitch) == 28 && offsetof(GSwitch, nMainPath) == 4 && offsetof(GSwitch, nSidePath) == 8 &&
                  offsetof(GSwitch, fEntry) == 12 && offsetof(GSwitch, fExit) == 20,
              "switch record");

static_assert(sizeof(GCatchable) == 112, "a catchable record is 112 bytes");
static_assert(offsetof(GCatchable, nKind) == 4 && offsetof(GCatchable, fRadius) == 12 &&
                  offsetof(GCatchable, pos) == 20 && offsetof(GCatchable, fSpeedY) == 36 &&
                  offsetof(GCatchable, fGravity) == 44 && offsetof(GCatchable, fFrame) == 52 &&
                  offsetof(GCatchable, fSpin) == 60 && offsetof(GCatchable, fAlpha) == 68 &&
                  offsetof(GCatchable, fSparkleTimer) == 72 && offsetof(GCatchable, bMagnet) == 80 &&
                  offsetof(GCatchable, fSpeedX) == 84 && offsetof(GCatchable, fMagnetAccel) == 92 &&
                  offsetof(GCatchable, bTrail) == 100 && offsetof(GCatchable, fTrailTimer) == 104,
              "catchable field offsets");

static_assert(sizeof(GBonusSlot) == 40 && offsetof(GBonusSlot, nLauncher) == 4 && offsetof(GBonusSlot, nScanId) == 8 &&
                  offsetof(GBonusSlot, fTimer) == 12 && offsetof(GBonusSlot, nColor) == 20 &&
                  offsetof(GBonusSlot, fSweep) == 24 && offsetof(GBonusSlot, nDrawState) == 32,
              "bonus slot record");

static_assert(sizeof(GTutorialBubble) == 40 && offsetof(GTutorialBubble, bAppearing) == 1 &&
                  offsetof(GTutorialBubble, bHiding) == 2 && offsetof(GTutorialBubble, fAlpha) == 4 &&
                  offsetof(GTutorialBubble, fX) == 8 && offsetof(GTutorialBubble, fY) == 12 &&
                  offsetof(GTutorialBubble, fWidth) == 16 && offsetof(GTutorialBubble, fHeight) == 20 &&
                  offsetof(GTutorialBubble, fElapsed) == 24 && offsetof(GTutorialBubble, bOk) == 32 &&
                  offsetof(GTutorialBubble, bSkip) == 33 && offsetof(GTutorialBubble, nMessage) == 36,
              "tutorial bubble record");

static_assert(sizeof(GState) == 4447796, "the level record is 4,447,796 bytes");

// Header.
static_assert(offsetof(GState, bDebug) == 1 && offsetof(GState, nLevel) == 4 && offsetof(GState, nBestLevel) == 8 &&
              offsetof(GState, bInProgress) == 12 && offsetof(GState, bGameFinished) == 13 &&
              offsetof(GState, bAdvanceMap) == 14 && offsetof(GState, bLevelCompleted) == 15 &&
              offsetof(GState, nUpgrade) == 16 && offsetof(GState, nLevelFile) == 36 &&
              offsetof(GState, bMirrorFlip) == 40 && offsetof(GState, nScore) == 44 && offsetof(GState, nCoins) == 52 &&
              offsetof(GState, bWon) == 60 && offsetof(GState, bGameOverStarted) == 62 &&
              offsetof(GState, bHeadFree) == 64 && offsetof(GState, nCombo) == 68 && offsetof(GState, nChain) == 76 &&
              offsetof(GState, nComboBalls) == 84 && offsetof(GState, bChainAlive) == 92 &&
              offsetof(GState, bWarning) == 94 && offsetof(GState, fDanger) == 96 && offsetof(GState, bGateFlag) == 112 &&
              offsetof(GState, bGateBroken) == 114 && offsetof(GState, nGateHits) == 116 &&
              offsetof(GState, fGateTimer) == 124 && offsetof(GState, fGateBlast) == 140 &&
              offsetof(GState, fProgress) == 156 && offsetof(GState, fProgress2) == 164 &&
              offsetof(GState, fPuzzleProgress) == 172 && offsetof(GState, nReserved180) == 180 &&
              offsetof(GState, bJokerOnPath) == 188 && offsetof(GState, bRunOfThree) == 189 &&
              offsetof(GState, nExploded) == 192 && offsetof(GState, nReserved196) == 196 &&
              offsetof(GState, nInPlay) == 200 && offsetof(GState, nInPlay2) == 204 &&
              offsetof(GState, nBackground) == 208 && offsetof(GState, nMask) == 212 &&
              offsetof(GState, fLauncherPathOffset) == 216 && offsetof(GState, fBallPathOffset) == 232 &&
              offsetof(GState, areas) == 248 && offsetof(GState, bStarted) == 536 &&
              offsetof(GState, szLauncherPath) == 537 && offsetof(GState, szLauncherPath2) == 797 &&
              offsetof(GState, szBallPath) == 1057 && offsetof(GState, bMirror) == 1320 &&
              offsetof(GState, nColors) == 1324 && offsetof(GState, nWaveParam) == 1328 &&
              offsetof(GState, fSpeed) == 1348 && offsetof(GState, nPuzzleHits) == 1356 &&
              offsetof(GState, fPodOpenClose) == 1360 && offsetof(GState, bTutorial) == 1368 &&
              offsetof(GState, fTimer) == 1372,
              "level record header offsets");

// Top level.
static_assert(offsetof(GState, launcher) == 1420 && offsetof(GState, launcherPath) == 3620 &&
              offsetof(GState, ballPath) == 286924 && offsetof(GState, headMarker) == 428576 &&
              offsetof(GState, exitMarker) == 428920 && offsetof(GState, bExitMarkerSwitched) == 429264 &&
              offsetof(GState, fExitMarkerTimer) == 429268 && offsetof(GState, _nWaveCount) == 429276 &&
              offsetof(GState, _wave) == 429280 && offsetof(GState, bChainSettled) == 4313680 &&
              offsetof(GState, nOverlays) == 4313684 && offsetof(GState, overlay) == 4313688 &&
              offsetof(GState, _nMainPath) == 4324128 && offsetof(GState, _nOtherPath) == 4324132 &&
              offsetof(GState, _nSwitchCount) == 4324136 && offsetof(GState, _switch) == 4324140 &&
              offsetof(GState, nPuzzles) == 4324280 && offsetof(GState, puzzle) == 4324284 &&
              offsetof(GState, _bPuzzlesSolved) == 4444924 && offsetof(GState, nPuzzleGroup) == 4444928 &&
              offsetof(GState, nGroupCount) == 4444968 && offsetof(GState, bGroupDone) == 4445048 &&
              offsetof(GState, _fWarningTimer) == 4445068 && offsetof(GState, _fGroupCooldown) == 4445084 &&
              offsetof(GState, _catchable) == 4445132 && offsetof(GState, bonus) == 4447372 &&
              offsetof(GState, _bBonusUsed) == 4447612 && offsetof(GState, nStat) == 4447628 &&
              offsetof(GState, nNextBonusId) == 4447652 && offsetof(GState, bMinigame) == 4447692 &&
              offsetof(GState, nResumePhase) == 4447696 && offsetof(GState, _nTutorialStep) == 4447700 &&
              offsetof(GState, nLauncherFrozen) == 4447704 && offsetof(GState, bubble) == 4447708 &&
              offsetof(GState, bAchievement) == 4447788,
              "level record offsets");
