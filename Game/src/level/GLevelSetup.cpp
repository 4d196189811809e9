// Resetting a slot for a new game, preparing it before a level, turning it into the menu's
// demonstration or a minigame, and releasing what a level made.

#include "GLevel.h"

#include "GGame.h"
#include "GLauncherShots.h"
#include "GLevelTableDefaults.h"
#include "GParticleSystem.h"
#include "GReward.h"
#include "GStateOps.h"
#include "GWaveTable.h"
#include "KGraphic.h"
#include "KSysDebug.h"

#include <cstdio>
#include <cstring>

namespace {


/** Clears what a level runs on: counters, flags, timers, waves, switches, overlays, puzzles,
 *  falling items and bonus state. The game's identity (level, upgrades, scores, coins), the
 *  level table's values and the achievements stay. */
void clearRunningState(GState &s) {
    memset(s.bWon, 0, sizeof(s.bWon));
    memset(s.bGameOverStarted, 0, sizeof(s.bGameOverStarted));
    memset(s.bHeadFree, 0, sizeof(s.bHeadFree));
    memset(s.nCombo, 0, sizeof(s.nCombo));
    memset(s.nChain, 0, sizeof(s.nChain));
    memset(s.nComboBalls, 0, sizeof(s.nComboBalls));
    memset(s.bChainAlive, 0, sizeof(s.bChainAlive));
    memset(s.bWarning, 0, sizeof(s.bWarning));
    s.fDanger[0] = s.fDanger[1] = 0;
    memset(s.bGateFlag, 0, sizeof(s.bGateFlag));
    memset(s.bGateBroken, 0, sizeof(s.bGateBroken));
    memset(s.nGateHits, 0, sizeof(s.nGateHits));
    s.fGateTimer[0] = s.fGateTimer[1] = 0;
    s.fGateBlast[0] = s.fGateBlast[1] = 0;
    s.fProgress = s.fProgress2 = s.fPuzzleProgress = 0;
    memset(s.nReserved180, 0, sizeof(s.nReserved180));
    s.bJokerOnPath = s.bRunOfThree = 0;
    s.nExploded = s.nReserved196 = s.nInPlay = s.nInPlay2 = 0;
    memset(static_cast<void *>(s.areas), 0, sizeof(s.areas));
    s.bStarted = 0;

    s.bExitMarkerSwitched = 0;
    s.fExitMarkerTimer = 0;
    // Nothing of the last level's chain stays: waves, dying ones too, and every ball record.
    s._nWaveCount = 0;
    for (GWave &wave : s._wave)
        GWaveTable::clearWave(wave);
    s.bChainSettled = 0;
    s.nOverlays = 0;
    for (GOverlay &overlay : s.overlay) {
        overlay.nType = 0;
        overlay.nAnimType = 0;
    }
    s._nMainPath = 0;
    s._nOtherPath = 1;
    s._nSwitchCount = 0;
    memset(static_cast<void *>(s._switch), 0, sizeof(s._switch));
    GStateOps::clearPuzzleTables(s);
    s._fWarningTimer[0] = s._fWarningTimer[1] = 0;
    for (int32_t i = 0; i < GState::kBonusGroups; i++)
        s._fGroupCooldown[i] = 0;
    memset(static_cast<void *>(s._catchable), 0, sizeof(s._catchable));
    memset(s._bBonusUsed, 0, sizeof(s._bBonusUsed));
    // Statistic 4 (the best combo) counts over the whole game; the others are the level's own.
    s.nStat[2] = s.nStat[3] = s.nStat[5] = 0;
    s.nNextBonusId = 0;
    s._nFreeze = 0;
    s._fNextWaveRatio = 0;
    s._fWaveLaunchFlash = 0;
    s._bChainCleared = s._bChainAtExit = s._bWavesPulling = 0;
    s._bStopGuide[0] = s._bStopGuide[1] = 0;
    s._nTutorialStep = 0;
    s.nLauncherFrozen = 0;
    memset(static_cast<void *>(s.bubble), 0, sizeof(s.bubble));
}

/** A launcher before a level: shot speed from the speed-shot upgrade, slots parked, timers
 *  cleared; for a new level also its balls, impacts and split. Its five shot bodies are made
 *  anew, parked off the screen. */
void prepareLauncher(GLauncher &launcher, int32_t nSpeedUpgrade, bool bNewLevel) {
    launcher.nState = 0;
    launcher.fShotSpeed = 2.0 * nSpeedUpgrade + 7;
    launcher.fRecoil = 0;
    launcher.fSwap = 0;
    launcher.fSplitTimer = 0;
    for (int32_t i = 0; i < GLauncherShots::kShots; i++) {
        launcher.shotPos[i].x = launcher.shotPos[i].y = GLauncherShots::kParked;
        launcher.fSparkTimer[i] = 0;
        launcher.fImpactTimer[i] = 0;
    }
    for (int32_t i = 0; i < 6; i++)
        launcher.fEffectTimer[i] = launcher.fEffectPhase[i] = 0;
    if (bNewLevel) {
        for (int32_t &nKind : launcher.nBallKind)
            nKind = -1;
        launcher.bOutOfReach = 0;
        launcher.bSplit = 0;
        launcher.fSplitSpeed = 0;
        launcher.splitPos.x = launcher.splitPos.y = 0;
        for (int32_t i = 0; i < GLauncherShots::kShots; i++) {
            launcher.fShotAngle[i] = 0;
            launcher.bShotDone[i] = 0;
            launcher.fShotFade[i] = 0;
            launcher.bDetonated[i] = 0;
            launcher.impactPos[i].x = launcher.impactPos[i].y = 0;
            launcher.fImpactRadius[i] = 0;
            launcher.fImpactSpeed[i] = 0;
            launcher.nBonusId[i] = -1;
            launcher.nImpactShot[i] = -1;
        }
    }
    for (GBody &body : launcher.body) {
        body.initialize();
        body.setShape(0.25, G_GEOM_CIRCLE, 14, 0, 0);
        body.setPosition(GLauncherShots::kParked, GLauncherShots::kParked);
        body.setLinearVelocity(0, 0);
    }
}

void clearBonusSlots(GState &s) {
    for (GBonusSlot &slot : s.bonus) {
        slot.nKind = -1;
        slot.nLauncher = -1;
        slot.nScanId = -1;
        slot.fTimer = 0;
        slot.nColor = -1;
        slot.fSweep = -10000;
        memset(slot.nDrawState, 0, sizeof(slot.nDrawState));
    }
}

/** Draws a ball picture once, so that its texture is ready before the level draws. */
void warmPicture(int32_t nId) {
    if (KGraphic *lpGraphic = GGame::_lpGfx[nId])
        lpGraphic->blitAlphaRectFx(0, 0, 512, 512, 0, 0, 0, 1, 1, false, false, 0, 0);
}

} // namespace

