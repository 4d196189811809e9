/*
 * Keeps the wave table dense and the in-play count in step while waves are added, removed, split
 * and joined and balls are inserted. Records are moved as raw memory, so wave indices and
 * references held across a removal, split or join may afterwards mean another wave.
 */
#include "GWaveTable.h"

#include "GBallPath.h"
#include "GSwitchHandOver.h"
#include "GWaveOrder.h"
#include "KSysDebug.h"

#include <algorithm>
#include <cstring>

namespace GWaveTable {

namespace {

// Balls that leave play without exploding no longer count as in play.
void leavePlay(GState &s, int32_t nBalls) {
    s.nInPlay = std::max(s.nInPlay - nBalls, 0);
}

}  // namespace

bool addWave(GState &s, double fStart, double fSpeed, int32_t nBalls, int32_t nPath) {
    const int32_t n = GWaveOrder::count(s);
    KAssert(n < GState::kMaxWaves);
    if (n >= GState::kMaxWaves) return false;
    KAssert(nBalls >= 0 && nBalls <= GWave::kMaxBalls);
    nBalls = std::clamp(nBalls, 0, GWave::kMaxBalls);
    GWave &w = s._wave[n];
    w.nState = 1;
    w.fStart = fStart;
    w.fVelocity = 0;
    w.fAccel = 1.0;
    w.fSpeed = fSpeed;
    w.fSpeedFactor = 1.0;
    // Zero acceleration and zero speed switch the pull off in GWaveSpeedRules::drive.
    w.fPullAccel = 0;
    w.fPullSpeed = 0;
    w.fPullFactor = 0;
    w.nPath = nPath;
    w.bTimeBonus = 0;
    w.bBacking = 0;
    w.fTravel = 0;
    w.bSettled = 1;
    w.nOwner = -1;
    w.nBalls = nBalls;
    for (int32_t b = 0; b < nBalls; b++)
        w.ball[b].initialize();
    s._nWaveCount = n + 1;
    s.nInPlay += nBalls;
    return true;
}

// Blanks all ball records, not just those in use, and leaves the wave count and the in-play count
// alone.
void clearWave(GWave &wave) {
    wave.nState = 0;
    wave.nBalls = 0;
    for (GBall &ball : wave.ball)
        ball.initialize();
}

// The in-play count is not touched, so the caller must already have accounted for the wave's
// balls.
void removeWave(GState &s, int32_t nWave) {
    const int32_t n = GWaveOrder::count(s);
    KAssert(nWave >= 0 && nWave < n);
    if (nWave < 0 || nWave >= n) return;
    std::memmove(&s._wave[nWave], &s._wave[nWave + 1], sizeof(GWave) * size_t(n - nWave - 1));
    s._nWaveCount = n - 1;
}

bool splitWave(GState &s, int32_t nWave, int32_t nIndex) {
    const int32_t n = GWaveOrder::count(s);
    const bool bRoom = n < GState::kMaxWaves;
    const bool bValid = nWave >= 0 && nWave < n && nIndex > 0 && nIndex < GWaveOrder::balls(s._wave[nWave]);
    KAssert(bRoom && bValid);
    if (!bRoom || !bValid) return false;
    // The table opens a place after the wave; both halves start as copies of it.
    std::memmove(&s._wave[nWave + 1], &s._wave[nWave], sizeof(GWave) * size_t(n - nWave));
    s._nWaveCount = n + 1;
    GWave &front = s._wave[nWave];
    GWave &rear = s._wave[nWave + 1];
    const int32_t nBalls = GWaveOrder::balls(front);
    // Cutting 10 balls at index 3 moves balls 3 to 9 down to places 0 to 6 here, while the copy
    // behind keeps 0 to 2. The total in play stays the same.
    std::memmove(&front.ball[0], &front.ball[nIndex], sizeof(GBall) * size_t(nBalls - nIndex));
    front.nBalls = nBalls - nIndex;
    front.fStart = 0;
    // With both drives zeroed the front part only coasts, and friction brings it to rest.
    front.fAccel = 0;
    front.fSpeed = 0;
    front.fSpeedFactor = 0;
    front.fPullAccel = 0;
    front.fPullSpeed = 0;
    front.fPullFactor = 0;
    front.bSettled = 1;
    rear.nBalls = nIndex;
    return true;
}

int32_t joinWaves(GState &s, int32_t nFront, int32_t nBack) {
    const bool bValid = GWaveOrder::valid(s, nFront) && GWaveOrder::valid(s, nBack) && nFront != nBack &&
                        s._wave[nFront].nState == 3 && s._wave[nBack].nState == 3;
    KAssert(bValid);
    if (!bValid) return -1;
    GWave &front = s._wave[nFront];
    GWave &back = s._wave[nBack];
    const int32_t nHave = GWaveOrder::balls(back), nAdd = GWaveOrder::balls(front);
    // If the back wave holds 140 and the front one 20, the front wave's rear 10 move over and its
    // foremost 10 leave play.
    const int32_t nFit = std::min(nAdd, GWave::kMaxBalls - nHave);
    std::memcpy(&back.ball[nHave], &front.ball[0], sizeof(GBall) * size_t(nFit));
    back.nBalls = nHave + nFit;
    leavePlay(s, nAdd - nFit);
    if (back.nOwner == -1) back.nOwner = front.nOwner;
    if (front.bTimeBonus) back.bTimeBonus = 1;
    if (front.bBacking) back.bBacking = 1;
    // Removal comes last because it shifts the table under both references. If the front wave had
    // the lower index, the back wave has moved down by one.
    removeWave(s, nFront);
    return nFront < nBack ? nBack - 1 : nBack;
}

bool insertBall(GState &s, const GBall &ball, int32_t nWave, int32_t nIndex, bool bAfter) {
    KAssert(GWaveOrder::valid(s, nWave));
    if (!GWaveOrder::valid(s, nWave)) return false;
    GWave &w = s._wave[nWave];
    const int32_t n = GWaveOrder::balls(w);
    if (n >= GWave::kMaxBalls) {
        // The ball is expected to be in the in-play count already: a refusal by a full wave takes
        // it out, while a successful insertion adds nothing.
        leavePlay(s, 1);
        return false;
    }
    const GBall copy = ball;  // the ball may lie in the wave itself
    // In a wave of 5, index 4 with bAfter gives 5, which appends at the front. The clamp keeps the
    // balls free of gaps for an index out of range.
    const int32_t i = std::clamp(bAfter ? nIndex + 1 : nIndex, 0, n);
    std::memmove(&w.ball[i + 1], &w.ball[i], sizeof(GBall) * size_t(n - i));
    w.ball[i] = copy;
    w.nBalls = n + 1;
    GBall &placed = w.ball[i];
    GSwitchHandOver::checkEntry(s, placed, nWave);
    GSwitchHandOver::checkExit(s, placed);
    GBallPath::place(s, placed);
    return true;
}

}  // namespace GWaveTable
