#pragma once
// Gestures: single-finger drags become swipe events (111), two-finger pinches and the wheel
// become scale events (112), sent to the game's callback before the event that caused them.
// Gesture areas (scrollable, zoomable rectangles with elastic limits) follow them.
// Main thread only; the generator's state is static.

#include "KEvent.h"
#include "KList.h"
#include "KObjectBase.h"

#include <cstdint>

class KWindow;

class KGestureArea : public KObjectListable {
public:
    bool bEnabled = false;
    float fContentWidth = 0, fContentHeight = 0;
    float fX1 = 0, fY1 = 0, fX2 = 0, fY2 = 0;
    float fMinZoom = 1, fHardMinZoom = 1, fMaxZoom = 1, fHardMaxZoom = 1;
    float fScrollX = 0, fScrollY = 0;
    float fZoom = 1;
    bool bDragging = false, bZooming = false;

    /** Records the game window's size (at window creation). */
    static void setup(KWindow *lpWindow);
    /** Examines one event and sends the derived gesture events to the callback and the areas. */
    static void generateGestureEvents(KEvent *lpEvent, KEventCallBack lpCallBack, bool bNoDelta);
    /** Once a frame: ends wheel gestures and eases the areas. */
    static void updateAllAreas(KEventCallBack lpCallBack);
    static void dispatchEventToAllAreas(KEvent *lpEvent);
    /** The swipe threshold in pixels for the recorded window size (15..45). */
    static int32_t getSwipeThreshold();
    /** Back to the start state, without areas (tests, a new window). */
    static void reset();

    void processAreaEvent(KEvent *lpEvent);
    void updateArea(int32_t nElapsed);

    static int32_t g_nWindowWidth;
    static int32_t g_nWindowHeight;
    /** The areas; the list owns nothing: whoever adds an area removes and deletes it. */
    static KList<KGestureArea> g_lAreas;
};
