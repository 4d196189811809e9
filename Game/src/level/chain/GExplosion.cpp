/*
 * Turns live balls into exploding ones and books what follows from it. explodeBalls is the common
 * path: it marks the range, lets a pusher with nothing left to push go with it, updates the combo
 * statistics and, for the player's own explosions, works out points and rewards through
 * GExplosionScore. The two stray functions look through the whole chain for waves without a pusher
 * and pushers without a wave. Balls only change state here; they stay in their wave's array.
 */
#include "GExplosion.h"

#include "GExplosionScore.h"
#include "GWaveOrder.h"
#include "KSysDebug.h"

#include <algorithm>
#include <climits>

namespace GExplosion {

namespace {

constexpr int32_t kSoundMatch = 4;
constexpr int32_t kCoinKind = 11;
constexpr double kHalfBall = 18;

void grow(GRectangle &rect, const GBall &ball) {
    const GPoint p = ball.pos;
    rect.x1 = std::min(rect.x1, p.x - kHalfBall);
    rect.y1 = std::min(rect.y1, p.y - kHalfBall);
    rect.x2 = std::max(rect.x2, p.x + kHalfBall);
    rect.y2 = std::max(rect.y2, p.y + kHalfBall);
}

int32_t addClamped(int32_t a, int32_t b) {
    // The sum is formed in 64 bits, so INT32_MAX plus 1 stays at INT32_MAX instead of overflowing.
    return int32_t(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

}  // namespace

void markPusherExploded(GState &s, GBall &pusher) {
    pusher.nState = 1;
    s.nExploded = addClamped(s.nExploded, 1);
}

void explodeBalls(GState &s, int32_t nWave, int32_t nFirst, int32_t nEnd, bool bByPlayer, int32_t nPlayer,
                  int32_t nSlot, GChainEffects &effects) {
    KAssert(GWaveOrder::valid(s, nWave));
    if (!GWaveOrder::valid(s, nWave)) return;
    GWave &wave = s._wave[nWave];
    // The range is cut to the balls present; an end before the start becomes an empty range.
    nFirst = std::clamp(nFirst, 0, GWaveOrder::balls(wave));
    nEnd = std::clamp(nEnd, nFirst, GWaveOrder::balls(wave));
    // Bonus items and points go to player 0 or 1.
    const int32_t nReceiver = nPlayer == 1 ? 1 : 0;

    wave.nOwner = nPlayer;
    // The rectangle starts inside out, so the first ball sets all four edges: one at x 100 gives
    // 82 to 118.
    GRectangle rect{8000, 6000, -1, -1};
    bool bSpecial = false;
    int32_t n = 0;
    for (int32_t i = nFirst; i < nEnd; i++) {
        GBall &ball = wave.ball[i];
        // Overlapping calls therefore cannot count or score a ball twice.
        if (ball.nState != 0) continue;
        const double f = GExplosionScore::chainFactor(s.nChain[0]);
        ball.nState = 1;
        n++;
        if (ball.bFlag8) {
            effects.completeAchievement(2);
            // One such ball makes the whole explosion special; further ones do not add to the
            // bonus.
            bSpecial = true;
        }
        grow(rect, ball);
        effects.explodeBall(ball, f);
    }
    s.nExploded = addClamped(s.nExploded, n);

    int32_t nPusherWave = -1;
    bool bPusherExploded = false;
    // Asked only after the loop, because it matters what is left to push once these balls are
    // exploding.
    if (!GWaveOrder::hasPushableBalls(s, nWave, nPusherWave) && nPusherWave >= 0) {
        GBall &pusher = s._wave[nPusherWave].ball[0];
        if (pusher.nState == 0) {
            // The pusher joins n after nExploded was raised, so it counts here for combo and
            // points only; markPusherExploded does the other count.
            n++;
            grow(rect, pusher);
            effects.explodePusher(nPusherWave, pusher);
            // The rectangle already includes the pusher, so the coin appears in the middle of
            // both.
            effects.addCatchable(nReceiver, GPoint{(rect.x1 + rect.x2) / 2, (rect.y1 + rect.y2) / 2}, kCoinKind);
            bPusherExploded = true;
        }
    }

    s.nComboBalls[0] = addClamped(s.nComboBalls[0], n);
    s.nStat[4] = std::max(s.nStat[4], s.nComboBalls[0]);
    // Explosions not caused by the player have still counted towards the combo balls above, but
    // earn no points, reward text or chance drop.
    if (!bByPlayer) {
        effects.playSound(kSoundMatch);
        return;
    }

    const int32_t nChain = s.nChain[0], nCombo = s.nCombo[0];
    const int32_t nPoints = GExplosionScore::points(n, nChain, nCombo, bSpecial);
    // A pusher has already given its coin, so no second item drops with it.
    if ((nChain >= 2 || nCombo >= 3) && nSlot == 1 && !bPusherExploded) effects.dropCatchable(nReceiver, rect);
    effects.addToScore(nReceiver, nPoints);
    if (nCombo >= 20) effects.completeAchievement(4);
    if (nChain >= 6) effects.completeAchievement(5);
    effects.showReward(rect, GExplosionScore::rewardText(nChain, nCombo, bSpecial), nPoints);
    effects.playSound(kSoundMatch);
}

void explodeStrayWaves(GState &s, int32_t nSlot, GChainEffects &effects) {
    for (int32_t w = 0; w < GWaveOrder::count(s); w++) {
        GWave &wave = s._wave[w];
        if (!GWaveOrder::isMovingWithBalls(wave) || wave.ball[0].nKind == 5) continue;
        if (GWaveOrder::getPusherWave(s, w) != -1) continue;
        explodeBalls(s, w, 0, GWaveOrder::balls(wave), false, 0, nSlot, effects);
        // The wave explodes as a whole, so it can be marked dying directly, without a cut.
        wave.nState = 4;
    }
}

void explodeStrayPushers(GState &s, GChainEffects &effects) {
    // The driven waves are collected in a first pass, so that explosions in the second cannot
    // change the answer for later pushers.
    bool bPushed[GState::kMaxWaves] = {};
    for (int32_t w = 0; w < GWaveOrder::count(s); w++) {
        const GWave &wave = s._wave[w];
        if (!GWaveOrder::isMovingWithBalls(wave)) continue;
        // A lone pusher is no load: one that has only another lone pusher ahead still counts as
        // stray.
        if (GWaveOrder::balls(wave) == 1 && wave.ball[0].nKind == 5) continue;
        const int32_t p = GWaveOrder::getPusherWave(s, w);
        if (p >= 0 && p < GState::kMaxWaves) bPushed[p] = true;
    }
    for (int32_t w = 0; w < GWaveOrder::count(s); w++) {
        GWave &wave = s._wave[w];
        if (wave.nState != 3 || GWaveOrder::balls(wave) != 1 || bPushed[w]) continue;
        GBall &pusher = wave.ball[0];
        if (!GWaveOrder::isLivePusher(pusher)) continue;
        effects.explodePusher(w, pusher);
        effects.playSound(kSoundMatch);
    }
}

}  // namespace GExplosion
