#include "GWaveSpeed.h"

#include "GWaveOrder.h"
#include "GWaveSpeedRules.h"
#include "KSysDebug.h"

#include <algorithm>

namespace GWaveSpeed {

namespace {

using GWaveSpeedRules::Drive;
using GWaveSpeedRules::TimeBonus;

constexpr int32_t kPhasePlaying = 3;

// The time bonus that bonus group 0 runs (slow, stop or rewind).
TimeBonus timeBonus(const GState &s) {
    switch (s.bonus[0].nKind) {
    case 0: return TimeBonus::Slow;
    case 1: return TimeBonus::Stop;
    case 2: return TimeBonus::Rewind;
    default: return TimeBonus::None;
    }
}

void updateWave(GState &s, GWave &w) {
    const int32_t n = GWaveOrder::balls(w);
    double v = GWaveSpeedRules::friction(w.fVelocity);
    // A wave still coming out of the entry cannot back into it.
    if (n > 0 && w.ball[n - 1].nPath == w.nPath && w.ball[n - 1].fDistance <= -33 && v < 0) v = 0;

    Drive own{w.fAccel, w.fSpeed, w.fSpeedFactor};
    bool bTimeDrive = false;
    if (w.bTimeBonus) {
        const TimeBonus bonus = timeBonus(s);
        own = GWaveSpeedRules::underTimeBonus(own, bonus);
        bTimeDrive = bonus == TimeBonus::Stop || bonus == TimeBonus::Rewind;
        if (bonus == TimeBonus::Rewind && n > 0 && w.ball[n - 1].fDistance <= 0) {
            // Rewound into the entry: the bonus lets the wave go.
            w.bBacking = 0;
            w.bTimeBonus = 0;
        }
    }
    KAssert(own.fMax >= 0);
    own.fMax = std::max(own.fMax, 0.0);
    v = GWaveSpeedRules::drive(v, own);
    v = GWaveSpeedRules::drive(v, Drive{w.fPullAccel, w.fPullSpeed, w.fPullFactor});

    bool bBacking = w.bBacking;
    v = GWaveSpeedRules::brake(v, bTimeDrive, own.fMax, bBacking);
    w.bBacking = bBacking;

    w.fVelocity = v;
    w.fTravel = v;
    w.bSettled = 0;
}

// A wave that can still bring a ball onto the path.
bool stillComing(const GWave &w) {
    const int32_t n = GWaveOrder::balls(w);
    if (n == 0) return false;
    // A queued wave's balls are not made yet.
    if (w.nState == 1) return true;
    const GBall &front = w.ball[n - 1];
    return front.fDistance > 0 || front.nPath != w.nPath || w.fSpeed * w.fSpeedFactor > 0;
}

}  // namespace

void updateSpeeds(GState &s) {
    for (int32_t i = 0; i < GWaveOrder::count(s); i++) {
        GWave &w = s._wave[i];
        if (w.nState == 3 || w.nState == 4) updateWave(s, w);
    }
}

void checkCleared(GState &s, int32_t nPhase) {
    if (nPhase != kPhasePlaying || s._bChainAtExit || s._bChainCleared) return;
    const bool bPuzzles = s.nPuzzles > 0;
    if (bPuzzles && !s._bPuzzlesSolved) return;
    for (int32_t i = 0; i < GWaveOrder::count(s); i++) {
        const GWave &w = s._wave[i];
        const bool bOnPath = w.nState == 3 || w.nState == 4;
        // Waves not yet out of the entry (queued or waiting at the cannon) count in a level
        // without puzzles; a puzzle level's endless waves do not.
        const bool bWaiting = (w.nState == 1 || w.nState == 2) && !bPuzzles;
        if ((bOnPath || bWaiting) && stillComing(w)) return;
    }
    s._bChainCleared = 1;
    s.bWon[0] = 1;
}

}  // namespace GWaveSpeed

