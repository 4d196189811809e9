#pragma once
// A canvas that paints a view tree into pixels in memory, without OpenGL: the picture of a view
// when the game's OpenGL view is not up. Each pixel whose centre lies in a drawn rectangle takes
// its colour (a picture's nearest texel, times the tint and the opacity) over what lies below it,
// within the current cut. Pixels are words as KImage keeps them (bytes red, green, blue, alpha;
// rows from the top), not premultiplied, transparent at first; one pixel a point.

#include "vrxCanvas.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class KImage;

class vrxBitmapCanvas : public vrxCanvas {
public:
    /** A transparent picture of that size (each side at least 1). */
    vrxBitmapCanvas(int32_t nWidth, int32_t nHeight);

    void drawImage(const std::shared_ptr<vrxImage> &lpImage, const vrxRect &rect, const vrxColor &tint) override;
    void fillRect(const vrxRect &rect, const vrxColor &color) override;

    int32_t width() const { return _nWidth; }
    int32_t height() const { return _nHeight; }
    uint32_t pixelAt(int32_t x, int32_t y) const { return _pixels[static_cast<size_t>(y) * _nWidth + x]; }
    /** The pixels as a picture with alpha. */
    std::unique_ptr<KImage> toImage() const;

protected:
    void setClip(const vrxRect *lpRect) override;

private:
    /** Paints every pixel whose centre maps into the rectangle of the current view's
     *  coordinates with the colour lpColorAt gives for that point of the rectangle. */
    template <typename ColorAt> void cover(const vrxRect &rect, ColorAt lpColorAt);
    void blend(uint32_t &nPixel, const vrxColor &color) const;

    int32_t _nWidth;
    int32_t _nHeight;
    std::vector<uint32_t> _pixels;
    std::optional<vrxRect> _clip;
};
