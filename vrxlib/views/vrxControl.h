#pragma once
// A view that answers touches with actions: it is highlighted while a finger that went down on
// it is over it, may be selected or disabled, and calls the actions added for its events
// (target and action, as a callable). A disabled control takes touches but does nothing with
// them, so that they do not reach what lies below. Main thread only.

#include "vrxView.h"

#include <cstdint>
#include <functional>
#include <vector>

/** The events a control reports (flags). */
enum vrxControlEvent : uint32_t {
    VRX_CONTROL_TOUCH_DOWN = 0x01,
    /** A finger lifted over the control after going down on it: the tap. */
    VRX_CONTROL_TOUCH_UP_INSIDE = 0x02,
    VRX_CONTROL_TOUCH_UP_OUTSIDE = 0x04,
    VRX_CONTROL_TOUCH_CANCEL = 0x08,
    VRX_CONTROL_VALUE_CHANGED = 0x10,
};

class vrxControl : public vrxView {
public:
    using Action = std::function<void(vrxControl &sender)>;

    explicit vrxControl(const vrxRect &frame = {});

    bool isEnabled() const { return _bEnabled; }
    void setEnabled(bool bEnabled);
    bool isHighlighted() const { return _bHighlighted; }
    void setHighlighted(bool bHighlighted);
    bool isSelected() const { return _bSelected; }
    void setSelected(bool bSelected);

    /** Calls lpAction for every event of nEvents, after the actions added before it. */
    void addTarget(uint32_t nEvents, Action lpAction);
    /** Drops every action of the events. */
    void removeTargets(uint32_t nEvents);
    /** Calls the actions of the events now, in the order they were added. */
    void sendActions(uint32_t nEvents);

    void touchesBegan(const vrxTouch &touch) override;
    void touchesMoved(const vrxTouch &touch) override;
    void touchesEnded(const vrxTouch &touch) override;
    void touchesCancelled(const vrxTouch &touch) override;

protected:
    /** After the enabled, highlighted or selected state changed. */
    virtual void stateChanged();

private:
    /** The finger went: the highlight goes and the events are reported. */
    void endTracking(uint32_t nEvents);

    struct Target {
        uint32_t nEvents;
        Action lpAction;
    };

    bool _bEnabled = true;
    bool _bHighlighted = false;
    bool _bSelected = false;
    bool _bTracking = false;
    std::vector<Target> _targets;
};
