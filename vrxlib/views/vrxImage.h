#pragma once
// A picture of the view kit: pixels in memory (words as KImage keeps them: bytes red, green,
// blue, alpha; rows from the top), shared by every view that shows it and never changed once
// made. The drawer over the game uploads it into an engine picture the first time it is drawn
// and keeps that picture while the image lives and the window stays (vrxOverlayDrawer), and
// draws only the parts of it that are inked (vrxInk.h).

#include <cstddef>
#include "vrxInk.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class KImage;

class vrxImage {
public:
    /** Takes the pixels: nWidth x nHeight words. Null for an empty or inconsistent size. */
    static std::shared_ptr<vrxImage> fromPixels(std::vector<uint32_t> pixels, int32_t nWidth, int32_t nHeight);
    /** A copy of a decoded image; null when it holds no pixels. */
    static std::shared_ptr<vrxImage> fromKImage(const KImage &image);
    /** Decodes a PNG or JPEG file's bytes (told apart by their first bytes) through the engine's
     *  codecs; null, logged, when they are neither or do not decode. */
    static std::shared_ptr<vrxImage> fromBytes(const uint8_t *lpData, size_t nSize);

    ~vrxImage();
    vrxImage(const vrxImage &) = delete;
    vrxImage &operator=(const vrxImage &) = delete;

    int32_t width() const { return _nWidth; }
    int32_t height() const { return _nHeight; }
    const std::vector<uint32_t> &pixels() const { return _pixels; }
    uint32_t pixelAt(int32_t x, int32_t y) const { return _pixels[static_cast<size_t>(y) * _nWidth + x]; }
    /** The rectangles of texels worth drawing (vrxFindInk), found on the first call. */
    const std::vector<vrxTexelRect> &inkedRects() const;
    /** Where the picture hides what lies under it (vrxFindOpaqueCore), found on the first call. */
    vrxTexelRect opaqueCore() const;

private:
    vrxImage(std::vector<uint32_t> pixels, int32_t nWidth, int32_t nHeight);

    std::vector<uint32_t> _pixels;
    int32_t _nWidth;
    int32_t _nHeight;
    mutable std::once_flag _inkFound;
    mutable std::vector<vrxTexelRect> _inkedRects;
    mutable std::once_flag _coreFound;
    mutable vrxTexelRect _opaqueCore;
};
