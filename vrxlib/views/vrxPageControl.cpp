// Page controls: the page taps and the row of dots.

#include "vrxPageControl.h"

#include "vrxCanvas.h"
#include "vrxImage.h"

#include <algorithm>
#include <cmath>

namespace {

/** A white disc with a soft edge, made once. */
const std::shared_ptr<vrxImage> &dotImage() {
    // All page controls share this image; drawContent gives it its size and tint.
    static const std::shared_ptr<vrxImage> g_lpDot = [] {
        constexpr int32_t n = 16;
        std::vector<uint32_t> pixels(static_cast<size_t>(n) * n);
        for (int32_t y = 0; y < n; y++)
            for (int32_t x = 0; x < n; x++) {
                const float dx = static_cast<float>(x) + 0.5f - n / 2.0f, dy = static_cast<float>(y) + 0.5f - n / 2.0f;
                // Cover falls from 1 to 0 over one pixel round the radius of 8. The corner pixel
                // is about 10.6 from the centre and stays clear; the one at x = 0, y = 8 is about
                // 7.52 away and gets 0.98, an alpha of 250.
                const float fCover = std::clamp(n / 2.0f - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                pixels[static_cast<size_t>(y) * n + x] = 0x00ffffffu | (static_cast<uint32_t>(fCover * 255.0f) << 24);
            }
        return vrxImage::fromPixels(std::move(pixels), n, n);
    }();
    return g_lpDot;
}

} // namespace

vrxPageControl::vrxPageControl(const vrxRect &frame) : vrxControl(frame) {
}

void vrxPageControl::setNumberOfPages(int32_t nPages) {
    _nPages = std::max(0, nPages);
    // Clamps the current page to the new count: on page 4, a change to 3 pages moves it to page 2.
    // No event is sent.
    setCurrentPage(_nCurrent);
}

void vrxPageControl::setCurrentPage(int32_t nPage) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow;
    // without pages the current page is 0.
    _nCurrent = std::clamp(nPage, 0, std::max(0, _nPages - 1));
}

vrxPoint vrxPageControl::dotCenter(int32_t nPage) const {
    const vrxRect b = bounds();
    // The row spans the gaps between dots, so with three pages the middle dot sits at the centre.
    const float fRow = static_cast<float>(std::max(0, _nPages - 1)) * kDotSpacing;
    return {b.midX() - fRow / 2 + static_cast<float>(nPage) * kDotSpacing, b.midY()};
}

void vrxPageControl::touchesEnded(const vrxTouch &touch) {
    const bool bInside = pointInside(touch.locationIn(*this));
    const int32_t nBefore = _nCurrent;
    // The page changes before the base class handles the touch, so actions it sends already see
    // the new page. A tap on the left half of the first page is clamped and sends no value change.
    if (bInside && isEnabled())
        setCurrentPage(touch.locationIn(*this).x < bounds().midX() ? _nCurrent - 1 : _nCurrent + 1);
    vrxControl::touchesEnded(touch);
    if (_nCurrent != nBefore)
        sendActions(VRX_CONTROL_VALUE_CHANGED);
}

void vrxPageControl::drawContent(vrxCanvas &canvas, const vrxRect &) {
    if (_nPages <= 0 || (_nPages == 1 && _bHidesForSinglePage))
        return;
    for (int32_t i = 0; i < _nPages; i++) {
        const vrxPoint c = dotCenter(i);
        const vrxColor tint = i == _nCurrent ? vrxColor::white() : vrxColor{1, 1, 1, 0.35f};
        canvas.drawImage(dotImage(), vrxRect::make(c.x - kDotSize / 2, c.y - kDotSize / 2, kDotSize, kDotSize), tint);
    }
}
