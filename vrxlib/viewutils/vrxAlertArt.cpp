// A rounded box: for each pixel its distance to the box's rounded edge gives how much of it is
// covered (a pixel's width of smoothing) and whether it lies in the outline; inside the outline
// the face's gradient runs from top to bottom.

#include "vrxAlertArt.h"

#include "vrxImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct BoxLook {
    vrxColor top, bottom, outline;
    float fRadius;
    float fOutline;
};

/** The signed distance of a point to a rounded box of w by h from (0, 0): below 0 inside. */
float roundedDistance(float x, float y, float w, float h, float r) {
    const float qx = std::fabs(x - w / 2) - (w / 2 - r);
    const float qy = std::fabs(y - h / 2) - (h / 2 - r);
    const float fOutside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return fOutside + std::min(std::max(qx, qy), 0.0f) - r;
}

vrxColor mix(const vrxColor &a, const vrxColor &b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

uint32_t word(const vrxColor &c) {
    auto byte = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

std::shared_ptr<vrxImage> paintBox(int32_t nWidth, int32_t nHeight, const BoxLook &look) {
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    const float w = static_cast<float>(nWidth), h = static_cast<float>(nHeight);
    const float r = std::min({look.fRadius, w / 2, h / 2});
    std::vector<uint32_t> pixels(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight));
    for (int32_t y = 0; y < nHeight; y++) {
        const vrxColor face = mix(look.top, look.bottom, h > 1 ? static_cast<float>(y) / (h - 1) : 0);
        for (int32_t x = 0; x < nWidth; x++) {
            const float d = roundedDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, w, h, r);
            const float fCover = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Within the outline's width of the edge: the outline, smoothed into the face.
            const float fOutline = std::clamp(d + look.fOutline + 0.5f, 0.0f, 1.0f);
            vrxColor c = mix(face, look.outline, fOutline);
            c.a *= fCover;
            pixels[static_cast<size_t>(y) * nWidth + x] = word(c);
        }
    }
    return vrxImage::fromPixels(std::move(pixels), nWidth, nHeight);
}

} // namespace

namespace vrxAlertArt {

std::shared_ptr<vrxImage> panel(int32_t nWidth, int32_t nHeight) {
    return paintBox(nWidth, nHeight,
                    {vrxColor::fromRGBA(0xFFF8E6FF), vrxColor::fromRGBA(0xF6E2B4FF), vrxColor::fromRGBA(0x151B40FF), 18, kPanelOutline});
}

std::shared_ptr<vrxImage> button(int32_t nWidth, int32_t nHeight, bool bDefault) {
    if (bDefault)
        return paintBox(nWidth, nHeight,
                        {vrxColor::fromRGBA(0xBFF4FFFF), vrxColor::fromRGBA(0x3AA8E0FF), vrxColor::fromRGBA(0x0A4656FF), 12, kButtonOutline});
    return paintBox(nWidth, nHeight,
                    {vrxColor::fromRGBA(0xFFF6D8FF), vrxColor::fromRGBA(0xF0B848FF), vrxColor::fromRGBA(0x2A1A08FF), 12, kButtonOutline});
}

vrxColor titleColor() { return vrxColor::fromRGBA(0x151B40FF); }

vrxColor messageColor() { return vrxColor::fromRGBA(0x2A1A08FF); }

vrxColor buttonTitleColor(bool bDefault) { return bDefault ? vrxColor::fromRGBA(0x0A2A40FF) : vrxColor::fromRGBA(0x2A1A08FF); }

} // namespace vrxAlertArt
