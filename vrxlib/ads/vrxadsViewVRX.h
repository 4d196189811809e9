#pragma once
// The banner of a picture ad: the ad's "portrait" or "landscape" picture, by the banner's
// orientation, at its own size in the middle of the banner. Only a touch lifted on the picture
// follows the ad's link. A picture missing from the package leaves the banner empty. Main
// thread only.

#include "vrxadsView.h"

#include <memory>

class vrxImageView;

class vrxadsViewVRX : public vrxadsView {
public:
    vrxadsViewVRX(std::shared_ptr<vrxad> lpAd, int32_t nOrigin, int32_t nOrientation);

    const vrxImageView &imageview() const { return *_lpImageView; }
    void touchesEnded(const vrxTouch &touch) override;

private:
    std::shared_ptr<vrxImageView> _lpImageView;
};
