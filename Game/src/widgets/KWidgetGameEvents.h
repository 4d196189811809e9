#pragma once
// What the widget tree's event callback hands to the game before routing: focus changes, the
// music player's changes, game-service results, the outcome of a mail or a web page handed to
// the desktop, the device's touches and accelerometer, and the desktop's Esc key.
// The game object installs its handler in KWidget::_lpGameEvents; without one these events only
// take the general routing (touches are still answered true).

#include <cstdint>

struct KEvent;

class KWidgetGameEvents {
public:
    virtual ~KWidgetGameEvents() = default;
    /** K_EVENT_ACTIVATED (true) and K_EVENT_DEACTIVATED (false: will resign active). */
    virtual void handleFocus(bool bActive) = 0;
    /** K_EVENT_MUSIC_PLAYER: the player's own music changed. */
    virtual void musicPlayerChanged() = 0;
    /** K_EVENT_GAME_CENTER: nKind a KGameCenterKind, with the count of a download. Delivered on
     *  the main thread by the run loop. */
    virtual void gameServiceResult(int32_t nKind, int32_t nCount) = 0;
    /** K_EVENT_MAIL: a mail handed to the desktop's mail program was closed (a KMailResult). */
    virtual void mailClosed(int32_t) {}
    /** K_EVENT_WEB_VIEW: whether the desktop's browser took a page the game handed it. */
    virtual void webPageClosed(bool) {}
    /** K_EVENT_TOUCH and K_EVENT_ACCELEROMETER, for the level once it exists. */
    virtual void handleDeviceEvent(KEvent *lpEvent) = 0;
    /** K_EVENT_KEYDOWN with K_KEY_ESCAPE: the player asks to go back (the key is then routed
     *  as any key is). */
    virtual void handleEscape() {}
};
