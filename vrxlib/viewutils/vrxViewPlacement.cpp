// Placing a view by an anchor point and rounding a view tree down to whole points.

#include "vrxViewUtils.h"

#include "vrxView.h"

#include <cmath>

namespace {

vrxRect floorRect(const vrxRect &rect) {
    return vrxRect::make(std::floor(rect.origin.x), std::floor(rect.origin.y), std::floor(rect.size.width),
                         std::floor(rect.size.height));
}

} // namespace

void vrxViewUtils::setPos(vrxView &view, float x, float y, uint32_t nAlign) {
    const vrxRect box = view.frame();
    const vrxPoint origin = vrxutils::alignedOrigin(x, y, box.size.width, box.size.height, nAlign);
    // The frame's box moves; the centre moves with it.
    const vrxPoint center = view.center();
    view.setCenter({center.x + origin.x - box.minX(), center.y + origin.y - box.minY()});
}

void vrxViewUtils::floorAllViews(vrxView &view) {
    const vrxPoint center = view.center();
    view.setCenter({std::floor(center.x), std::floor(center.y)});
    view.setBounds(floorRect(view.bounds()));
    // Setting the frame of a turned or scaled view would give its bounds the size of the box
    // around it.
    if (view.transform().isIdentity())
        view.setFrame(floorRect(view.frame()));
    for (const std::shared_ptr<vrxView> &lpSubview : view.subviews())
        floorAllViews(*lpSubview);
}
