// Painting a view tree into memory.

#include "vrxBitmapCanvas.h"

#include "KImage.h"
#include "vrxImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Paints by going from pixels back to shapes: cover carries each candidate pixel's centre through
// the inverse of the current transform and, where it lands in the drawn rectangle, asks for the
// colour at that point. fillRect and drawImage differ only in the colour they supply, and blend
// lays it over the stored pixel. A pixel holds red in its lowest byte, then green, blue and alpha,
// with the colours not multiplied by alpha.
float channel(uint32_t nPixel, int32_t nShift) { return static_cast<float>((nPixel >> nShift) & 0xff) / 255.0f; }

uint32_t toByte(float f, int32_t nShift) {
    return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)) << nShift;
}

vrxColor colorOf(uint32_t nPixel) { return {channel(nPixel, 0), channel(nPixel, 8), channel(nPixel, 16), channel(nPixel, 24)}; }

} // namespace

// A size below 1 becomes 1. The pixel array is sized from the clamped members, so they must be
// declared before it.
vrxBitmapCanvas::vrxBitmapCanvas(int32_t nWidth, int32_t nHeight)
    : vrxCanvas(1), _nWidth(std::max(nWidth, 1)), _nHeight(std::max(nHeight, 1)),
      _pixels(static_cast<size_t>(_nWidth) * static_cast<size_t>(_nHeight), 0u) {
}

// Copies the rectangle, which is in canvas pixels: cover applies it after the transform.
void vrxBitmapCanvas::setClip(const vrxRect *lpRect) {
    if (lpRect)
        _clip = *lpRect;
    else
        _clip.reset();
}

// Half opaque white over opaque black gives fBelow 0.5, fOut 1 and channels of 0.5, stored as 128.
// Over an empty pixel fBelow is 0 and the colour stays unchanged. The early return also keeps fOut
// above 0 for the division.
void vrxBitmapCanvas::blend(uint32_t &nPixel, const vrxColor &color) const {
    const float fAlpha = color.a * opacity();
    if (fAlpha <= 0)
        return;
    const vrxColor below = colorOf(nPixel);
    const float fBelow = below.a * (1 - fAlpha);
    const float fOut = fAlpha + fBelow;
    auto mix = [&](float fTop, float fBottom) { return (fTop * fAlpha + fBottom * fBelow) / fOut; };
    nPixel = toByte(mix(color.r, below.r), 0) | toByte(mix(color.g, below.g), 8) | toByte(mix(color.b, below.b), 16) |
             toByte(fOut, 24);
}

template <typename ColorAt> void vrxBitmapCanvas::cover(const vrxRect &rect, ColorAt lpColorAt) {
    vrxTransform toView;
    if (rect.isEmpty() || !transform().invert(toView))
        return;
    vrxRect box = transform().applyToRect(rect).intersection(vrxRect::make(0, 0, float(_nWidth), float(_nHeight)));
    if (_clip)
        box = box.intersection(*_clip);
    if (box.isEmpty())
        return;
    // The pixels whose centres may lie in the box.
    const int32_t x0 = static_cast<int32_t>(std::floor(box.minX())), x1 = static_cast<int32_t>(std::ceil(box.maxX()));
    const int32_t y0 = static_cast<int32_t>(std::floor(box.minY())), y1 = static_cast<int32_t>(std::ceil(box.maxY()));
    for (int32_t y = std::max(y0, 0); y < std::min(y1, _nHeight); y++)
        for (int32_t x = std::max(x0, 0); x < std::min(x1, _nWidth); x++) {
            const vrxPoint centre = {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // A pixel is painted by its centre alone: a box from 10.6 to 12.4 visits columns 10 to
            // 12 but keeps only 11, whose centre is 11.5.
            if (!box.contains(centre))
                continue;
            const vrxPoint p = toView.apply(centre);
            // The box is upright, so under a rotation its corners lie outside the shape; this test
            // drops them.
            if (rect.contains(p))
                blend(_pixels[static_cast<size_t>(y) * _nWidth + x], lpColorAt(p));
        }
}

void vrxBitmapCanvas::fillRect(const vrxRect &rect, const vrxColor &color) {
    cover(rect, [&color](vrxPoint) { return color; });
}

void vrxBitmapCanvas::drawImage(const std::shared_ptr<vrxImage> &lpImage, const vrxRect &rect, const vrxColor &tint) {
    if (!lpImage)
        return;
    const vrxImage &image = *lpImage;
    // Takes the nearest texel without smoothing: three quarters across an image 4 wide is
    // floor(0.75 * 4) = 3. The clamp catches rounding at the far edge, and cover has already
    // turned away empty rectangles, so the divisions hold.
    cover(rect, [&](vrxPoint p) {
        const auto texel = [](float f, int32_t nSize) {
            return std::clamp(static_cast<int32_t>(std::floor(f * static_cast<float>(nSize))), 0, nSize - 1);
        };
        const int32_t u = texel((p.x - rect.minX()) / rect.size.width, image.width());
        const int32_t v = texel((p.y - rect.minY()) / rect.size.height, image.height());
        const vrxColor c = colorOf(image.pixelAt(u, v));
        return vrxColor{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    });
}

std::unique_ptr<KImage> vrxBitmapCanvas::toImage() const {
    auto lpImage = std::make_unique<KImage>();
    // A copy, so that later drawing on the canvas does not change the image.
    uint32_t *lpPixels = new uint32_t[_pixels.size()];
    memcpy(lpPixels, _pixels.data(), _pixels.size() * sizeof(uint32_t));
    lpImage->setPixels(static_cast<uint32_t>(_nWidth), static_cast<uint32_t>(_nHeight), true, lpPixels, false);
    return lpImage;
}
