/*
 * Each moving wave is tested against the nearest wave behind it, and the pair may join, blow up a
 * pusher, or start or end a pull. collideWaves drives collideOne, which finds the partner through
 * waveBehind. A join takes a wave out of the table, so references and indices held from before it
 * can no longer be used, and the scan starts again from wave 0.
 */
#include "GWaveCollision.h"

#include "GBallPath.h"
#include "GWaveOrder.h"
#include "GWaveSpeedRules.h"
#include "GWaveTable.h"

#include <algorithm>
#include <cmath>

namespace GWaveCollision {

namespace {

constexpr int32_t kSoundMatch = 4;
constexpr int32_t kSoundRejoin = 6;
constexpr int32_t kPowerBall = 6;

// The moving wave whose front ball lies closest behind the wave's rear ball (from -33 on), and
// that distance.
int32_t waveBehind(const GState &s, int32_t w, double &fDistance) {
    const GBall &rear = s._wave[w].ball[0];
    int32_t nBest = -1;
    for (int32_t v = 0; v < GWaveOrder::count(s); v++) {
        const GWave &other = s._wave[v];
        if (v == w || !GWaveOrder::isMovingWithBalls(other)) continue;
        const double d = GBallPath::distance(s, other.ball[GWaveOrder::balls(other) - 1], rear);
        if (d < -33 || d >= GBallPath::kNotComparable) continue;
        // The signed distance is compared, so an overlap of -20 beats a gap of 5. fDistance is set
        // only when a wave is found.
        if (nBest < 0 || d < fDistance) {
            nBest = v;
            fDistance = d;
        }
    }
    return nBest;
}

bool colorsMatch(const GBall &a, const GBall &b) {
    return a.nColor == b.nColor || a.nColor == kPowerBall || b.nColor == kPowerBall;
}

// On the path, or at least out of the entry of its own sub-path.
bool outOfEntry(const GBall &ball, const GWave &wave) {
    return ball.fDistance >= 0 || ball.nPath != wave.nPath;
}

void keepChainAlive(GState &s) {
    s._bWavesPulling = 1;
    s.bChainAlive[0] = 1;
}

void clearPull(GWave &w) {
    if (w.fPullSpeed > 0) {
        w.fPullAccel = 0;
        w.fPullSpeed = 0;
        w.fPullFactor = 0;
    }
}

// One wave against the wave behind it; true when they joined (the table changed).
bool collideOne(GState &s, int32_t w, GChainEffects &effects) {
    double d = 0;
    const int32_t v = waveBehind(s, w, d);
    if (v < 0) return false;
    GWave &ahead = s._wave[w];
    GWave &behind = s._wave[v];
    GBall &rear = ahead.ball[0];
    GBall &front = behind.ball[GWaveOrder::balls(behind) - 1];
    // The reach shrinks with the front ball's blend: fBlend 0 gives 33, 0.5 gives 16.5, and 0.9
    // gives 3.3, which is raised to 9.
    const double g = std::max(33 * (1 - front.fBlend), 9.0);
    const GPoint a = rear.pos, b = front.pos;
    const bool bTouching = d >= -33 && d <= g && std::hypot(a.x - b.x, a.y - b.y) <= g;
    if (bTouching) {
        if (GWaveOrder::isLivePusher(rear)) {
            effects.explodePusher(w, rear);
            effects.playSound(kSoundMatch);
            return false;
        }
        if (ahead.fPullSpeed > 0) {
            // Done before the join, while both waves still exist: the wave behind takes on half
            // the pulled wave's velocity.
            behind.fVelocity = behind.fVelocity + ahead.fVelocity / 2;
            if (rear.nKind != 5 && front.nKind != 5 && rear.nState == 0 && front.nState == 0 &&
                colorsMatch(rear, front)) {
                rear.bMatchMark = 1;
                keepChainAlive(s);
            }
        }
        // A refused join must return false; true would make collideWaves restart on the same
        // unchanged pair without end.
        if (GWaveTable::joinWaves(s, w, v) < 0) return false;
        effects.playSound(kSoundRejoin);
        return true;
    }
    // When the front ball of the wave behind is a pusher, colour does not matter; the rear ball
    // ahead must not be a pusher itself.
    const bool bPull = d > 0 && rear.nState == 0 && rear.nKind != 5 && outOfEntry(rear, ahead) && front.nState == 0 &&
                       outOfEntry(front, behind) && (front.nKind == 5 || colorsMatch(rear, front));
    if (bPull) {
        keepChainAlive(s);
        // Only a new pull gets the starting values, so a running one keeps those it has.
        if (ahead.fPullAccel <= 0) {
            ahead.fPullAccel = GWaveSpeedRules::kPullBack.fAccel;
            ahead.fPullSpeed = GWaveSpeedRules::kPullBack.fMax;
            ahead.fPullFactor = GWaveSpeedRules::kPullBack.fFactor;
        }
    } else {
        clearPull(ahead);
    }
    return false;
}

}  // namespace

void collideWaves(GState &s, GChainEffects &effects) {
    // Every join removes a wave, so the restarts end.
    for (int32_t w = 0; w < GWaveOrder::count(s); w++) {
        if (!GWaveOrder::isMovingWithBalls(s._wave[w])) continue;
        if (collideOne(s, w, effects)) w = -1;
    }
}

}  // namespace GWaveCollision
