// Controls: their states, the touch tracking of a tap and the actions.

#include "vrxControl.h"

// Turns the path of a finger into state flags and callbacks. A touch that goes down while the
// control is enabled sets _bTracking, and the later handlers do nothing without it. The state
// setters store first and then call stateChanged, only on a real change, so an override reads the
// new values.
vrxControl::vrxControl(const vrxRect &frame) : vrxView(frame) {
}

void vrxControl::setEnabled(bool bEnabled) {
    if (bEnabled == _bEnabled)
        return;
    _bEnabled = bEnabled;
    // Disabling during a touch drops the tracking silently: the later lift sends neither an up nor
    // a cancel event. The highlight is cleared directly, so stateChanged runs once, not twice.
    if (!bEnabled) {
        _bTracking = false;
        _bHighlighted = false;
    }
    stateChanged();
}

void vrxControl::setHighlighted(bool bHighlighted) {
    if (bHighlighted == _bHighlighted)
        return;
    _bHighlighted = bHighlighted;
    stateChanged();
}

void vrxControl::setSelected(bool bSelected) {
    if (bSelected == _bSelected)
        return;
    _bSelected = bSelected;
    stateChanged();
}

void vrxControl::addTarget(uint32_t nEvents, Action lpAction) {
    if (nEvents && lpAction)
        _targets.push_back({nEvents, std::move(lpAction)});
}

void vrxControl::removeTargets(uint32_t nEvents) {
    std::erase_if(_targets, [nEvents](Target &t) {
        // A target added for 0x06 and stripped of 0x02 stays for 0x04; it goes once no bit is
        // left.
        t.nEvents &= ~nEvents;
        return t.nEvents == 0;
    });
}

void vrxControl::sendActions(uint32_t nEvents) {
    // An action may remove the control, change its targets or drop the last reference to it.
    std::shared_ptr<vrxView> lpKeep = weak_from_this().lock();
    std::vector<Action> actions;
    for (const Target &t : _targets)
        if (t.nEvents & nEvents)
            actions.push_back(t.lpAction);
    for (Action &lpAction : actions)
        lpAction(*this);
}

void vrxControl::touchesBegan(const vrxTouch &) {
    if (!_bEnabled)
        return;
    _bTracking = true;
    setHighlighted(true);
    sendActions(VRX_CONTROL_TOUCH_DOWN);
}

void vrxControl::touchesMoved(const vrxTouch &touch) {
    if (_bTracking)
        setHighlighted(pointInside(touch.locationIn(*this)));
}

void vrxControl::touchesEnded(const vrxTouch &touch) {
    if (_bTracking)
        endTracking(pointInside(touch.locationIn(*this)) ? VRX_CONTROL_TOUCH_UP_INSIDE : VRX_CONTROL_TOUCH_UP_OUTSIDE);
}

void vrxControl::touchesCancelled(const vrxTouch &) {
    if (_bTracking)
        endTracking(VRX_CONTROL_TOUCH_CANCEL);
}

void vrxControl::endTracking(uint32_t nEvents) {
    // Cleared before the actions run, so they find the touch already over.
    _bTracking = false;
    setHighlighted(false);
    sendActions(nEvents);
}

void vrxControl::stateChanged() {
}
