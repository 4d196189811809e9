// The gesture generator: swipes from single-finger drags, scale events from two-finger pinches
// and from the wheel.

#include "KGestureArea.h"

#include "KEventClock.h"
#include "KWindow.h"

#include <cmath>

// Turns raw pointer, touch and wheel events into swipe and scale events by keeping the progress of
// each gesture in static variables. A drag stays pending until it passes a threshold derived from
// the window size given to setup, and a pinch that begins takes over from it. Derived events go
// out through send, to the callback first and then to the areas. The wheel has no release event,
// so updateAllAreas has to be called regularly to close its gesture after a pause.
int32_t KGestureArea::g_nWindowWidth = 0;
int32_t KGestureArea::g_nWindowHeight = 0;
KList<KGestureArea> KGestureArea::g_lAreas;

namespace {

struct KPoint2 {
    float x = 0, y = 0;
};

int32_t g_nSwipeStartX = 0, g_nSwipeStartY = 0;
int32_t g_nSwipePrevX = 0, g_nSwipePrevY = 0;
bool g_bSwipeStarted = false;
bool g_bSwipeInProgress = false;

KPoint2 g_vPinchZoomCur[2];
KPoint2 g_vPinchZoomPrev[2];
bool g_bPinchZoomInProgress = false;
KEvent g_pinchZoomEvent{};

bool g_bWheelEventsInProgress = false;
int64_t g_nLastWheelEventTime = 0;
KEvent g_wheelScaleEvent{};

int64_t g_nLastUpdateTime = 0;
bool g_bLastUpdateTimeKnown = false;

// The callback's result is ignored, and both receivers get the same object, so a change the
// callback makes is seen by the areas.
void send(KEvent &event, KEventCallBack lpCallBack) {
    if (lpCallBack)
        lpCallBack(&event);
    KGestureArea::dispatchEventToAllAreas(&event);
}

void sendSwipe(int32_t nPhase, int32_t nStartX, int32_t nStartY, int32_t nDeltaX, int32_t nDeltaY,
               KEventCallBack lpCallBack) {
    KEvent swipe = makeKEvent(K_EVENT_SWIPE);
    swipe.nGesturePhase = nPhase;
    swipe.nSwipeStartX = nStartX;
    swipe.nSwipeStartY = nStartY;
    swipe.nSwipeDeltaX = nDeltaX;
    swipe.nSwipeDeltaY = nDeltaY;
    send(swipe, lpCallBack);
}

/** One step of a started swipe; returns the phase sent, or -1 when nothing was sent. */
int32_t moveSwipe(int32_t x, int32_t y, int32_t nPhase, bool bNoDelta, KEventCallBack lpCallBack) {
    if (!g_bSwipeInProgress) {
        int64_t dx = x - g_nSwipeStartX, dy = y - g_nSwipeStartY;
        int64_t nThreshold = KGestureArea::getSwipeThreshold();
        // Squared lengths are compared, which avoids a square root.
        if (dx * dx + dy * dy < nThreshold * nThreshold)
            return -1;
        g_bSwipeInProgress = true;
        // Measuring from the start point makes the first delta include the distance covered below
        // the threshold.
        g_nSwipePrevX = g_nSwipeStartX;
        g_nSwipePrevY = g_nSwipeStartY;
        // BEGAN replaces the caller's phase, even an ended one; handleTouch relies on the returned
        // phase to notice this.
        nPhase = K_GESTURE_BEGAN;
    }
    sendSwipe(nPhase, g_nSwipeStartX, g_nSwipeStartY, bNoDelta ? 0 : x - g_nSwipePrevX,
              bNoDelta ? 0 : y - g_nSwipePrevY, lpCallBack);
    g_nSwipePrevX = x;
    g_nSwipePrevY = y;
    return nPhase;
}

void startSwipe(int32_t x, int32_t y) {
    g_nSwipeStartX = x;
    g_nSwipeStartY = y;
    g_bSwipeStarted = true;
    g_bSwipeInProgress = false;
}

float distance(const KPoint2 &a, const KPoint2 &b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Reuses the last pinch event, so the closing event keeps its centre and reports no further
// scaling.
void endPinch(KEventCallBack lpCallBack) {
    g_pinchZoomEvent.nGesturePhase = K_GESTURE_ENDED;
    g_pinchZoomEvent.fScale = 0;
    send(g_pinchZoomEvent, lpCallBack);
    g_bPinchZoomInProgress = false;
}

void handlePinch(const KEvent &e, KEventCallBack lpCallBack) {
    if (e.nTouchIndex == 0 || e.nTouchIndex == 1) {
        g_vPinchZoomCur[e.nTouchIndex].x = static_cast<float>(e.nTouchPosX);
        g_vPinchZoomCur[e.nTouchIndex].y = static_cast<float>(e.nTouchPosY);
    }
    const bool bLifted = e.nTouchPhase == K_TOUCH_ENDED || e.nTouchPhase == K_TOUCH_CANCELLED;
    // Touches arrive one per event, so the pinch waits for the last changed one: with two changed,
    // index 0 only stores its point and index 1 does the computing with both points fresh.
    if (e.nTouchCount > 1 && e.nTouchChanged > 1 && e.nTouchIndex + 1 >= e.nTouchChanged) {
        int32_t nPhase = K_GESTURE_CHANGED;
        if (!g_bPinchZoomInProgress) {
            if (g_bSwipeInProgress)
                sendSwipe(K_GESTURE_ENDED, 0, 0, 0, 0, lpCallBack);
            g_bSwipeInProgress = false;
            // The finger that remains after a pinch cannot resume a swipe; a new single touch down
            // is needed.
            g_bSwipeStarted = false;
            nPhase = K_GESTURE_BEGAN;
        }
        float fPrev = distance(g_vPinchZoomPrev[0], g_vPinchZoomPrev[1]);
        float fCur = distance(g_vPinchZoomCur[0], g_vPinchZoomCur[1]);
        g_pinchZoomEvent = makeKEvent(K_EVENT_SCALE);
        g_pinchZoomEvent.nGesturePhase = nPhase;
        // The scale is the relative change since the previous pinch event: a distance going from
        // 100 to 110 gives about 0.1. The first event has no earlier distance and gives 0, and the
        // fPrev test prevents a division by zero.
        g_pinchZoomEvent.fScale = (g_bPinchZoomInProgress && fPrev > 0) ? fCur / fPrev - 1.0f : 0.0f;
        g_pinchZoomEvent.nScaleCenterX = static_cast<int32_t>((g_vPinchZoomCur[0].x + g_vPinchZoomCur[1].x) / 2);
        g_pinchZoomEvent.nScaleCenterY = static_cast<int32_t>((g_vPinchZoomCur[0].y + g_vPinchZoomCur[1].y) / 2);
        send(g_pinchZoomEvent, lpCallBack);
        g_vPinchZoomPrev[0] = g_vPinchZoomCur[0];
        g_vPinchZoomPrev[1] = g_vPinchZoomCur[1];
        g_bPinchZoomInProgress = true;
        // When both fingers lift together, their last movement is sent before the end.
        if (bLifted)
            endPinch(lpCallBack);
    } else if (g_bPinchZoomInProgress && (e.nTouchCount <= 1 || bLifted)) {
        endPinch(lpCallBack);
    }
}

void handleTouch(const KEvent &e, bool bNoDelta, KEventCallBack lpCallBack) {
    const bool bSingle = e.nTouchCount <= 1 && e.nTouchChanged <= 1 && e.nTouchIndex == 0;
    if (e.nTouchPhase == K_TOUCH_BEGAN) {
        // A touch down during a pinch must not start a swipe beside it.
        if (bSingle && !g_bPinchZoomInProgress)
            startSwipe(e.nTouchPosX, e.nTouchPosY);
    } else if (bSingle && g_bSwipeStarted) {
        const bool bEnded = e.nTouchPhase == K_TOUCH_ENDED || e.nTouchPhase == K_TOUCH_CANCELLED;
        int32_t nSent = moveSwipe(e.nTouchPosX, e.nTouchPosY, bEnded ? K_GESTURE_ENDED : K_GESTURE_CHANGED, bNoDelta, lpCallBack);
        // A quick flick may cross the threshold only on release; moveSwipe then sent BEGAN, so the
        // matching end follows here.
        if (e.nTouchPhase == K_TOUCH_ENDED && nSent == K_GESTURE_BEGAN)
            sendSwipe(K_GESTURE_ENDED, 0, 0, 0, 0, lpCallBack);
        if (bEnded)
            g_bSwipeStarted = false;
    }
    // Runs for single touches too, so the first finger's point is already stored when a second one
    // joins.
    handlePinch(e, lpCallBack);
}

} // namespace

void KGestureArea::setup(KWindow *lpWindow) {
    if (!lpWindow)
        return;
    g_nWindowWidth = lpWindow->getWindowWidth();
    g_nWindowHeight = lpWindow->getWindowHeight();
}

int32_t KGestureArea::getSwipeThreshold() {
    int32_t nMax = g_nWindowWidth > g_nWindowHeight ? g_nWindowWidth : g_nWindowHeight;
    // The larger side counts, so rotation does not matter: 1024 gives 30, 480 gives 14 and is
    // raised to 15, 1920 gives 57 and is cut to 45.
    int32_t d = 24 * nMax / 800;
    return d < 15 ? 15 : (d > 45 ? 45 : d);
}

void KGestureArea::generateGestureEvents(KEvent *lpEvent, KEventCallBack lpCallBack, bool bNoDelta) {
    if (!lpEvent)
        return;
    const KEvent &e = *lpEvent;
    switch (e.nType) {
    case K_EVENT_MOUSEDOWN:
        startSwipe(e.nMouseX, e.nMouseY);
        break;
    case K_EVENT_MOUSEMOVE:
    case K_EVENT_MOUSEUP:
        if (g_bSwipeStarted) {
            // The literals 2 and 1 equal K_GESTURE_ENDED and K_GESTURE_CHANGED.
            moveSwipe(e.nMouseX, e.nMouseY, e.nType == K_EVENT_MOUSEUP ? 2 : 1, bNoDelta, lpCallBack);
            if (e.nType == K_EVENT_MOUSEUP)
                g_bSwipeStarted = false;
        }
        break;
    case K_EVENT_TOUCH:
        handleTouch(e, bNoDelta, lpCallBack);
        break;
    case K_EVENT_WHEEL: {
        g_wheelScaleEvent = makeKEvent(K_EVENT_SCALE);
        g_wheelScaleEvent.nScaleCenterX = e.nMouseX;
        g_wheelScaleEvent.nScaleCenterY = e.nMouseY;
        // A delta of 120 gives a scale of 0.1, and -120 gives -0.1.
        g_wheelScaleEvent.fScale = static_cast<float>(e.nWheelDelta) * 0.1f / 120.0f;
        g_wheelScaleEvent.nGesturePhase = g_bWheelEventsInProgress ? K_GESTURE_CHANGED : K_GESTURE_BEGAN;
        g_bWheelEventsInProgress = true;
        // Each wheel event restarts the quiet period that updateAllAreas measures.
        g_nLastWheelEventTime = KEventClock::getMilliseconds();
        send(g_wheelScaleEvent, lpCallBack);
        break;
    }
    default:
        break;
    }
}

void KGestureArea::updateAllAreas(KEventCallBack lpCallBack) {
    int64_t nNow = KEventClock::getMilliseconds();
    // The first call after a reset has no earlier time and passes 0 to the areas.
    int64_t nElapsed = g_bLastUpdateTimeKnown ? nNow - g_nLastUpdateTime : 0;
    // After 250 ms without a wheel event the stored one is sent again as the end, with its centre
    // kept.
    if (g_bWheelEventsInProgress && nNow - g_nLastWheelEventTime >= 250) {
        g_bWheelEventsInProgress = false;
        g_nLastWheelEventTime = 0;
        g_wheelScaleEvent.nGesturePhase = K_GESTURE_ENDED;
        g_wheelScaleEvent.fScale = 0;
        send(g_wheelScaleEvent, lpCallBack);
        g_wheelScaleEvent = KEvent{};
    }
    for (KGestureArea *lpArea = g_lAreas._lpHead; lpArea; lpArea = static_cast<KGestureArea *>(lpArea->_lpNext))
        lpArea->updateArea(static_cast<int32_t>(nElapsed));
    g_nLastUpdateTime = nNow;
    g_bLastUpdateTimeKnown = true;
}

void KGestureArea::dispatchEventToAllAreas(KEvent *lpEvent) {
    // The next link is read after the call, so an area must not be deleted while it handles the
    // event.
    for (KGestureArea *lpArea = g_lAreas._lpHead; lpArea; lpArea = static_cast<KGestureArea *>(lpArea->_lpNext))
        lpArea->processAreaEvent(lpEvent);
}

// Drops gestures in progress without sending their end; the recorded window size stays, and with
// it the swipe threshold.
void KGestureArea::reset() {
    g_bSwipeStarted = g_bSwipeInProgress = false;
    g_bPinchZoomInProgress = false;
    g_vPinchZoomCur[0] = g_vPinchZoomCur[1] = KPoint2{};
    g_vPinchZoomPrev[0] = g_vPinchZoomPrev[1] = KPoint2{};
    g_pinchZoomEvent = KEvent{};
    g_bWheelEventsInProgress = false;
    g_nLastWheelEventTime = 0;
    g_wheelScaleEvent = KEvent{};
    g_bLastUpdateTimeKnown = false;
    g_nLastUpdateTime = 0;
}
