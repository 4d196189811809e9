/*
 * Derives the order of the waves along the path from ball distances, since table indices say
 * nothing about it. The two searches scan the whole table and measure from a wave's rear ball,
 * index 0, or to its front ball, the last index. The pusher check builds on both: it finds the
 * driving wave, then steps forward wave by wave.
 */
#include "GWaveOrder.h"

#include "GBallPath.h"

#include <algorithm>

namespace GWaveOrder {

int32_t count(const GState &s) {
    return std::clamp(s._nWaveCount, 0, GState::kMaxWaves);
}

bool valid(const GState &s, int32_t nWave) {
    return nWave >= 0 && nWave < count(s);
}

int32_t balls(const GWave &wave) {
    return std::clamp(wave.nBalls, 0, GWave::kMaxBalls);
}

bool isLivePusher(const GBall &ball) {
    return ball.nKind == 5 && ball.nState == 0;
}

bool isMovingWithBalls(const GWave &wave) {
    return wave.nState == 3 && balls(wave) > 0;
}

int32_t getNextWave(const GState &s, int32_t nWave) {
    if (!valid(s, nWave) || balls(s._wave[nWave]) == 0) return -1;
    const GBall &rear = s._wave[nWave].ball[0];
    int32_t nBest = -1;
    double fBest = 0;
    for (int32_t v = 0; v < count(s); v++) {
        const GWave &other = s._wave[v];
        if (v == nWave || !isMovingWithBalls(other)) continue;
        const double d = GBallPath::distance(s, rear, other.ball[balls(other) - 1]);
        // A negative distance means the other wave's front lies behind this rear ball. Values from
        // kNotComparable up are no real distance and must not win the search.
        if (d < 0 || d >= GBallPath::kNotComparable) continue;
        if (nBest < 0 || d < fBest) {
            nBest = v;
            // The comparison is strict, so of two equally near waves the one with the lower index
            // stays.
            fBest = d;
        }
    }
    return nBest;
}

int32_t getPusherWave(const GState &s, int32_t nWave) {
    if (!valid(s, nWave) || balls(s._wave[nWave]) == 0) return -1;
    const GBall &rear = s._wave[nWave].ball[0];
    if (isLivePusher(rear)) return nWave;
    int32_t nBest = -1;
    double fBest = 0;
    for (int32_t v = 0; v < count(s); v++) {
        const GWave &other = s._wave[v];
        if (v == nWave || !isMovingWithBalls(other) || !isLivePusher(other.ball[0])) continue;
        const double d = GBallPath::distance(s, other.ball[balls(other) - 1], rear);
        // The front may overlap this rear ball by up to 33, one ball spacing. With candidates at
        // -10 and 40, -10 wins as the smaller.
        if (d < -33 || d >= GBallPath::kNotComparable) continue;
        if (nBest < 0 || d < fBest) {
            nBest = v;
            fBest = d;
        }
    }
    return nBest;
}

bool hasPushableBalls(const GState &s, int32_t nWave, int32_t &nPusherWave) {
    nPusherWave = getPusherWave(s, nWave);
    // True here means no pusher was found, so nPusherWave is -1 and must be checked before it is
    // used as an index.
    if (nPusherWave < 0) return true;
    int32_t w = nPusherWave;
    // Each step goes to a wave further ahead; the count bounds a loop in a damaged record.
    for (int32_t nSteps = 0; nSteps <= count(s); nSteps++) {
        const GWave &wave = s._wave[w];
        if (wave.nState == 3 || wave.nState == 4) {
            for (int32_t i = 0; i < balls(wave); i++)
                if (wave.ball[i].nKind != 5 && wave.ball[i].nState == 0) return true;
        }
        const int32_t nNext = getNextWave(s, w);
        if (nNext < 0) return false;
        const GWave &next = s._wave[nNext];
        // A rear ball of kind 5 ends the walk, whatever its state: the balls from there on belong
        // to another pusher.
        if (balls(next) == 0 || next.ball[0].nKind == 5) return false;
        w = nNext;
    }
    return false;
}

}  // namespace GWaveOrder
