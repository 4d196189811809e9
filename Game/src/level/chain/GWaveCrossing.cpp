#include "GWaveCrossing.h"

#include "GBallPath.h"
#include "GChainMotionRules.h"
#include "GWaveCollision.h"
#include "GWaveOrder.h"
#include "GWaveTable.h"

#include <cmath>

namespace GWaveCrossing {

namespace {

constexpr int32_t kHidden = 32767;
constexpr double kNear = 33;
constexpr double kHandOver = 28;
constexpr double kSlideSpeed = 0.0375;

// The sub-path a wave lies on wholly (rear and front ball), -1 when it spans two.
int32_t wholePath(const GWave &w) {
    const int32_t n = GWaveOrder::balls(w);
    return w.ball[0].nPath == w.ball[n - 1].nPath ? w.ball[0].nPath : -1;
}

// The ball of wave v that ball b runs into, -1 when none is close enough.
int32_t meetingBall(const GState &s, const GBall &b, const GWave &v) {
    const GPoint pb = b.pos;
    for (int32_t j = 0; j < GWaveOrder::balls(v); j++) {
        const GBall &other = v.ball[j];
        if (other.nLayer != b.nLayer) continue;
        const GPoint pj = other.pos;
        if (std::fabs(pj.x - pb.x) > kNear || std::fabs(pj.y - pb.y) > kNear) continue;
        const double d = other.nPath == b.nPath ? std::fabs(GBallPath::distance(s, b, other))
                                                : std::hypot(pj.x - pb.x, pj.y - pb.y);
        if (d < kHandOver) return j;
    }
    return -1;
}

// False when the wave would have to be cut and the table has no room for that.
bool handOver(GState &s, int32_t w, int32_t i, int32_t v, int32_t j) {
    const bool bCut = i != GWaveOrder::balls(s._wave[w]) - 1;
    if (bCut && GWaveOrder::count(s) >= GState::kMaxWaves) return false;
    const GBall &b = s._wave[w].ball[i];
    const GBall &target = s._wave[v].ball[j];
    const bool bPusher = target.nKind == 5;
    GBall copy = b;
    copy.posBlendFrom = GPoint(b.pos);
    copy.fBlend = 1.0;
    copy.fBlendSpeed = kSlideSpeed;
    copy.nPath = target.nPath;
    const double fNew = target.fDistance + (bPusher ? 1 : -1) * GChainMotionRules::kBallSpacing;
    copy.fRollPhase = copy.fRollPhase + (copy.fLastDistance - fNew);
    copy.fDistance = fNew;
    copy.fLastDistance = fNew;
    copy.bAngleValid = 0;
    if (copy.nKind == 5) copy.nState = 1;
    GWaveTable::insertBall(s, copy, v, j, bPusher);

    // The ball leaves its wave: a wave cut behind it keeps the balls before it.
    int32_t nBack = w;
    if (bCut) {
        GWaveTable::splitWave(s, w, i + 1);
        nBack = w + 1;
        if (v > w) v++;
    }
    if (i == 0) {
        GWaveTable::removeWave(s, nBack);
        return true;
    }
    GWave &back = s._wave[nBack];
    back.nBalls = i;
    // A lone pusher left behind a wave that has a pusher of its own has nothing to push.
    if (i == 1 && GWaveOrder::isLivePusher(back.ball[0]) && GWaveOrder::balls(s._wave[v]) > 0 &&
        GWaveOrder::isLivePusher(s._wave[v].ball[0]))
        back.ball[0].nState = 1;
    return true;
}

}  // namespace

bool intersectBallWithWaves(GState &s, int32_t nWave, int32_t nBall) {
    if (!GWaveOrder::valid(s, nWave)) return false;
    const GWave &w = s._wave[nWave];
    if (nBall < 0 || nBall >= GWaveOrder::balls(w)) return false;
    const int32_t nOwnPath = wholePath(w);
    for (int32_t v = 0; v < GWaveOrder::count(s); v++) {
        const GWave &other = s._wave[v];
        if (v == nWave || !GWaveOrder::isMovingWithBalls(other)) continue;
        if (nOwnPath >= 0 && nOwnPath == wholePath(other)) continue;
        const int32_t j = meetingBall(s, w.ball[nBall], other);
        if (j < 0) continue;
        return handOver(s, nWave, nBall, v, j);
    }
    return false;
}

void intersectWaves(GState &s, GChainEffects &effects) {
    if (GBallPath::switchCount(s) == 0) return;
    int32_t nHandOvers = 0;
    for (int32_t w = 0; w < GWaveOrder::count(s); w++) {
        const GWave &wave = s._wave[w];
        if (!GWaveOrder::isMovingWithBalls(wave)) continue;
        const int32_t n = GWaveOrder::balls(wave);
        for (int32_t i = 0; i < n; i += std::max(n - 1, 1)) {
            const GBall &b = wave.ball[i];
            const bool bOnPath = b.nPath == wave.nPath ? b.fDistance >= GChainMotionRules::kEntryHidden : b.fDistance >= 0;
            if (!bOnPath || b.nLayer == kHidden || b.nKind == 5 || b.fBlend != 0 ||
                b.fDistance > GBallPath::length(s, b.nPath))
                continue;
            if (!intersectBallWithWaves(s, w, i)) continue;
            GWaveCollision::collideWaves(s, effects);
            if (++nHandOvers >= GWaveOrder::count(s)) return;
            w = -1;
            break;
        }
    }
}

}  // namespace GWaveCrossing
