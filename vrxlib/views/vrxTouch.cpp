// A touch's place in a view's coordinates.

#include "vrxTouch.h"

#include "vrxView.h"

vrxPoint vrxTouch::locationIn(const vrxView &view) const {
    return view.convertPointFromView(location, nullptr);
}

vrxPoint vrxTouch::previousLocationIn(const vrxView &view) const {
    return view.convertPointFromView(previousLocation, nullptr);
}
