// The headless player's decisions, frame by frame.

#include "LevelPlayer.h"

#include "GLevel.h"
#include "GMessageIds.h"
#include "KEvent.h"
#include "ShotPlanner.h"

#include <algorithm>
#include <cmath>

namespace levelplayer {

namespace {

/** The finger touches the screen at this height: the launcher only takes its x. */
constexpr double kTouchY = 300;
/** The other ball is swapped in when its best shot scores this much more. */
constexpr double kSwapGain = 500;
/** A falling item this low is about to reach the launcher; a chain front this far along the path
 *  makes every shot urgent. */
constexpr double kItemLow = 250;
constexpr double kUrgentFront = 0.6;
/** A shot that does no good is held back this long (milliseconds) before it goes anyway. */
constexpr uint32_t kUselessWait = 2000;
constexpr int32_t kLoaded = 0, kNext = 5;
constexpr int32_t kReady = 0, kSwapping = 1, kFlying = 2;

bool isSwapLesson(const GTutorialBubble &bubble) {
    return bubble.bVisible && (bubble.nMessage == int32_t(G_MSG_TUTORIAL_11_DEVICE_TWOFINGERS) ||
                               bubble.nMessage == int32_t(G_MSG_TUTORIAL_11_DEVICE_SHAKE));
}

} // namespace

LevelPlayer::LevelPlayer(const PlayerRules &rules) : _rules(rules) {}

void LevelPlayer::look(GLevel &level, uint32_t nNow, Fingers &fingers) {
    pressTutorialButtons(level, nNow, fingers);
    const GState &s = level.state();
    measureShot(s, nNow);
    const GLauncher &launcher = s.launcher[0];
    if (level._nPhase != G_PHASE_PLAYING || level._bPaused || s.nLauncherFrozen || launcher.nState == -1)
        return;

    // The tutorial asks for a swap: the player does as told.
    if (launcher.nState == kReady && (isSwapLesson(s.bubble[0]) || isSwapLesson(s.bubble[1]))) {
        swap(fingers);
        return;
    }
    const bool bReady = launcher.nState == kReady || launcher.nState == kSwapping;
    const bool bRested = !_bShotBefore || nNow - _nLastShot >= _rules.nShotInterval;
    // Firing during a swap completes it: the ball that fires is then the next one.
    const int32_t nLoaded = launcher.nBallKind[launcher.nState == kSwapping ? kNext : kLoaded];
    if (!bReady || !bRested || nLoaded < 0) {
        followItem(level, fingers, false);
        return;
    }
    PlanContext context;
    context.fShotPixelsPerTick = _fShotSpeed;
    context.fDanger = chainFront(s);
    const ShotPlan plan = planShot(s, 0, nLoaded, context);
    if (launcher.nState == kReady && !s.bMinigame && launcher.nBallKind[kNext] >= 0 &&
        launcher.nBallKind[kNext] != nLoaded) {
        const ShotPlan other = planShot(s, 0, launcher.nBallKind[kNext], context);
        if (other.fScore > plan.fScore + kSwapGain) {
            swap(fingers);
            return;
        }
    }
    // A swap is made for the shot that follows it: that shot goes at once.
    const bool bSwapped = launcher.nState == kSwapping;
    const bool bUrgent = bSwapped || (plan.kind == ShotKind::Run && context.fDanger >= kUrgentFront);
    if (followItem(level, fingers, bUrgent))
        return;
    // A shot that would do no good waits for a while: the chain may come into reach.
    if (plan.kind <= ShotKind::Nothing && !bSwapped) {
        if (!_bWaiting) {
            _bWaiting = true;
            _nWaitingSince = nNow;
        }
        if (nNow - _nWaitingSince < kUselessWait)
            return;
    }
    _bWaiting = false;
    fire(plan.x, int32_t(plan.kind), nNow, fingers);
}

void LevelPlayer::pressTutorialButtons(GLevel &level, uint32_t nNow, Fingers &fingers) {
    const GState &s = level.state();
    for (int32_t j = 0; j < 2; j++) {
        const GTutorialBubble &bubble = s.bubble[j];
        KWidgetButton *lpOk = level._lpTutorialOk[j];
        if (!bubble.bVisible || !bubble.bOk || bubble.fAlpha < 1 || !lpOk) {
            _nBubbleSeen[j] = 0;
            continue;
        }
        if (_nBubbleSeen[j] == 0)
            _nBubbleSeen[j] = nNow;
        else if (nNow - _nBubbleSeen[j] >= _rules.nReadMillis) {
            fingers.press(lpOk);
            _nPresses++;
            _nBubbleSeen[j] = 0;
        }
    }
}

void LevelPlayer::measureShot(const GState &s, uint32_t nNow) {
    const GLauncher &launcher = s.launcher[0];
    const double y = GPoint(launcher.shotPos[0]).y;
    // A soul moves at a pace of its own.
    const bool bFlying = launcher.nState == kFlying && !launcher.bShotDone[0] && launcher.nBallKind[0] != 7;
    if (bFlying && _fLastShotY >= 0 && y < _fLastShotY && nNow > _nLastShotTime) {
        const double fSpeed = (_fLastShotY - y) / ((nNow - _nLastShotTime) / 10.0);
        if (fSpeed > 0.5 && fSpeed < 100)
            _fShotSpeed = 0.8 * _fShotSpeed + 0.2 * fSpeed;
    }
    _fLastShotY = bFlying ? y : -1;
    _nLastShotTime = nNow;
}

bool LevelPlayer::followItem(GLevel &level, Fingers &fingers, bool bUrgent) {
    if (!_rules.bCatchItems || bUrgent)
        return false;
    const GState &s = level.state();
    const GCatchable *lpLowest = nullptr;
    for (const GCatchable &item : s._catchable)
        if (item.nState == 1 && (!lpLowest || GPoint(item.pos).y > GPoint(lpLowest->pos).y))
            lpLowest = &item;
    if (!lpLowest || GPoint(lpLowest->pos).y < kItemLow)
        return false;
    const double x = std::clamp(GPoint(lpLowest->pos).x, 0.0, 800.0);
    fingers.touch(_bFingerDown ? K_TOUCH_MOVED : K_TOUCH_BEGAN, x, kTouchY, 1, 1);
    _bFingerDown = true;
    _fFingerX = x;
    return true;
}

void LevelPlayer::swap(Fingers &fingers) {
    // A second finger taps beside the first, which rests where it is.
    fingers.touch(K_TOUCH_BEGAN, _fFingerX, kTouchY, 2, 1);
    fingers.touch(K_TOUCH_ENDED, _fFingerX, kTouchY, 2, 1);
    _nSwaps++;
}

void LevelPlayer::fire(double x, int32_t nKind, uint32_t nNow, Fingers &fingers) {
    if (nKind >= 0 && nKind < 6)
        _nShotsOfKind[nKind]++;
    if (!_bFingerDown)
        fingers.touch(K_TOUCH_BEGAN, x, kTouchY, 1, 1);
    fingers.touch(K_TOUCH_ENDED, x, kTouchY, 1, 1);
    _bFingerDown = false;
    _fFingerX = x;
    _nLastShot = nNow;
    _bShotBefore = true;
    _nShots++;
}

} // namespace levelplayer
