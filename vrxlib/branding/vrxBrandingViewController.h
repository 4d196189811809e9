#pragma once
// The controller that shows the branding splash: its view is the splash, started as soon as it
// is made. Where no splash can be made (no zip, list or picture) its view is an empty one of the
// screen's size and the completion notice still comes, in a later run-loop pass, so that whoever
// waits for it goes on. Main thread only.

#include <cstdint>
#include <memory>

class vrxBranding;
class vrxView;

class vrxBrandingViewController {
public:
    /** Makes the splash, makes it the view and starts it. */
    void loadView();
    /** The view, loaded at the first call. */
    const std::shared_ptr<vrxView> &view();
    /** The splash's answer; with none, no orientation. */
    bool shouldAutorotateToInterfaceOrientation(int32_t nOrientation) const;

    const std::shared_ptr<vrxBranding> &brandingview() const { return _lpBrandingView; }

private:
    std::shared_ptr<vrxView> _lpView;
    std::shared_ptr<vrxBranding> _lpBrandingView;
};
