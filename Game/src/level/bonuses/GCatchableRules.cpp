// Falling bonus items: kinds, the making of an item, the choice of a dropped kind, the fall.

#include "GCatchableRules.h"

#include "GLevel.h"
#include "GRandom.h"
#include "GStateOps.h"
#include "KSysDebug.h"

#include <algorithm>

namespace GCatchableRules {

namespace {

// Runs the life of bonus items kept in a fixed set of slots, where nState 0 is free, 1 falling and
// 2 caught and fading. A drop filters the kinds, picks one at random, places it in a free slot and
// starts cooldowns that keep groups out of later drops. Each tick then moves or fades the items,
// and a slot returns to 0 when its item leaves the screen or has faded.
constexpr int32_t kKinds = GState::kBonusKinds;
constexpr int32_t kGroups = GState::kBonusGroups;
constexpr int32_t kSlowKind = 0;
constexpr int32_t kSpecialBallGroup = 4;
constexpr int32_t kScannerGroup = 1;
constexpr int32_t kMaxAccuracyUpgrade = 4;
constexpr int32_t kFirstSpecialBall = 6;

constexpr double kStartSpeed = -2.0;
// Added to the speed each tick, so with a start of -2 an item first rises for 125 ticks, about 124
// pixels, before it falls.
constexpr double kGravity = 0.01595;
constexpr double kFrameStep = 0.2;
constexpr double kSpinStep = 4.0;
constexpr double kTimerFloor = -100;
/** Without the magnet an item drifting right slows ten times faster than one drifting left. */
constexpr double kDriftRight = 2.552;
constexpr double kDriftLeft = 0.2552;
constexpr float kFadeStep = 0.085f;
constexpr double kParked = -10000;

// Only ever clears flags, so the exclusions in allowedKinds can follow one another in any order
// once the flags are filled.
void disallowGroup(bool *lpbAllowed, int32_t nGroup) {
    for (int32_t k = 0; k < kKinds; k++)
        if (GLevel::_nBonusGroup[k] == nGroup)
            lpbAllowed[k] = false;
}

/** An item that left the screen: its slot is free and its sparkles go with it. */
void freeItem(GCatchable &item) {
    item.nState = 0;
    item.pos = GPoint{0, kParked};
}

} // namespace

bool isKind(int32_t nKind) { return nKind >= 0 && nKind < kKinds; }

int32_t groupOf(int32_t nKind) { return isKind(nKind) ? GLevel::_nBonusGroup[nKind] : -1; }

double radiusOf(int32_t nKind) { return nKind == kCoin ? 25 : nKind == kFiveCoins ? 21 : 30; }

int32_t add(GState &state, GPoint &point, int32_t nKind) {
    KAssert(isKind(nKind));
    if (!isKind(nKind))
        return -1;
    const double fRadius = radiusOf(nKind);
    // Written back through the reference: a coin asked for at x 10 lands at 25, and the caller's
    // point says so. The height is left as given.
    point.x = std::clamp(point.x, fRadius, kScreenWidth - fRadius);
    for (int32_t i = 0; i < GState::kMaxCatchables; i++) {
        GCatchable &item = state._catchable[i];
        if (item.nState != 0)
            continue;
        // Resets the whole slot, so the magnet, spin and timers of its last item do not carry
        // over.
        item = GCatchable();
        item.nState = 1;
        item.nKind = nKind;
        item.fRadius = fRadius;
        item.pos = point;
        item.fSpeedY = kStartSpeed;
        item.fGravity = kGravity;
        item.fFrame = GRandom::thousandths() * 36;
        item.fAlpha = 1.0f;
        // Stops at the maximum, since signed overflow is undefined.
        if (state.nStat[5] < INT32_MAX)
            state.nStat[5]++;
        return i;
    }
    return -1;
}

int32_t selectRandomlyAmong(int32_t nCount, const bool *lpbFlags) {
    KAssert(nCount <= 100);
    int32_t nSet[100];
    int32_t m = 0;
    for (int32_t i = 0; i < std::min(nCount, 100); i++)
        if (lpbFlags[i])
            nSet[m++] = i;
    if (m == 0)
        return -1;
    // With flags 2, 5 and 9 set, m is 3 and a draw of 0.5 gives entry 1, kind 5. The remainder
    // keeps the index in range should the product reach m.
    return nSet[static_cast<int32_t>(GRandom::thousandths() * m) % m];
}

void allowedKinds(GState &state, bool lpbAllowed[GState::kBonusKinds]) {
    // Read before the loop, which can clear this very flag and would then leave later group 0
    // kinds marked as caught.
    const bool bSlowCaught = state._bBonusUsed[kSlowKind] != 0;
    for (int32_t k = 0; k < kKinds; k++)
        if (GLevel::_nBonusGroup[k] != 0 || bSlowCaught)
            state._bBonusUsed[k] = 0;

    for (int32_t k = 0; k < kKinds; k++) {
        const int32_t g = GLevel::_nBonusGroup[k];
        // The group indexes both the cooldowns and the bonus slots, so a kind also waits while a
        // bonus of its group is still running.
        lpbAllowed[k] = !state._bBonusUsed[k] && state._fGroupCooldown[g] <= 0 && state.bonus[g].nKind == -1;
    }
    // One falling item per group, coins excepted.
    for (const GCatchable &item : state._catchable)
        if (item.nState == 1 && isKind(item.nKind) && groupOf(item.nKind) != kCoinGroup)
            disallowGroup(lpbAllowed, groupOf(item.nKind));

    if (GStateOps::hasOwnLauncherPath(state) || state.nUpgrade[0] > kMaxAccuracyUpgrade)
        lpbAllowed[kAccuracyShot] = false;
    // Never a random choice; this kind falls only when a caller passes it to add directly.
    lpbAllowed[kFiveCoins] = false;
    if (state.bTutorial) {
        disallowGroup(lpbAllowed, kScannerGroup);
        disallowGroup(lpbAllowed, kSpecialBallGroup);
    }
    const GLauncher &launcher = state.launcher[0];
    if (launcher.nBallKind[0] >= kFirstSpecialBall || launcher.nBallKind[1] >= kFirstSpecialBall)
        disallowGroup(lpbAllowed, kSpecialBallGroup);
    if (!state.bRunOfThree)
        lpbAllowed[kChainScanner] = false;
}

int32_t drop(GState &state, const GRectangle &rect) {
    bool bAllowed[kKinds];
    allowedKinds(state, bAllowed);
    const int32_t nKind = selectRandomlyAmong(kKinds, bAllowed);
    if (nKind < 0)
        return -1;
    GPoint centre{(rect.x1 + rect.x2) / 2, (rect.y1 + rect.y2) / 2};
    add(state, centre, nKind);
    // With delays of 10, 20 and 30, a drop from the group with 20 starts the first two and leaves
    // the third as it was.
    const double fOwnDelay = state.fTimer[groupOf(nKind)];
    for (int32_t g = 0; g < kGroups; g++)
        if (state.fTimer[g] <= fOwnDelay)
            state._fGroupCooldown[g] = state.fTimer[g];
    return nKind;
}

void moveItem(GCatchable &item, double fElapsed, bool bFrozen) {
    if (item.nState == 0)
        return;
    item.fFrame += kFrameStep;
    item.fSpin += kSpinStep;
    // Runs on below zero but stops at -100, which bounds how far overdue a timer can get.
    item.fSparkleTimer = std::max(item.fSparkleTimer - fElapsed, kTimerFloor);
    item.fTrailTimer = std::max(item.fTrailTimer - fElapsed, kTimerFloor);

    if (item.nState == 1 && !bFrozen) {
        // Speed changes before position, so this tick's move already uses the new speed.
        item.fSpeedY += item.fGravity;
        if (item.bMagnet)
            item.fSpeedX += item.fMagnetAccel;
        else if (item.fSpeedX > 0)
            item.fSpeedX = std::max(item.fSpeedX - kDriftRight, 0.0);
        else if (item.fSpeedX < 0)
            item.fSpeedX = std::min(item.fSpeedX + kDriftLeft, 0.0);
    }
    // A caught item passes here too, and drifts on at its last speed without gravity while it
    // fades.
    if (!bFrozen) {
        GPoint pos = item.pos;
        // An item thrown upwards stops rising once it is two radii above the screen.
        if (!(item.fSpeedY < 0 && pos.y < -2 * item.fRadius))
            pos.y += item.fSpeedY;
        pos.x += item.fSpeedX;
        item.pos = pos;
    }
    const double y = item.pos.y;
    // The exit depends on the pull: a coin of radius 25 pulled down is freed from y 575 on, while
    // one above the top stays because it will come back. With upward gravity the item goes once
    // its lower edge is above 0.
    if (item.nState == 1 && ((y + item.fRadius >= kScreenHeight && item.fGravity >= 0) ||
                             (y + item.fRadius < 0 && item.fGravity < 0)))
        freeItem(item);
}

void fadeCaught(GCatchable &item) {
    if (item.nState != 2)
        return;
    item.fAlpha -= kFadeStep;
    // From 1.0 the eleventh step leaves about 0.065, under one step, so the slot is freed before
    // alpha can go negative.
    if (item.fAlpha <= kFadeStep)
        item.nState = 0;
}

void coolDown(GState &state, double fElapsed) {
    for (int32_t g = 0; g < kGroups; g++)
        state._fGroupCooldown[g] = std::max(state._fGroupCooldown[g] - fElapsed, 0.0);
}

} // namespace GCatchableRules
