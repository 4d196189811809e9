#pragma once
// The screen of the publisher library's views: a root view of 1024 by 768 points laid over the
// game's window (vrxScreenMap), drawn over the game's frame at every flip and offered every touch
// (and the mouse, which the window turns into touches) and every key before the game. A touch
// that lands on a view of the screen is the views'; one that lands on nothing goes on to the
// game, unless a modal view is up, which keeps the game from every touch and key: a key goes to
// the topmost modal view (vrxView::keyPressed), and Esc that it does not take does what the view
// asked for it. The window pays nothing while the screen shows nothing. Main thread only.

#include "vrxTouch.h"

#include <functional>
#include <memory>

class KWindow;
class vrxView;

class vrxScreen {
public:
    /** Seconds of an animated present or dismiss. */
    static constexpr double kModalSeconds = 0.4;

    /** The root (1024 x 768 points, itself never taking a touch). */
    static vrxView &root();
    static std::shared_ptr<vrxView> rootView();

    /** Joins the engine's window: the drawer at the flip and the touch and key filters. Again:
     *  nothing. */
    static void install();
    /** Leaves the window, drops every view, modal and finger, and the engine pictures (tests). */
    static void reset();

    /** Shows a view over everything else and keeps touches from the game until it is dismissed;
     *  animated, it rises from below the screen to its place. The completion runs in a later
     *  run-loop pass, when the view is in place. A view already up is not presented again. */
    static void presentModal(std::shared_ptr<vrxView> lpView, bool bAnimated, std::function<void()> lpCompletion = {});
    /** Takes the topmost modal view away (animated: it sinks below the screen first); the
     *  completion runs in a later run-loop pass, after it left. Nothing up: only the completion. */
    static void dismissModal(bool bAnimated, std::function<void()> lpCompletion = {});
    /** Takes one modal view away at once, wherever it stands among the modal views (an alert
     *  answered while another view was presented over it); false when it is not up. */
    static bool removeModal(const vrxView *lpView);
    /** The topmost modal view; null when none is up. */
    static vrxView *modalView();
    /** What Esc does while this modal view is the topmost one; dropped when it is dismissed. */
    static void setEscapeAction(const std::shared_ptr<vrxView> &lpModal, std::function<void()> lpAction);

    /** A finger's event in screen points (what the window's touch filter calls, after turning
     *  game coordinates into points); true when the views took it. */
    static bool handleTouch(int32_t nFinger, vrxTouchPhase phase, vrxPoint location);
    /** A key of the window (K_EVENT_KEYDOWN's code, what its key filter calls); true when the
     *  views took it: any key while a modal view is up, Return and Esc offered to that view first,
     *  then Esc running the view's action. */
    static bool handleKey(int32_t nKeyCode);
    /** Draws the screen over a window's frame; false when it shows nothing (nothing drawn). */
    static bool draw(KWindow &window);
    /** Whether any view of the screen is shown. */
    static bool isShowingAnything();
};
