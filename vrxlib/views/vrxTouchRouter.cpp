// Fingers to views: hit-testing on the way down, the same view until the lift, take-overs.

#include "vrxTouchRouter.h"

#include "vrxView.h"

#include <vector>

bool vrxTouchRouter::route(vrxView &root, int32_t nFinger, vrxTouchPhase phase, vrxPoint location, double fTime,
                           bool bSwallow) {
    if (phase == vrxTouchPhase::BEGAN) {
        // A finger that begins again without having ended: its old touch is over.
        if (_fingers.count(nFinger))
            route(root, nFinger, vrxTouchPhase::CANCELLED, _fingers[nFinger].last.location, fTime, bSwallow);
        vrxTouch touch{phase, location, location, fTime};
        Finger finger;
        finger.start = finger.last = touch;
        vrxView *lpHit = root.hitTest(location);
        std::shared_ptr<vrxView> lpView = lpHit ? lpHit->weak_from_this().lock() : nullptr;
        finger.bTaken = lpView || bSwallow;
        finger.lpView = lpView;
        _fingers[nFinger] = finger;
        if (lpView)
            deliver(*lpView, touch);
        return finger.bTaken;
    }

    auto it = _fingers.find(nFinger);
    if (it == _fingers.end())
        return false;
    const bool bEnd = phase == vrxTouchPhase::ENDED || phase == vrxTouchPhase::CANCELLED;
    Finger &finger = it->second;
    const bool bTaken = finger.bTaken;
    vrxTouch touch{phase, location, finger.last.location, fTime};
    finger.last = touch;
    std::shared_ptr<vrxView> lpView = finger.lpView.lock();
    if (lpView && phase == vrxTouchPhase::MOVED) {
        if (std::shared_ptr<vrxView> lpOver = interceptor(*lpView, finger, touch)) {
            vrxTouch cancel = touch;
            cancel.phase = vrxTouchPhase::CANCELLED;
            finger.lpView = lpOver;
            const vrxTouch start = finger.start;
            deliver(*lpView, cancel);
            lpView = lpOver;
            deliver(*lpView, start);
        }
    }
    if (bEnd)
        _fingers.erase(it); // the finger is gone before its view hears of it: a view may start another
    if (lpView)
        deliver(*lpView, touch);
    return bTaken;
}

std::shared_ptr<vrxView> vrxTouchRouter::interceptor(vrxView &view, const Finger &finger, const vrxTouch &touch) {
    for (vrxView *lp = view.superview(); lp; lp = lp->superview())
        if (lp->interceptsTouch(finger.start, touch))
            return lp->weak_from_this().lock();
    return nullptr;
}

void vrxTouchRouter::deliver(vrxView &view, const vrxTouch &touch) {
    // The view may leave the tree or lose its last holder while it handles the touch.
    std::shared_ptr<vrxView> lpKeep = view.weak_from_this().lock();
    switch (touch.phase) {
    case vrxTouchPhase::BEGAN:
        view.touchesBegan(touch);
        break;
    case vrxTouchPhase::MOVED:
        view.touchesMoved(touch);
        break;
    case vrxTouchPhase::ENDED:
        view.touchesEnded(touch);
        break;
    case vrxTouchPhase::CANCELLED:
        view.touchesCancelled(touch);
        break;
    }
}

void vrxTouchRouter::cancelAll() {
    // The fingers stay followed: the rest of a taken one is swallowed, not handed to the game
    // that never saw it begin.
    std::vector<std::shared_ptr<vrxView>> views;
    std::vector<vrxTouch> touches;
    for (auto &[nFinger, finger] : _fingers) {
        if (std::shared_ptr<vrxView> lpView = finger.lpView.lock()) {
            views.push_back(lpView);
            touches.push_back(finger.last);
            touches.back().phase = vrxTouchPhase::CANCELLED;
        }
        finger.lpView.reset();
    }
    for (size_t i = 0; i < views.size(); i++)
        deliver(*views[i], touches[i]);
}

void vrxTouchRouter::clear() {
    cancelAll();
    _fingers.clear();
}
