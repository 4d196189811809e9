#pragma once
// The one record through which every input and system notice reaches the game's event
// callback. Makers zero-fill it before each use.

#include "KOrientation.h"

#include <cstdint>

enum KEventType : int32_t {
    /** Made only by the widget tree, which never routes it: the keyboard focus offered to a
     *  widget (nMouseX K_FOCUS_OFFERED) or taken from it (nMouseX K_FOCUS_LOST). */
    K_EVENT_WIDGET_FOCUS = 0,
    K_EVENT_MOUSEMOVE = 1,
    K_EVENT_MOUSEUP = 2,
    K_EVENT_MOUSEDOWN = 3,
    K_EVENT_CHAR = 5,
    K_EVENT_KEYDOWN = 6,
    /** A key released; no maker on this platform. The widget tree routes it with the other keys. */
    K_EVENT_KEYUP = 7,
    K_EVENT_DBLCLICK = 8,
    K_EVENT_WHEEL = 11,
    K_EVENT_ACTIVATED = 13,
    K_EVENT_DEACTIVATED = 14,
    K_EVENT_TOUCH = 100,
    K_EVENT_ACCELEROMETER = 101,
    K_EVENT_LOW_MEMORY = 102,
    /** The device turned; the desktop has no such notice, so its shell makes none. */
    K_EVENT_ORIENTATION = 103,
    K_EVENT_MUSIC_PLAYER = 104,
    K_EVENT_TEXT_FIELD = 105,
    K_EVENT_DOUBLE_TAP = 106,
    K_EVENT_GAME_CENTER = 108,
    /** A mail handed to the desktop's mail program was closed: nMailResult a KMailResult. */
    K_EVENT_MAIL = 109,
    /** A web page handed to the desktop's browser: nWebViewResult 1 when the browser took it, 0
     *  when it could not be opened. */
    K_EVENT_WEB_VIEW = 110,
    K_EVENT_SWIPE = 111,
    K_EVENT_SCALE = 112,
    /** The desktop's mouse moved with no button held: its place in nTouchPosX, nTouchPosY, in
     *  device pixels as a touch's. The window keeps it as the pointer's last position (KInput);
     *  it is no touch, and the game's callback does not see it. */
    K_EVENT_POINTER_HOVER = 113,
};

/** Key codes of K_EVENT_KEYDOWN (nKeyCode) that the desktop shell makes: Return (and the
 *  keypad's Enter), which answers the library's alerts, and Esc, the desktop's "back"; the shell
 *  keeps F11 and Alt+Enter (full screen) for itself. */
enum KKeyCode : int32_t {
    K_KEY_RETURN = 13,
    K_KEY_ESCAPE = 27,
};

/** nMouseButton of a touch made by the desktop's mouse: the button held; 0 for a finger. */
enum KMouseButton : int32_t {
    K_MOUSE_LEFT = 1,
    K_MOUSE_RIGHT = 2,
};

/** Results of a mail (nMailResult of K_EVENT_MAIL). */
enum KMailResult : int32_t {
    /** The mail program could not take the mail (none could be started, or it gave up). */
    K_MAIL_FAILED = -1,
    /** Not known to be sent: the mail program took it and the user sends it there or not. */
    K_MAIL_NOT_SENT = 0,
    K_MAIL_SENT = 1,
};

/** Touch phases of nTouchPhase. */
enum KTouchPhase : int32_t {
    K_TOUCH_BEGAN = 0,
    K_TOUCH_MOVED = 1,
    K_TOUCH_ENDED = 2,
    K_TOUCH_CANCELLED = 3,
};

/** nMouseX of a K_EVENT_WIDGET_FOCUS event. */
enum KWidgetFocus : int32_t {
    K_FOCUS_LOST = 0,
    K_FOCUS_OFFERED = 1,
};

/** Results of the game service (nGameCenterKind of K_EVENT_GAME_CENTER). */
enum KGameCenterKind : int32_t {
    K_GAMECENTER_SIGNED_IN = 1,
    K_GAMECENTER_SIGN_IN_FAILED = 2,
    /** nGameCenterCount: the achievements downloaded (0 when the download failed). */
    K_GAMECENTER_ACHIEVEMENTS = 3,
    /** nGameCenterCount: the achievement descriptions downloaded (0 when it failed). */
    K_GAMECENTER_DESCRIPTIONS = 4,
};

/** Phases of the gesture events (nGesturePhase of K_EVENT_SWIPE and K_EVENT_SCALE). */
enum KGesturePhase : int32_t {
    K_GESTURE_BEGAN = 0,
    K_GESTURE_CHANGED = 1,
    K_GESTURE_ENDED = 2,
};

struct KEvent {
    int32_t nType;
    int32_t nMouseX, nMouseY;
    int32_t nMouseButton;
    int16_t nWheelDelta;
    uint8_t cChar;
    int32_t nKeyCode;
    int32_t nTouchPhase;
    int32_t nTouchCount;
    int32_t nTouchIndex;
    int32_t nTouchChanged;
    int32_t nTouchPosX, nTouchPosY;
    int32_t nTouchPrevPosX, nTouchPrevPosY;
    float fAccelX, fAccelY, fAccelZ;
    int32_t nOrientation; // KOrientation
    int32_t nTextFieldState;
    int32_t nGameCenterKind;
    int32_t nGameCenterCount;
    int32_t nMailResult;
    int32_t nWebViewResult;
    int32_t nGesturePhase;
    int32_t nSwipeStartX, nSwipeStartY;
    int32_t nSwipeDeltaX, nSwipeDeltaY;
    float fScale;
    int32_t nScaleCenterX, nScaleCenterY;
};

/** The game's event callback; for touches, true lets the window emulate the pointer. */
typedef bool (*KEventCallBack)(KEvent *lpEvent);

/** A zero-filled event of one type. */
inline KEvent makeKEvent(int32_t nType) {
    KEvent event{};
    event.nType = nType;
    return event;
}
