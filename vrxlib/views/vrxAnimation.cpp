// The animation engine: blocks being recorded, the running changes of the views, the views'
// own motions and the completions due, all advanced by one run-loop pass hook that exists while
// anything is waiting.

#include "vrxAnimation.h"

#include "vrxAnimator.h"

#include "KRunLoop.h"

#include <algorithm>
#include <vector>

namespace {

// An animate() call whose changes are being recorded. The group is shared because the changes it
// starts hold on to it after the block itself is gone.
struct vrxBlock {
    double fDuration = 0;
    vrxAnimationOptions options;
    std::shared_ptr<vrxAnimationGroup> lpGroup;
};

// All the engine's shared state. The blocks form a stack, innermost last. The lists own their
// views and groups, so a view stays alive while it animates or moves even if its owner lets it go.
struct vrxAnimationState {
    std::vector<vrxBlock> blocks;
    std::vector<std::shared_ptr<vrxView>> animating;
    std::vector<std::shared_ptr<vrxView>> moving;
    std::vector<std::shared_ptr<vrxAnimationGroup>> due;
    // 0 means that no hook is installed.
    int32_t nHookId = 0;
    bool bTicking = false;
};

vrxAnimationState &state() {
    static vrxAnimationState g_state;
    return g_state;
}

void ensureHook() {
    vrxAnimationState &s = state();
    // One hook serves everything that waits, so adding work again while it is installed changes
    // nothing.
    if (s.nHookId == 0)
        s.nHookId = KRunLoop::addPassHook([] { vrxAnimation::tick(); });
}

/** One change of a group is over. */
void changeEnded(const std::shared_ptr<vrxAnimationGroup> &lpGroup, bool bFinished) {
    // One change cut short marks the whole group, and no later change sets the flag back.
    if (!bFinished)
        lpGroup->bFinished = false;
    // While the block is still recording, the count may touch 0 and rise again with the next
    // change, so an open group is not queued here. animate() queues it on closing if nothing is
    // running. After that the last change to end queues it, once.
    if (--lpGroup->nRunning == 0 && !lpGroup->bOpen) {
        state().due.push_back(lpGroup);
        ensureHook();
    }
}

float bezier(float a, float b, float s) {
    // A cubic from 0 to 1 with inner control values a and b.
    const float r = 1 - s;
    // The end points are fixed: s = 0 gives 0 and s = 1 gives 1. With a = 0, b = 1 and s = 0.5 it
    // gives 0.375 + 0.125 = 0.5.
    return 3 * r * r * s * a + 3 * r * s * s * b + s * s * s;
}

} // namespace

bool vrxAnimator::advance(vrxView &view, double fNow) {
    bool bAny = false;
    for (auto &lpSlot : view._animations) {
        if (!lpSlot)
            continue;
        // This copy keeps the record alive after its slot is emptied below, as its group is still
        // needed then.
        std::shared_ptr<vrxPropertyAnimation> lpAnim = lpSlot;
        const double fElapsed = fNow - lpAnim->fStart;
        if (fElapsed >= lpAnim->fDuration) {
            // The target is stored as it is, not interpolated, so no rounding is left in the final
            // value.
            vrxSetProperty(view._presented, lpAnim->property, lpAnim->to);
            lpSlot.reset();
            // This only queues the completion, so no caller's code runs while the slots are being
            // walked.
            changeEnded(lpAnim->lpGroup, true);
            continue;
        }
        bAny = true;
        // During the delay the elapsed time is negative and the view holds its starting value. A
        // duration of 0 never reaches the division: once its start has come, the branch above has
        // ended it.
        const float t = fElapsed <= 0 ? 0.0f : static_cast<float>(fElapsed / lpAnim->fDuration);
        const float k = vrxAnimation::curveValue(lpAnim->curve, t);
        vrxPropertyValue value{};
        // All six numbers are blended whatever the property. Those it does not use are 0 at both
        // ends when they come from vrxGetProperty, and stay 0.
        for (size_t i = 0; i < value.size(); i++)
            value[i] = lpAnim->from[i] + (lpAnim->to[i] - lpAnim->from[i]) * k;
        vrxSetProperty(view._presented, lpAnim->property, value);
    }
    return bAny;
}

