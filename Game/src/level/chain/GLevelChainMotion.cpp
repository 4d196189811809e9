// The chain's motion in the level: one sub-step of GChainMotion over the active slot, and the
// danger warning it switches.

#include "GLevel.h"

#include "GChainMotion.h"
#include "GChainMotionRules.h"
#include "GLevelChainEffects.h"

void GLevel::moveBallsOnPath() {
    GLevelChainEffects effects(*this);
    GChainMotion::Context ctx;
    ctx.nSlot = _nActiveState;
    ctx.nPhase = _nPhase;
    ctx.fElapsedMillis = _fElapsedMillis;
    ctx.lpHeadPull = _fHeadPull;
    GChainMotion::moveBalls(state(), ctx, effects);
}

void GLevel::setWarning(int32_t nPlayer, bool bOn) {
    GState &s = state();
    const int32_t p = nPlayer == 1 ? 1 : 0;
    if (s.bGameOverStarted[p] || s.bWon[p] || bool(s.bWarning[p]) == bOn || !_bWarningAllowed) return;
    s.bWarning[p] = bOn;
    const double fProgress = s.nPuzzles > 0 ? s.fPuzzleProgress : s.fProgress;
    const bool bAnyOn = s.bWarning[0] || s.bWarning[1];
    if (bAnyOn) s._fWarningTimer[p] = 1000;
    const int32_t nTrack = GChainMotionRules::warningMusic(bAnyOn, fProgress, _nMusicCurrent);
    if (nTrack != 0)
        startMusicCrossFade(nTrack);
}
