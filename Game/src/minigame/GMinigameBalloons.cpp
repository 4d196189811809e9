// The balloons' logic tick: they drift and wrap around the playfield, popping ones fade, the
// glow of fresh ones dies down, mines turn into coins once every colour balloon is gone, shock
// rings grow and shrink with their bursts of particles, and the minigame is complete when the
// last mine, coin and falling item are gone. Also the pop of one balloon.

#include "GMinigame.h"

#include "GGame.h"
#include "GLevel.h"
#include "GMinigameBursts.h"
#include "GMinigameRules.h"
#include "KSysDebug.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// The fades and the ring's speeds are per tick: a pop fades from 1 in 12 ticks, a fresh glow in
// 59.
constexpr float kPopFade = 0.085f;
constexpr float kGlowFade = 0.017f;
constexpr double kRingStartSpeed = 6;
constexpr double kRingSlowDown = 0.1;
constexpr double kRingEndRadius = 10;
constexpr double kRingBurstMillis = 20;
constexpr double kRingTimerFloor = -100;
constexpr int32_t kLowerList = 2;
constexpr int32_t kUpperList = 1;
constexpr double kCoinSpread = 10;

bool isMine(const GMinigameBalloon &b) { return b.nType == GMinigameState::kMine; }

bool isItemFalling(const GState &level) {
    for (const GCatchable &item : level._catchable)
        if (item.nState == 1)
            return true;
    return false;
}

} // namespace

void GMinigame::moveBalloons() {
    GLevel *lpLevel = GGame::_lpLevel;
    if (!lpLevel)
        return;
    GState &level = lpLevel->state();
    GMinigameState &s = state();
    const double f = playfieldHeight();
    // Before the completion test, so that a kept coin is by then either falling or still waiting;
    // both hold the minigame open.
    releaseWaitingCoins();

    bool bColor = false, bMine = false;
    for (int32_t i = 0; i < GMinigameState::kBalloons; i++) {
        GMinigameBalloon &b = s.balloons[i];
        if (b.nState == 0)
            continue;
        // Noted before the record can be freed below, so a balloon still counts on the tick in
        // which it goes.
        if (isMine(b))
            bMine = true;
        else
            bColor = true;

        double x = b.fX + b.fVX, y = b.fY + b.fVY;
        GMinigameRules::wrap(x, y, f);
        b.fX = x;
        b.fY = y;

        if (b.nState == 1) {
            const int32_t nHitBy = b.nHitBy;
            if (nHitBy < 0 || nHitBy > 1 || level.launcher[nHitBy].nState == 0)
                b.nHitBy = -1;
        } else {
            b.fAlpha -= kPopFade;
            if (b.fAlpha <= 0) {
                b.fAlpha = 0;
                // The ring's data sits in the mine's record, which therefore outlives the fade and
                // is freed on the tick after bRing is cleared.
                if (!b.bRing) {
                    b.nState = 0;
                    freeBalloon(i);
                    continue;
                }
            }
        }
        b.fGlow = b.fGlow - kGlowFade < 0 ? 0 : b.fGlow - kGlowFade;

        // bCleared is set at the end of a tick, so the mines turn on the next one. State 2 makes
        // each pay its three coins once, and no ring starts.
        if (s.bCleared && b.nState == 1 && isMine(b)) {
            b.nState = 2;
            const double fX = b.fX, fY = b.fY;
            for (double dx : {0.0, -kCoinSpread, kCoinSpread})
                dropCoin(GPoint{fX + dx, fY});
        }

        if (b.bRing) {
            // One burst for each 20 ms owed. After a long frame the floor of -100 limits this to
            // six (-100, -80 and so on to 0) and leaves the timer at 20.
            double fTimer = b.fRingTimer - _fElapsedMillis;
            if (fTimer < kRingTimerFloor)
                fTimer = kRingTimerFloor;
            for (; fTimer <= 0; fTimer += kRingBurstMillis)
                GMinigameBursts::ring(lpLevel->_particles[kLowerList], lpLevel->_particles[kUpperList],
                                      GPoint{b.fRingX, b.fRingY}, b.fRingRadius);
            b.fRingTimer = fTimer;
            // The radius runs 5.9, 11.7 and so on to about 177 near tick 60, then shrinks until
            // tick 118. It is below 10 at the start too, so only the negative speed marks the end.
            const double fSpeed = b.fRingSpeed - kRingSlowDown;
            const double fRadius = b.fRingRadius + fSpeed;
            b.fRingSpeed = fSpeed;
            b.fRingRadius = fRadius;
            if (fRadius <= kRingEndRadius && fSpeed < 0)
                b.bRing = 0;
        }
    }

    if (!s.bCleared && !bColor)
        s.bCleared = 1;
    if (s.bCleared && !bMine && !isItemFalling(level) && _nWaitingCoins == 0)
        setPhase(G_MINIGAME_COMPLETED);
}

