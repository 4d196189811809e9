// The window's event side: touch translation, the overlay's touch and key filters and pointer
// emulation (dispatchEvent), the event pump, the terminate path and the pump used while a system
// view hides the GL view.

#include "KWindowCommon.h"

#include "KEventClock.h"
#include "KGestureArea.h"
#include "KInput.h"
#include "KWindowOverlay.h"

#include <sched.h>

namespace {

/** A pump that keeps finding work (a task that posts itself again) still returns. */
constexpr int kMaxPassesPerPump = 1000;
constexpr int64_t kDoubleTapMs = 500;
constexpr int64_t kButtonUpDelayMs = 30;

} // namespace

bool KWindowCommon::sendToCallBack(KEvent &event) {
    return _lpCallBack ? _lpCallBack(&event) : false;
}

void KWindowCommon::dispatchEvent(KEvent *lpEvent) {
    if (!lpEvent)
        return;
    KEvent &e = *lpEvent;
    if (e.nType == K_EVENT_POINTER_HOVER) {
        // Only the pointer's last position follows the mouse; the game sees no touch.
        followView();
        kTranslateTouchPoint(getGeometry(), e.nTouchPosX, e.nTouchPosY);
        KInput::processTouchDown(e.nTouchPosX, e.nTouchPosY, K_TOUCH_MOVED);
        return;
    }
    const bool bTouch = e.nType == K_EVENT_TOUCH;

    if (bTouch) {
        followView(); // the window may have changed size since the last frame
        KWindowGeometry geo = getGeometry();
        kTranslateTouchPoint(geo, e.nTouchPosX, e.nTouchPosY);
        // A touch that began has no previous position: keep the (-1, -1) marker as it is.
        if (e.nTouchPhase != K_TOUCH_BEGAN)
            kTranslateTouchPoint(geo, e.nTouchPrevPosX, e.nTouchPrevPosY);
        // A view shown over the game takes the touches that land on it.
        KWindowOverlay::TouchFilter lpFilter = KWindowOverlay::getTouchFilter();
        if (lpFilter && lpFilter(this, e))
            return;
        KInput::processTouchDown(e.nTouchPosX, e.nTouchPosY, e.nTouchPhase);
    } else if (e.nType == K_EVENT_KEYDOWN) {
        // A view shown over the game takes the keys it answers.
        KWindowOverlay::KeyFilter lpFilter = KWindowOverlay::getKeyFilter();
        if (lpFilter && lpFilter(this, e))
            return;
    } else if (e.nType == K_EVENT_ACTIVATED) {
        _bHasFocus = true;
    } else if (e.nType == K_EVENT_DEACTIVATED) {
        _bHasFocus = false;
        KInput::processTouchDown(-1000, -1000, K_TOUCH_ENDED);
    } else if (e.nType == K_EVENT_ORIENTATION) {
        if (e.nOrientation == _nLastEventOrientation)
            return;
        _nLastEventOrientation = e.nOrientation;
    }

    KGestureArea::generateGestureEvents(lpEvent, _lpCallBack, false);

    if (!_lpCallBack)
        return;
    bool bResult = _lpCallBack(lpEvent);
    if (!bTouch)
        return;

    bool bDoubleTap = false;
    if (e.nTouchPhase == K_TOUCH_BEGAN) {
        int64_t nNow = KEventClock::getMilliseconds();
        if (_nLastTapTime >= 0 && nNow - _nLastTapTime < kDoubleTapMs) {
            KEvent tap = makeKEvent(K_EVENT_DOUBLE_TAP);
            tap.nTouchPosX = e.nTouchPosX;
            tap.nTouchPosY = e.nTouchPosY;
            tap.nTouchPrevPosX = e.nTouchPrevPosX;
            tap.nTouchPrevPosY = e.nTouchPrevPosY;
            sendToCallBack(tap);
            bDoubleTap = true;
            _nLastTapTime = -1;
        } else {
            _nLastTapTime = nNow;
        }
    }
    emulatePointer(e, bResult, bDoubleTap);
}

void KWindowCommon::emulatePointer(const KEvent &touch, bool bResult, bool bDoubleTap) {
    // Only a single finger drives the pointer; a second finger never reaches the widgets as a
    // click or a double click.
    if (!bResult || touch.nTouchCount > 1 || touch.nTouchChanged > 1)
        return;
    const int32_t x = touch.nTouchPosX, y = touch.nTouchPosY;
    if (touch.nTouchPhase == K_TOUCH_BEGAN) {
        KEvent down = makeKEvent(K_EVENT_MOUSEDOWN);
        down.nMouseX = x;
        down.nMouseY = y;
        down.nMouseButton = 1;
        sendToCallBack(down);
    }
    if (touch.nTouchPhase == K_TOUCH_BEGAN || touch.nTouchPhase == K_TOUCH_MOVED) {
        KEvent move = makeKEvent(K_EVENT_MOUSEMOVE);
        move.nMouseX = x;
        move.nMouseY = y;
        sendToCallBack(move);
    } else if (touch.nTouchPhase == K_TOUCH_ENDED) {
        _nPendingUpX = x;
        _nPendingUpY = y;
        _nPendingUpDelay = kButtonUpDelayMs;
    }
    if (bDoubleTap) {
        KEvent dbl = makeKEvent(K_EVENT_DBLCLICK);
        dbl.nMouseX = x;
        dbl.nMouseY = y;
        dbl.nMouseButton = 1;
        sendToCallBack(dbl);
    }
}

void KWindowCommon::processEvents() {
    if (!_lpView)
        return;
    if (_nPumpDepth == 0)
        _bPumpStopped = false;
    _nPumpDepth++;
    if (_lpView->hasModalView()) {
        _lpView->runLoopPass(0.001, true);
    } else {
        for (int i = 0; i < kMaxPassesPerPump && !_bPumpStopped; i++)
            if (!_lpView->runLoopPass(0, true))
                break;
    }
    _nPumpDepth--;
    followView(); // a resize in this pump shows in the frame drawn next
}

void KWindowCommon::handleOSTerminate() {
    // The pump that delivered the notice returns to its caller, which sees isQuit.
    setQuit(true);
    _bPumpStopped = true;
    if (_lpView)
        _lpView->stopLoopPass();
}

void KWindowCommon::runSysViewEvents() {
    if (!_lpView)
        return;
    do {
        _lpView->runLoopPass(0.01, true);
        sched_yield();
    } while (_lpView->isHidden() && !_bQuit);
    resetFrameTime();
    _nLastTapTime = -1;
}