// The groups' counts are left as they are, so completions that waited for these changes will not
// run.
void vrxAnimator::drop(vrxView &view) {
    for (auto &lpSlot : view._animations)
        lpSlot.reset();
}

// The order of the numbers here must match vrxSetProperty, which reads them back by index. Places
// a property does not fill are 0.
vrxPropertyValue vrxGetProperty(const vrxViewState &s, vrxViewProperty property) {
    switch (property) {
    case vrxViewProperty::ALPHA:
        return {s.fAlpha};
    case vrxViewProperty::CENTER:
        return {s.center.x, s.center.y};
    case vrxViewProperty::SIZE:
        return {s.size.width, s.size.height};
    case vrxViewProperty::TRANSFORM:
        return {s.transform.a, s.transform.b, s.transform.c, s.transform.d, s.transform.tx, s.transform.ty};
    default:
        return {};
    }
}

void vrxSetProperty(vrxViewState &s, vrxViewProperty property, const vrxPropertyValue &v) {
    switch (property) {
    case vrxViewProperty::ALPHA:
        s.fAlpha = v[0];
        break;
    case vrxViewProperty::CENTER:
        s.center = {v[0], v[1]};
        break;
    case vrxViewProperty::SIZE:
        s.size = {v[0], v[1]};
        break;
    case vrxViewProperty::TRANSFORM:
        s.transform = {v[0], v[1], v[2], v[3], v[4], v[5]};
        break;
    default:
        break;
    }
}

vrxAnimationGroup *vrxAnimator::currentGroup() {
    auto &blocks = state().blocks;
    return blocks.empty() ? nullptr : blocks.back().lpGroup.get();
}

bool vrxAnimator::startChange(vrxView &view, vrxViewProperty property, const vrxPropertyValue &from,
                              const vrxPropertyValue &to) {
    vrxAnimationState &s = state();
    if (s.blocks.empty())
        return false;
    const vrxBlock &block = s.blocks.back();
    std::shared_ptr<vrxView> lpView = view.weak_from_this().lock();
    // The engine must share ownership of a view to animate it, so one that no shared_ptr holds, as
    // during its constructor, is refused. A duration of 0 with a delay still makes a record, which
    // jumps to its target when the delay is over.
    if (!lpView || (block.fDuration <= 0 && block.options.fDelay <= 0))
        return false;
    auto lpAnim = std::make_shared<vrxPropertyAnimation>();
    lpAnim->lpGroup = block.lpGroup;
    lpAnim->property = property;
    lpAnim->from = from;
    lpAnim->to = to;
    lpAnim->fStart = KRunLoop::now() + std::max(0.0, block.options.fDelay);
    lpAnim->fDuration = std::max(0.0, block.fDuration);
    lpAnim->curve = block.options.curve;
    // Each count added here must be matched by one changeEnded, or the group's completion never
    // comes.
    block.lpGroup->nRunning++;
    // Filling the slot does not end a change that was in it. That change's group hears of it only
    // through endEarly, which has to be called for the old record.
    view._animations[static_cast<size_t>(property)] = std::move(lpAnim);
    // A view with several running properties is listed once, so a tick advances it once.
    if (std::find(s.animating.begin(), s.animating.end(), lpView) == s.animating.end())
        s.animating.push_back(std::move(lpView));
    ensureHook();
    return true;
}

// The view's slot is not touched here; the caller empties or refills it.
void vrxAnimator::endEarly(const std::shared_ptr<vrxPropertyAnimation> &lpAnimation) {
    changeEnded(lpAnimation->lpGroup, false);
}

void vrxAnimation::animate(double fDuration, const std::function<void()> &lpChanges,
                           std::function<void(bool)> lpCompletion, const vrxAnimationOptions &options) {
    vrxAnimationState &s = state();
    auto lpGroup = std::make_shared<vrxAnimationGroup>();
    lpGroup->lpCompletion = std::move(lpCompletion);
    s.blocks.push_back({fDuration, options, lpGroup});
    if (lpChanges)
        lpChanges();
    // The block leaves the stack before its group is closed, so setters called from now on belong
    // to the enclosing block, if there is one.
    s.blocks.pop_back();
    lpGroup->bOpen = false;
    // A block that moved nothing (or set its values at once) completes in the next pass.
    if (lpGroup->nRunning == 0) {
        s.due.push_back(lpGroup);
        ensureHook();
    }
}