void GMinigame::explodeBalloon(int32_t nIndex, int32_t nLauncher, GPoint point, bool bByRing) {
    GMinigameState &s = state();
    // The first hit moves the balloon to state 2, so a shot and a ring that reach it together
    // count it once.
    const bool bFloating = nIndex >= 0 && nIndex < GMinigameState::kBalloons && s.balloons[nIndex].nState == 1;
    KAssert(bFloating);
    if (!bFloating)
        return;
    GMinigameBalloon &b = s.balloons[nIndex];
    b.nState = 2;
    if (isMine(b)) {
        s.nStat[4]++;
        // The ring stays centred on the point of the hit while the mine drifts on and fades.
        b.bRing = 1;
        b.fRingRadius = 0;
        b.fRingSpeed = kRingStartSpeed;
        b.fRingTimer = 0;
        b.fRingX = point.x;
        b.fRingY = point.y;
        return;
    }

    if (s.nColorLeft > 0)
        s.nColorLeft--;
    if (!bByRing)
        s.nStat[2]++;
    if (GLevel *lpLevel = GGame::_lpLevel) {
        KList<GParticleSystem> &list = lpLevel->_particles[kUpperList];
        GMinigameBursts::pop(list, point, 255, 25, 200);
        GMinigameBursts::sparks(list, point, _nEffectsLevel == 0 ? 10 : 20);
    }
    // A ring's pop ends here: it yields no coin and no split.
    if (bByRing)
        return;
    // Shot all the way down with records to spare, a balloon of scale 1 gives two of 0.75, then
    // four of 0.5, then four coins.
    if (b.fScale <= 0.5f) {
        dropCoin(point);
        return;
    }

    // The balloon splits in two smaller ones that carry the launcher until it is loaded again,
    // so that the same shot cannot pop them.
    const int32_t a = allocateBalloon();
    // The popped balloon keeps its own record while it fades, so a split needs two free ones. It
    // makes both children or neither.
    if (a == -1)
        return;
    const int32_t c = allocateBalloon();
    if (c == -1) {
        freeBalloon(a);
        return;
    }
    // The copy is taken from a balloon already in state 2, so state and opacity are set afresh;
    // the position stays the parent's.
    GMinigameBalloon child = b;
    child.nNextFree = -1;
    child.nState = 1;
    child.nHitBy = nLauncher;
    if (b.fScale >= 1)
        child.fScale = 0.75f;
    else if (b.fScale >= 0.75f)
        child.fScale = 0.5f;
    child.fAlpha = 1;
    child.fGlow = 1;
    const double fSpeed = b.fSpeed, fAngle = b.fAngle;
    // The children part at a right angle with the parent's speed: angle 0 and speed 2 give about
    // (1.41, -1.41) and (1.41, 1.41).
    const double fTurn[2] = {-std::numbers::pi / 4, std::numbers::pi / 4};
    const int32_t nChild[2] = {a, c};
    for (int32_t k = 0; k < 2; k++) {
        child.fAngle = fAngle + fTurn[k];
        child.fVX = fSpeed * std::cos(fAngle + fTurn[k]);
        child.fVY = fSpeed * std::sin(fAngle + fTurn[k]);
        s.balloons[nChild[k]] = child;
    }
    s.nColorLeft += 2;
    s.nColorTotal += 2;
    s.nStat[5] += 2;
}
