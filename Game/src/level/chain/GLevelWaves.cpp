// The level's wave table: waves added, launched, removed, split and joined, balls inserted, and
// which wave lies ahead of or behind which. The rules are GWaveTable's, GWaveLaunch's and
// GWaveOrder's, over the active slot.

#include "GLevel.h"

#include "GBallPath.h"
#include "GWaveLaunch.h"
#include "GWaveOrder.h"
#include "GWaveTable.h"

void GLevel::addWave(double fStart, double fSpeed, int32_t nBalls, int32_t nPath) {
    GWaveTable::addWave(state(), fStart, fSpeed, nBalls, nPath);
}

void GLevel::launchWave(int32_t nWave) {
    GWaveLaunch::launchWave(state(), nWave, _nActiveState);
}

int32_t GLevel::getNextWave(int32_t nWave) {
    return GWaveOrder::getNextWave(state(), nWave);
}

void GLevel::removeWave(int32_t nWave) {
    GWaveTable::removeWave(state(), nWave);
}

void GLevel::joinWaves(int32_t nFront, int32_t nBack) {
    GWaveTable::joinWaves(state(), nFront, nBack);
}

void GLevel::splitWave(int32_t nWave, int32_t nIndex, bool) {
    GWaveTable::splitWave(state(), nWave, nIndex);
}

void GLevel::insertBall(const GBall *lpBall, int32_t nWave, int32_t nIndex, bool bAfter) {
    if (lpBall) GWaveTable::insertBall(state(), *lpBall, nWave, nIndex, bAfter);
}

double GLevel::getBallsDistanceOnPath(const GBall *lpA, const GBall *lpB) {
    if (!lpA || !lpB) return GBallPath::kUnlinked;
    return GBallPath::distance(state(), *lpA, *lpB);
}

int32_t GLevel::getPusherWave(int32_t nWave) {
    return GWaveOrder::getPusherWave(state(), nWave);
}

bool GLevel::hasPushableBalls(int32_t nWave, int32_t &nPusherWave) {
    return GWaveOrder::hasPushableBalls(state(), nWave, nPusherWave);
}
