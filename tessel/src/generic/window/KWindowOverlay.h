#pragma once
// What a library shown over the game's window plugs into the window, without the engine linking
// that library: a drawer that the window runs at each flip, after the game's frame and its fade
// and before the frame is presented, a touch filter that sees every touch, in game coordinates,
// before the game does, a key filter that sees every key before the game does, and a question
// whether it shows a modal view now (one that keeps the game from its input). All are null by
// default. Main thread only.

#include "KEvent.h"

class KWindow;

class KWindowOverlay {
public:
    /** Draws over the finished frame with the window's default world view, which the drawer sets
     *  itself when it has something to draw. Returns true when it drew: the window then puts the
     *  game's own world view back, so that the next frame starts where the game left it. */
    using Drawer = bool (*)(KWindow *lpWindow);
    /** Returns true when the touch is taken: it then reaches neither the game's callback, nor its
     *  input state, nor the gesture areas. */
    using TouchFilter = bool (*)(KWindow *lpWindow, const KEvent &touch);
    /** Returns true when the key (K_EVENT_KEYDOWN) is taken: the game's callback does not see it. */
    using KeyFilter = bool (*)(KWindow *lpWindow, const KEvent &key);
    /** Returns true while a modal view is shown over the game. */
    using ModalCheck = bool (*)();

    static void setDrawer(Drawer lpDrawer);
    static Drawer getDrawer();
    static void setTouchFilter(TouchFilter lpFilter);
    static TouchFilter getTouchFilter();
    static void setKeyFilter(KeyFilter lpFilter);
    static KeyFilter getKeyFilter();
    static void setModalCheck(ModalCheck lpCheck);
    /** Whether a modal view is shown over the game: false without a check. */
    static bool isShowingModal();
};
