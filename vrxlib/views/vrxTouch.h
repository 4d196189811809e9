#pragma once
// One finger (or the mouse's button) as the view kit delivers it to a view: where it is and where
// it was, in the screen's points; and the keys the kit passes to its views.

#include "vrxGeometry.h"

class vrxView;

enum class vrxTouchPhase : int32_t { BEGAN, MOVED, ENDED, CANCELLED };

/** The keys a view of the kit may answer: the desktop's Return (or the keypad's Enter) and Escape. */
enum class vrxKey : int32_t { RETURN, ESCAPE };

struct vrxTouch {
    vrxTouchPhase phase = vrxTouchPhase::BEGAN;
    /** Screen points (the root view's coordinates). */
    vrxPoint location;
    vrxPoint previousLocation;
    /** Seconds on the run loop's clock. */
    double fTimestamp = 0;

    /** The location in a view's own (bounds) coordinates. */
    vrxPoint locationIn(const vrxView &view) const;
    vrxPoint previousLocationIn(const vrxView &view) const;
};
