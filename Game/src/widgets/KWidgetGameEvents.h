#pragma once
// What the widget tree's event callback hands to the game before routing: focus changes, the
// music player's changes, game-service results and the device's touches and accelerometer.
// The game object installs its handler in KWidget::_lpGameEvents; without one these events only
// take the general routing (touches are still answered true).

#include <cstdint>

struct KEvent;

class KWidgetGameEvents {
public:
    virtual ~KWidgetGameEvents() = default;
    /** Events 13 (true: became active) and 14 (false: will resign active). */
    virtual void handleFocus(bool bActive) = 0;
    /** Event 104: the player's own music changed. */
    virtual void musicPlayerChanged() = 0;
    /** Event 108: 1 signed in, 2 sign-in failed, 3 achievements and 4 descriptions downloaded,
     *  with the count of the download. Delivered on the main thread by the run loop. */
    virtual void gameServiceResult(int32_t nKind, int32_t nCount) = 0;
    /** Events 100 and 101, for the level once it exists. */
    virtual void handleDeviceEvent(KEvent *lpEvent) = 0;
};
