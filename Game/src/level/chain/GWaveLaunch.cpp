/*
 * Queued waves are filled with balls and let out through the entry gate. A wave goes from state 1,
 * queued, to 2 once launchWave has laid out its balls and the gate starts rising, then to 3 when a
 * later pass finds the gate idle again. startWaves runs this over the wave table, then updates the
 * next-wave ratio and the launch flash, and tops up the queue in puzzle levels. It never sets the
 * gate back to idle itself.
 */
#include "GWaveLaunch.h"

#include "GBallPath.h"
#include "GChainMotionRules.h"
#include "GWaveColorRules.h"
#include "GWaveOrder.h"
#include "GWaveTable.h"
#include "KSysDebug.h"

#include <algorithm>

namespace GWaveLaunch {

namespace {

constexpr int32_t kSoundLaunch = 3;
constexpr int32_t kEndlessBalls = 15;

bool puzzlesDone(const GState &s) {
    return s.nPuzzles > 0 && s._bPuzzlesSolved;
}

void dimLaunchFlash(GState &s) {
    // From 1 the flash takes 12 calls to reach 0.
    s._fWaveLaunchFlash = std::max(s._fWaveLaunchFlash - 0.085f, 0.0f);
}

}  // namespace

// Fills a queued wave but leaves it in state 1; startWaves moves it on.
void launchWave(GState &s, int32_t nWave, int32_t nSlot) {
    const bool bQueued = GWaveOrder::valid(s, nWave) && s._wave[nWave].nState == 1;
    KAssert(bQueued);
    if (!bQueued) return;
    GWave &w = s._wave[nWave];
    const int32_t n = GWaveOrder::balls(w);
    w.nBalls = n;
    int32_t nPicked[GWave::kMaxBalls];
    GWaveColorRules::fill(nPicked, n, GWaveColorRules::clampColorCount(s.nColors),
                          GWaveColorRules::fromRecord(s.nWaveParam));
    const double fSpacing = GChainMotionRules::kBallSpacing;
    for (int32_t b = 0; b < n; b++) {
        GBall &ball = w.ball[b];
        ball.initialize();
        ball.nPath = w.nPath;
        // The front ball starts one spacing into the path, the next at 0 and the rest behind: with
        // 15 balls the pusher sits 13 spacings before the start.
        ball.fDistance = fSpacing - fSpacing * (n - 1 - b);
        ball.fLastDistance = ball.fDistance;
        ball.nKind = b == 0 ? 5 : 0;
        ball.nColor = nPicked[b];
        ball.fRollPhase = b == 0 ? 0 : nPicked[b] * 24.0;
    }
    w.fVelocity = w.fVelocity + (nSlot == 0 ? w.fSpeed * 6.0 : 4.5);
    s.nStat[3]++;
}

int32_t entryGate(const GState &s) {
    const int32_t nEntry = s._nMainPath;
    if (nEntry >= 0 && nEntry < 2 && s.areas[nEntry].bValid) return nEntry;
    // A result of -1 means no usable gate, which gateIdle treats as idle so that waves can still
    // start.
    return s.areas[0].bValid ? 0 : -1;
}

void startWaves(GState &s, int32_t nSlot, GChainEffects &effects) {
    const int32_t nGate = entryGate(s);
    auto gateIdle = [&] { return nGate < 0 || s.areas[nGate].nState == kGateIdle; };
    const bool bLaunching = !s._bChainAtExit && !puzzlesDone(s);
    int32_t nWaiting = -1;
    double fWaitingGap = 0;
    for (int32_t q = 0; bLaunching && q < GWaveOrder::count(s); q++) {
        GWave &wave = s._wave[q];
        if (wave.nState == 2 && gateIdle()) {
            wave.nState = 3;
            if (nGate >= 0) s.areas[nGate].nState = kGateFiring;
            s._fWaveLaunchFlash = 1.0f;
            effects.playSound(kSoundLaunch);
            continue;
        }
        if (wave.nState != 1) continue;
        const double fStart = wave.fStart;
        double fGap = 0;
        bool bWaits = false;
        for (int32_t v = 0; v < GWaveOrder::count(s); v++) {
            const GWave &other = s._wave[v];
            if (v == q || other.nState == 1 || GWaveOrder::balls(other) == 0) continue;
            const double fBehind = other.ball[0].fLastDistance;
            // A wave waits until the rear ball of each launched wave has reached fStart; the
            // widest gap counts.
            if (fBehind < fStart) {
                bWaits = true;
                fGap = std::max(fGap, fStart - fBehind);
            }
        }
        if (bWaits) {
            if (nWaiting < 0 || fStart < s._wave[nWaiting].fStart) {
                nWaiting = q;
                fWaitingGap = fGap;
            }
            continue;
        }
        if (!gateIdle()) continue;
        launchWave(s, q, nSlot);
        // With a gate present, raising it also keeps a second wave from launching in this pass.
        if (nGate >= 0) s.areas[nGate].nState = kGateRaising;
        wave.nState = 2;
        // Successive waves take the first switch's two ways in turn.
        if (GBallPath::switchCount(s) > 0 && s._switch[0].nKind != 0) s._switch[0].nKind = s._switch[0].nKind == 1 ? 2 : 1;
    }
    if (nWaiting >= 0) {
        const double fStart = s._wave[nWaiting].fStart;
        // With fStart at 2600 and the rearmost ball at 1300 the ratio is 0.5, and it falls as the
        // gap closes. A start of 0 or less cannot serve as divisor and gives 1.
        s._fNextWaveRatio = fStart > 0 ? std::min(fWaitingGap / fStart, 1.0) : 1.0;
        dimLaunchFlash(s);
    }
    if (puzzlesDone(s)) {
        s._fNextWaveRatio = std::max(s._fNextWaveRatio - 0.025, 0.0);
        dimLaunchFlash(s);
    }

    // Puzzle levels keep a wave queued until their puzzles are solved.
    bool bQueued = false;
    for (int32_t q = 0; q < GWaveOrder::count(s); q++) bQueued = bQueued || s._wave[q].nState == 1;
    if (!bQueued && s.nPuzzles > 0 && !s.bTutorial && GWaveOrder::count(s) < GState::kMaxWaves) {
        // With fSpeed 2 and nUpgrade[4] at 1, the new wave gets a start of 2834 and a speed of
        // 1.5.
        const double f = s.fSpeed;
        GWaveTable::addWave(s, s.nUpgrade[4] * f * 117 + 2600, f * 0.75, kEndlessBalls, s._nMainPath);
    }
}

}  // namespace GWaveLaunch
