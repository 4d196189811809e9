#pragma once
// The view kit's animations. Inside the changes of animate(), setting a view's alpha, centre,
// frame, bounds size or transform moves its presentation from where it is drawn now to the new
// value over the duration, after the delay, along the curve; the model takes the new value at
// once. The completion runs once, when every change of the block has ended: finished when they
// all ran to their end, not finished when any was replaced by a later change of the same
// property (animated or not) or cancelled (vrxView::cancelAnimations). Animations advance on the
// run loop's clock (KRunLoop::now, which tests replace) in a pass hook that exists only while
// anything runs; completions always run in a run-loop pass, never inside animate() or a setter.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

class vrxView;

enum class vrxAnimationCurve : int32_t { EASE_IN_OUT = 0, EASE_IN, EASE_OUT, LINEAR };

struct vrxAnimationOptions {
    double fDelay = 0;
    vrxAnimationCurve curve = vrxAnimationCurve::EASE_IN_OUT;
};

class vrxAnimation {
public:
    /** Runs lpChanges at once, animating the view properties it sets. A block inside the
     *  changes is a block of its own (its own duration and completion). A duration of 0 with no
     *  delay sets the values at once; its completion still comes in a later pass. */
    static void animate(double fDuration, const std::function<void()> &lpChanges,
                        std::function<void(bool bFinished)> lpCompletion = nullptr,
                        const vrxAnimationOptions &options = {});
    /** The eased progress (0 to 1) of a curve at a time t (0 to 1). */
    static float curveValue(vrxAnimationCurve curve, float t);
    /** Calls the view's stepMotion at every tick until it answers false. */
    static void startMotion(std::shared_ptr<vrxView> lpView);
    /** Whether animations, motions or completions are waiting. */
    static bool isBusy();
    /** Advances everything to KRunLoop::now() and runs the completions that are due: the pass
     *  hook's work. A nested call (a completion pumping the run loop) does nothing. */
    static void tick();
    /** Drops everything without running a completion, and the pass hook (tests). */
    static void reset();
};
