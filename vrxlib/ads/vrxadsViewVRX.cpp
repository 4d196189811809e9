// The picture banner.

#include "vrxadsViewVRX.h"

#include "vrxImageView.h"
#include "vrxad.h"

// Loads the ad's picture for the banner's orientation and centres it in the banner. A lifted touch
// must pass two tests, inside the picture here and inside the banner in the base class, before the
// link is followed.
vrxadsViewVRX::vrxadsViewVRX(std::shared_ptr<vrxad> lpAd, int32_t nOrigin, int32_t nOrientation)
    : vrxadsView(std::move(lpAd), nOrigin, nOrientation) {
    _lpImageView = std::make_shared<vrxImageView>(ad() ? ad()->loadImage(vrxad::pictureKey(orientation())) : nullptr);
    _lpImageView->setCenter({bounds().midX(), bounds().midY()});
    addSubview(_lpImageView);
    setUserInteractionEnabled(true);
}

void vrxadsViewVRX::touchesEnded(const vrxTouch &touch) {
    if (_lpImageView->pointInside(touch.locationIn(*_lpImageView)))
        vrxadsView::touchesEnded(touch);
}