void GLevel::resetState(int32_t nSlot) {
    KAssert(nSlot == 0 || nSlot == 1);
    if (nSlot != 0 && nSlot != 1)
        return;
    GState &s = _state[nSlot];
    s.nLevel = 1;
    s.nBestLevel = 1;
    s.bInProgress = s.bGameFinished = s.bAdvanceMap = s.bLevelCompleted = 0;
    memset(s.nUpgrade, 0, sizeof(s.nUpgrade));
    s.nLevelFile = -1;
    s.bMirrorFlip = 0;
    memset(s.nScore, 0, sizeof(s.nScore));
    memset(s.nCoins, 0, sizeof(s.nCoins));
    s.bMirror = 0;
    s.nPuzzleHits = 1;
    s.fPodOpenClose = 0;
    s.bTutorial = 0;
    s.bReserved0 = 0;
    s.bDebug = 0;
    memset(s.szBallPath, 0, sizeof(s.szBallPath));
    s.bMinigame = 0;
    s.nResumePhase = G_PHASE_PLAYING;
    memset(s.bAchievement, 0, sizeof(s.bAchievement));
}

void GLevel::setup() {
    KAssert(_nActiveState == 0 || _nActiveState == 1);
    GState &s = state();
    bool bNewLevel = !s.bInProgress;
    if (bNewLevel)
        clearRunningState(s);
    for (int32_t i = 0; i < 2; i++) {
        GLauncher &launcher = s.launcher[i];
        // A restored launcher whose shot was in flight needs its colours chosen again.
        bool bWasFlying = launcher.nState == 2;
        prepareLauncher(launcher, s.nUpgrade[1], bNewLevel);
        if (bNewLevel || bWasFlying)
            selectFriendlyBallColors(i, true);
    }
    clearBonusSlots(s);
    // One player: the second launcher is absent.
    s.launcher[1].nState = -1;
    for (int32_t nId = 121; nId <= 123; nId++)
        warmPicture(nId);
}

void GLevel::resetForMenu() {
    _nActiveState = 0;
    _nResult = -1;
    _nPhase = G_PHASE_NONE;
    _bPaused = false;
    _input[0].nCursor = 3;
    GGame::setCursor(3);
    GLevelTableDefaults::apply(_state[0], GLevelTableDefaults::kShowColors);
}

void GLevel::resetForMinigame() {
    _nResult = -1;
    _nPhase = G_PHASE_NONE;
    _bPaused = false;
    _input[0].nCursor = 3;
    GGame::setCursor(3);
    GState &s = state();
    GLevelTableDefaults::apply(s, GLevelTableDefaults::kShowColors);
    snprintf(s.szLauncherPath, sizeof(s.szLauncherPath), "%s", "launcherdef.fpt");
    s.bStarted = 0;
    s.launcherPath[0].read(s.szLauncherPath);
    GStateOps::copyTrack(s.launcherPath[1], s.launcherPath[0]);
    for (GFade &fade : _launcherFade)
        fade.initialize();
}

void GLevel::cleanup() {
    for (KList<GParticleSystem> &list : _particles)
        GParticleSystem::destroyList(list);
    for (KList<GParticleSystem> &list : _trails)
        GParticleSystem::destroyList(list);
    while (GReward *lpReward = _rewards._lpHead) {
        _rewards.remove(lpReward);
        delete lpReward;
    }
    GState &s = state();
    int32_t nOverlays = s.nOverlays < 0 ? 0 : s.nOverlays > GState::kMaxOverlays ? GState::kMaxOverlays : s.nOverlays;
    for (int32_t i = 0; i < nOverlays; i++)
        s.overlay[i].body.cleanup();
    s.nOverlays = 0;
    for (GLauncher &launcher : s.launcher)
        for (GBody &body : launcher.body)
            body.cleanup();
}

int32_t GLevel::getBonusId() {
    GState &s = state();
    int32_t nId = s.nNextBonusId == -1 ? 0 : s.nNextBonusId;
    s.nNextBonusId = nId == INT32_MAX ? 0 : nId + 1;
    return nId;
}
