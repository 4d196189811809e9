#pragma once
// Which view each finger belongs to. A finger that goes down on a view of the tree (its
// hit-test) is that view's until it lifts, wherever it moves; one that lands on nothing is the
// game's, and so are all its later moves, unless bSwallow says the tree takes every touch (a
// modal view is up). A view above the finger's view may take the finger over while it moves
// (vrxView::interceptsTouch): the first view gets touchesCancelled and the new one the touch
// from where it began. Views get their touches in screen points. Main thread only.

#include "vrxTouch.h"

#include <cstdint>
#include <map>
#include <memory>

class vrxView;

class vrxTouchRouter {
public:
    /** Routes one finger's event; true when the tree took it (the game must not see it). A
     *  finger the router never saw begin is the game's. */
    bool route(vrxView &root, int32_t nFinger, vrxTouchPhase phase, vrxPoint location, double fTime, bool bSwallow);
    /** Cancels every finger's view (a modal view comes); the rest of those fingers is swallowed. */
    void cancelAll();
    /** Cancels and forgets every finger. */
    void clear();
    /** How many fingers are being followed (for tests). */
    size_t activeCount() const { return _fingers.size(); }

private:
    struct Finger {
        bool bTaken = false;
        std::weak_ptr<vrxView> lpView;
        vrxTouch start;
        vrxTouch last;
    };

    void deliver(vrxView &view, const vrxTouch &touch);
    /** The view above the finger's that takes it over, or null. */
    std::shared_ptr<vrxView> interceptor(vrxView &view, const Finger &finger, const vrxTouch &touch);

    std::map<int32_t, Finger> _fingers;
};
