// The waves' part of a tick: waves come out of the entry and take their speed; waves that meet
// join or pull together; balls are handed over where sub-paths cross and at switches.

#include "GLevel.h"

#include "GLevelChainEffects.h"
#include "GSwitchHandOver.h"
#include "GWaveCollision.h"
#include "GWaveCrossing.h"
#include "GWaveLaunch.h"
#include "GWaveSpeed.h"

void GLevel::moveWavesOnPath() {
    GLevelChainEffects effects(*this);
    GState &s = state();
    GWaveLaunch::startWaves(s, _nActiveState, effects);
    GWaveSpeed::updateSpeeds(s);
    GWaveSpeed::checkCleared(s, _nPhase);
}

void GLevel::collideWaves() {
    GLevelChainEffects effects(*this);
    GWaveCollision::collideWaves(state(), effects);
}

void GLevel::intersectWaves() {
    GLevelChainEffects effects(*this);
    GWaveCrossing::intersectWaves(state(), effects);
}

bool GLevel::intersectBallWithWaves(int32_t nWave, int32_t nBall) {
    return GWaveCrossing::intersectBallWithWaves(state(), nWave, nBall);
}

void GLevel::checkEntrySwitch(GBall *lpBall, int32_t nWave) {
    if (lpBall) GSwitchHandOver::checkEntry(state(), *lpBall, nWave);
}

void GLevel::checkExitReEntrySwitch(GBall *lpBall, int32_t nPusherPath) {
    if (lpBall) GSwitchHandOver::checkExitReEntry(state(), *lpBall, nPusherPath);
}

void GLevel::checkExitSwitch(GBall *lpBall) {
    if (lpBall) GSwitchHandOver::checkExit(state(), *lpBall);
}
