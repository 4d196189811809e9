// A level's device input: a finger aims the launcher and fires when it lifts; with the
// two-finger option a second finger swaps the launcher's balls, without it a shake of the device
// does; the desktop's right button always swaps. Events raise process-wide requests as they arrive (between frames, inside the window's
// event pump); updateInput hands them to the level once a frame.

#include "GLevel.h"

#include "GGame.h"
#include "GInputRules.h"
#include "GLauncherPlace.h"
#include "GOptions.h"
#include "KEvent.h"
#include "KWidget.h"

bool g_bWaitTouchEnd = false;

namespace {

const GOptions &options() {
    static const GOptions kDefaults;
    return GGame::_lpOptions ? *GGame::_lpOptions : kDefaults;
}

bool isWidget(const KWidget *lpWidget) { return lpWidget && lpWidget != KWidget::_lpWidRoot; }

/** A widget other than the root is under the finger or pressed: the touch is the widget's. The
 *  pointer that the window makes of a finger reaches the widgets only after the level has seen
 *  the touch, so a finger that comes down is under the widget that its press is going to: the
 *  one the routing picks at the touch, not the one the pointer was over before. */
bool isOverWidget(const KEvent &touch) {
    const KWidget *lpOver = touch.nTouchPhase == K_TOUCH_BEGAN
                                ? KWidget::pointerTargetAt(touch.nTouchPosX, touch.nTouchPosY)
                                : KWidget::_lpWidOver;
    return isWidget(lpOver) || isWidget(KWidget::_lpWidClicked);
}

} // namespace

bool GLevel::isDeviceShaking(const float lpPrevious[3], const float lpCurrent[3], float fThreshold) {
    return GInputRules::isDeviceShaking(lpPrevious, lpCurrent, fThreshold);
}

void GLevel::updateInput() {
    _input[0].bFire = g_bTouchFire;
    g_bTouchFire = false;
    _input[0].bSwap = g_bColorSwap;
    g_bColorSwap = false;
}

void GLevel::requestSwap() {
    if (_input[0].bSwap || g_bWaitTouchEnd)
        return;
    g_bWaitTouchEnd = true;
    g_bColorSwap = true;
}

void GLevel::handleDeviceEvent(KEvent *lpEvent) {
    if (!lpEvent)
        return;
    const bool bTwoFingerSwap = options().bTwoFingerSwap;
    if (lpEvent->nType == K_EVENT_TOUCH) {
        const double x = lpEvent->nTouchPosX, y = lpEvent->nTouchPosY;
        const bool bEnded = lpEvent->nTouchPhase == K_TOUCH_ENDED;
        const bool bMoving = lpEvent->nTouchPhase == K_TOUCH_BEGAN || lpEvent->nTouchPhase == K_TOUCH_MOVED;
        const bool bForPlay = !isOverWidget(*lpEvent) && !GInputRules::isInReservedCorner(x, y);
        if (lpEvent->nMouseButton == K_MOUSE_RIGHT) {
            // The desktop's right button swaps, alone or beside the left one; it never aims and
            // never fires, and like a second finger it holds the other button's aim until lifted.
            if (bForPlay && lpEvent->nTouchPhase == K_TOUCH_BEGAN)
                requestSwap();
        } else if (bForPlay) {
            if (!bTwoFingerSwap || lpEvent->nTouchCount < 2) {
                if (!g_bWaitTouchEnd) {
                    _input[0].x = x;
                    _input[0].y = y;
                    if (bEnded)
                        g_bTouchFire = true;
                }
            } else if (bMoving) {
                requestSwap();
            }
        }
        // Lifting the fingers one at a time re-arms the swap; both in one event keeps the wait.
        if (bEnded && lpEvent->nTouchChanged < 2)
            g_bWaitTouchEnd = false;
        return;
    }
    if (lpEvent->nType == K_EVENT_ACCELEROMETER) {
        const float reading[3] = {lpEvent->fAccelX, lpEvent->fAccelY, lpEvent->fAccelZ};
        if (!bTwoFingerSwap && g_bHasAccelPos && !_input[0].bSwap && state().launcher[0].nState == 0) {
            if (!g_bIsShaking) {
                if (isDeviceShaking(g_fAccelPos, reading, GInputRules::shakeStartThreshold(options().nAccelThreshold))) {
                    g_bIsShaking = true;
                    g_bColorSwap = true;
                }
            } else if (!isDeviceShaking(g_fAccelPos, reading, GInputRules::kShakeHoldThreshold)) {
                g_bIsShaking = false;
            }
        }
        for (int32_t i = 0; i < 3; i++)
            g_fAccelPos[i] = reading[i];
        g_bHasAccelPos = true;
    }
}

void GLevel::pointAtLaunchers() {
    const GState &s = state();
    for (int32_t i = 0; i < 2; i++)
        if (s.launcher[i].nState != -1)
            _input[i].x = GLauncherPlace::pointerFor(s.launcherPath[i], s.bMirror != 0, s.launcher[i].pos);
}
