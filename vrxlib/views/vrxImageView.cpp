// Image views.

#include "vrxImageView.h"

#include "vrxCanvas.h"
#include "vrxImage.h"

namespace {

vrxRect frameOf(const std::shared_ptr<vrxImage> &lpImage) {
    if (!lpImage)
        return {};
    return vrxRect::make(0, 0, static_cast<float>(lpImage->width()), static_cast<float>(lpImage->height()));
}

} // namespace

// The picture is copied, not moved: the frame is read from it while the arguments are made, in
// no set order.
vrxImageView::vrxImageView(std::shared_ptr<vrxImage> lpImage) : vrxImageView(frameOf(lpImage), lpImage) {}

vrxImageView::vrxImageView(const vrxRect &frame, std::shared_ptr<vrxImage> lpImage)
    : vrxView(frame), _lpImage(std::move(lpImage)) {
    setUserInteractionEnabled(false);
}

vrxSize vrxImageView::imageSize() const {
    if (!_lpImage)
        return {};
    return {static_cast<float>(_lpImage->width()) / _fImageScale, static_cast<float>(_lpImage->height()) / _fImageScale};
}

void vrxImageView::sizeToFit() {
    if (!_lpImage)
        return;
    vrxRect b = bounds();
    b.size = imageSize();
    setBounds(b);
}

void vrxImageView::drawContent(vrxCanvas &canvas, const vrxRect &bounds) {
    if (!_lpImage)
        return;
    if (_contentMode == vrxContentMode::TOP_LEFT)
        canvas.drawImage(_lpImage, {bounds.origin, imageSize()});
    else
        canvas.drawImage(_lpImage, bounds);
}
