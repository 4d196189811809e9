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

vrxImageView::vrxImageView(std::shared_ptr<vrxImage> lpImage) : vrxImageView(frameOf(lpImage), std::move(lpImage)) {
}

vrxImageView::vrxImageView(const vrxRect &frame, std::shared_ptr<vrxImage> lpImage)
    : vrxView(frame), _lpImage(std::move(lpImage)) {
    setUserInteractionEnabled(false);
}

void vrxImageView::sizeToFit() {
    if (!_lpImage)
        return;
    vrxRect b = bounds();
    b.size = frameOf(_lpImage).size;
    setBounds(b);
}

void vrxImageView::drawContent(vrxCanvas &canvas, const vrxRect &bounds) {
    if (_lpImage)
        canvas.drawImage(_lpImage, bounds);
}
