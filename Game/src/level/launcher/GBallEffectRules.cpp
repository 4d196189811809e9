/*
 * Settles, without drawing anything, which path balls count as jokers and when a special ball's
 * trail owes another step. The trail functions fit together: the flying-shot test is an input of
 * trailElapsed, and dueSteps turns an elapsed time into a step count, asking stepMillis what each
 * step costs. Nothing is kept here between calls; the timer belongs to the caller and the joker
 * marks go into the GState.
 */
#include "GBallEffectRules.h"

#include "GWaveOrder.h"

#include <algorithm>
#include <cmath>

namespace GBallEffectRules {

namespace {

constexpr int32_t kHiddenLayer = 32767;
constexpr int32_t kFlying = 2;
constexpr double kForcedSoulMillis = 10;

bool isPlayingColor(int32_t nKind) {
    return nKind >= 0 && nKind < kJoker;
}

}  // namespace

GBall *markJokers(GState &s) {
    s.bJokerOnPath = 0;
    GBall *lpFirst = nullptr;
    for (int32_t w = 0; w < GWaveOrder::count(s); w++) {
        GWave &wave = s._wave[w];
        if (wave.nState != 3 && wave.nState != 4) continue;
        for (int32_t i = 0; i < GWaveOrder::balls(wave); i++) {
            GBall &ball = wave.ball[i];
            if (ball.nColor < kJoker || (ball.nState != 0 && ball.nState != 1) || ball.nLayer == kHiddenLayer) continue;
            ball.nColor = kJoker;
            s.bJokerOnPath = 1;
            if (ball.nState == 0 && !lpFirst) lpFirst = &ball;
        }
    }
    return lpFirst;
}

bool isFlyingShot(int32_t nSlot, int32_t nLauncherState) {
    return nSlot == 0 && nLauncherState == kFlying;
}

double trailElapsed(int32_t nKind, bool bFlyingShot, double fTickMillis, double fFrameMillis, bool bForced) {
    if (nKind != kSoul || !bFlyingShot) return fTickMillis;
    return bForced ? std::min(fFrameMillis, kForcedSoulMillis) : fFrameMillis;
}

double stepMillis(int32_t nKind) {
    if (isPlayingColor(nKind)) return 0;
    switch (nKind) {
    case kJoker:
    case kSoul:
    case 9:
    case 10: return 16;
    case kImpact: return 33;
    default: return 100;
    }
}

int32_t dueSteps(double &fTimer, int32_t nKind, double fElapsed) {
    // Playing colours must leave here: their step is 0, so the loop below would never lift a
    // negative timer.
    if (isPlayingColor(nKind) || fElapsed == 0) return 0;
    // A timer that is not a number (a damaged record) starts again.
    if (!std::isfinite(fTimer)) fTimer = 0;
    // A joker's timer at 5 with 40 ms elapsed goes to -35, and three steps of 16 bring it to 13.
    // The floor limits catching up after a long frame to seven such steps.
    fTimer = std::max(fTimer - fElapsed, kTimerFloor);
    int32_t n = 0;
    while (fTimer < 0) {
        fTimer += stepMillis(nKind);
        n++;
    }
    return n;
}

}  // namespace GBallEffectRules
