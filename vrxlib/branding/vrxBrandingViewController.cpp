// The branding splash's controller.

#include "vrxBrandingViewController.h"

#include "vrxBranding.h"
#include "vrxNotice.h"
#include "vrxScreenMap.h"

// Builds the splash view on demand and answers for it. Both branches here set a view, so view()
// loads once and does not return null; calling this directly again would make and start a second
// splash.
void vrxBrandingViewController::loadView() {
    _lpBrandingView = vrxBranding::create();
    if (_lpBrandingView) {
        _lpView = _lpBrandingView;
        _lpBrandingView->start();
        return;
    }
    _lpView = std::make_shared<vrxView>(vrxRect::make(0, 0, vrxScreenMap::kWidth, vrxScreenMap::kHeight));
    vrxNotice::postSoon(vrxBranding::kCompletedNotification);
}

const std::shared_ptr<vrxView> &vrxBrandingViewController::view() {
    if (!_lpView)
        loadView();
    return _lpView;
}

bool vrxBrandingViewController::shouldAutorotateToInterfaceOrientation(int32_t nOrientation) const {
    return _lpBrandingView && _lpBrandingView->shouldAutorotateToInterfaceOrientation(nOrientation);
}