float vrxAnimation::curveValue(vrxAnimationCurve curve, float t) {
    // The ends exactly: a view at rest is drawn where its model is.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    float x1 = 0, x2 = 1;
    switch (curve) {
    case vrxAnimationCurve::EASE_IN_OUT:
        x1 = 0.42f;
        x2 = 0.58f;
        break;
    case vrxAnimationCurve::EASE_IN:
        x1 = 0.42f;
        x2 = 1.0f;
        break;
    case vrxAnimationCurve::EASE_OUT:
        x1 = 0.0f;
        x2 = 0.58f;
        break;
    case vrxAnimationCurve::LINEAR:
        return t;
    }
    // The curve's time at t (its x grows with its parameter), then its value there; the value
    // control points are 0 and 1 for all three curves.
    float lo = 0, hi = 1;
    // Each pass halves the interval, and 24 of them leave about 0.00000006, near the resolution of
    // a float at 1. For EASE_IN_OUT at t = 0.5 the search settles at s = 0.5, where the value is
    // 0.5 too.
    for (int32_t i = 0; i < 24; i++) {
        const float mid = (lo + hi) / 2;
        if (bezier(x1, x2, mid) < t)
            lo = mid;
        else
            hi = mid;
    }
    const float s = (lo + hi) / 2;
    return bezier(0, 1, s);
}

void vrxAnimation::startMotion(std::shared_ptr<vrxView> lpView) {
    vrxAnimationState &s = state();
    // A view that is already moving is not added again, as it would then step twice in each tick.
    if (!lpView || std::find(s.moving.begin(), s.moving.end(), lpView) != s.moving.end())
        return;
    s.moving.push_back(std::move(lpView));
    ensureHook();
}

bool vrxAnimation::isBusy() {
    const vrxAnimationState &s = state();
    return !s.animating.empty() || !s.moving.empty() || !s.due.empty();
}

void vrxAnimation::tick() {
    vrxAnimationState &s = state();
    if (s.bTicking)
        return;
    s.bTicking = true;
    // One reading of the clock serves the whole tick, so changes that started together stay in
    // step.
    const double fNow = KRunLoop::now();

    // The walk uses a copy because finished views are erased from the list itself, which would
    // invalidate its iterators.
    std::vector<std::shared_ptr<vrxView>> views = s.animating;
    for (auto &lpView : views)
        if (!vrxAnimator::advance(*lpView, fNow)) {
            auto it = std::find(s.animating.begin(), s.animating.end(), lpView);
            if (it != s.animating.end())
                s.animating.erase(it);
        }

    std::vector<std::shared_ptr<vrxView>> moving = s.moving;
    // A step that starts another view's motion adds it to the live list, so that view first steps
    // in the next tick. A view that calls startMotion for itself and then answers false is still
    // removed, since it was already listed.
    for (auto &lpView : moving)
        if (!lpView->stepMotion(fNow)) {
            auto it = std::find(s.moving.begin(), s.moving.end(), lpView);
            if (it != s.moving.end())
                s.moving.erase(it);
        }

    // Completions may start animations: those complete in a later tick.
    std::vector<std::shared_ptr<vrxAnimationGroup>> due;
    // Swapping empties the shared list first, so groups queued by a completion wait for the next
    // tick.
    due.swap(s.due);
    for (auto &lpGroup : due)
        if (lpGroup->lpCompletion)
            lpGroup->lpCompletion(lpGroup->bFinished);

    // Tested after the completions, which may have started new work that needs the hook, or called
    // reset(), which has already removed it.
    if (!isBusy() && s.nHookId != 0) {
        KRunLoop::removePassHook(s.nHookId);
        s.nHookId = 0;
    }
    s.bTicking = false;
}

void vrxAnimation::reset() {
    vrxAnimationState &s = state();
    // The records live in the views' slots, so they must be dropped before the list that leads to
    // the views is cleared.
    for (auto &lpView : s.animating)
        vrxAnimator::drop(*lpView);
    s.blocks.clear();
    s.animating.clear();
    s.moving.clear();
    s.due.clear();
    if (s.nHookId != 0)
        KRunLoop::removePassHook(s.nHookId);
    s.nHookId = 0;
    s.bTicking = false;
}
