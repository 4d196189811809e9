#pragma once
// The animations' records, shared by the views and the animation engine (internal to the view
// kit): one running change of one property of one view, and the block it came from.

#include "vrxAnimation.h"
#include "vrxView.h"

#include <array>
#include <functional>
#include <memory>

/** One animate() block: its completion waits for its changes. */
struct vrxAnimationGroup {
    std::function<void(bool)> lpCompletion;
    int32_t nRunning = 0;
    bool bFinished = true;
    bool bOpen = true;
};

struct vrxPropertyAnimation {
    std::shared_ptr<vrxAnimationGroup> lpGroup;
    vrxViewProperty property = vrxViewProperty::ALPHA;
    std::array<float, 6> from{}, to{};
    double fStart = 0, fDuration = 0;
    vrxAnimationCurve curve = vrxAnimationCurve::LINEAR;
};

using vrxPropertyValue = std::array<float, 6>;

/** A property's value in a view state, and back. */
vrxPropertyValue vrxGetProperty(const vrxViewState &state, vrxViewProperty property);
void vrxSetProperty(vrxViewState &state, vrxViewProperty property, const vrxPropertyValue &value);

struct vrxAnimator {
    /** The block being recorded (innermost), or null outside animate(). */
    static vrxAnimationGroup *currentGroup();
    /** Starts a change of a view's property from its presentation to its model under the
     *  current block; the block's duration, delay and curve apply. False when the block sets
     *  values at once (no duration and no delay). */
    static bool startChange(vrxView &view, vrxViewProperty property, const vrxPropertyValue &from,
                            const vrxPropertyValue &to);
    /** A change ended early (replaced or cancelled): its block will not report finished. */
    static void endEarly(const std::shared_ptr<vrxPropertyAnimation> &lpAnimation);
    /** Moves one view's running changes to a time; false when none is left. */
    static bool advance(vrxView &view, double fNow);
    /** Drops a view's running changes without ending their blocks (reset). */
    static void drop(vrxView &view);
};
