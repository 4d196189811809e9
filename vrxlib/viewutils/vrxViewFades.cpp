// A view fading in, and a view fading out and leaving its superview.

#include "vrxViewUtils.h"

#include "vrxAnimation.h"
#include "vrxView.h"

void vrxViewUtils::fadeIn(vrxView &view) {
    if (view.isHidden()) {
        view.setAlpha(0);
        view.setHidden(false);
    }
    vrxAnimation::animate(kFadeSeconds, [&view] { view.setAlpha(1); });
}

void vrxViewUtils::fadeOutAndKill(vrxView &view) {
    std::weak_ptr<vrxView> lpWeak = view.weak_from_this();
    vrxAnimation::animate(kFadeSeconds, [&view] { view.setAlpha(0); },
                          [lpWeak](bool) {
                              if (auto lpView = lpWeak.lock())
                                  lpView->removeFromSuperview();
                          });
}
