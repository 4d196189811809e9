// Making the view kit's pictures from pixels, decoded images and file bytes.

#include "vrxImage.h"

#include "KImage.h"
#include "KQRN.h"

#include <cstring>

// Makes pictures through one chain: fromBytes decodes into a KImage, fromKImage copies its words
// out, and fromPixels checks the size and constructs. A failure at any step gives null. The ink
// and opaque-core scans wait for the first request, each behind its own once_flag.
vrxImage::vrxImage(std::vector<uint32_t> pixels, int32_t nWidth, int32_t nHeight)
    : _pixels(std::move(pixels)), _nWidth(nWidth), _nHeight(nHeight) {
}

vrxImage::~vrxImage() = default;

const std::vector<vrxTexelRect> &vrxImage::inkedRects() const {
    // Concurrent first callers wait for a single scan. Its result stays valid because the pixels
    // do not change after construction.
    std::call_once(_inkFound, [this] { _inkedRects = vrxFindInk(_pixels.data(), _nWidth, _nHeight); });
    return _inkedRects;
}

vrxTexelRect vrxImage::opaqueCore() const {
    std::call_once(_coreFound, [this] { _opaqueCore = vrxFindOpaqueCore(_pixels.data(), _nWidth, _nHeight); });
    return _opaqueCore;
}

std::shared_ptr<vrxImage> vrxImage::fromPixels(std::vector<uint32_t> pixels, int32_t nWidth, int32_t nHeight) {
    // The signs are tested before the casts to size_t, which would turn a negative side into a
    // huge one. A 4 x 3 picture needs exactly 12 words.
    if (nWidth <= 0 || nHeight <= 0 || !KImage::checkImageSize(nWidth, nHeight, "vrxImage") ||
        pixels.size() != static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight))
        return nullptr;
    return std::shared_ptr<vrxImage>(new vrxImage(std::move(pixels), nWidth, nHeight));
}

std::shared_ptr<vrxImage> vrxImage::fromKImage(const KImage &image) {
    const uint32_t *lpPixels = image.getPixels();
    const int64_t w = image.getImageWidth(), h = image.getImageHeight();
    if (!lpPixels || w <= 0 || h <= 0 || !KImage::checkImageSize(w, h, "vrxImage"))
        return nullptr;
    std::vector<uint32_t> pixels(lpPixels, lpPixels + w * h);
    // Without an alpha channel the top byte is forced to 0xff, so 0x00332211 becomes 0xff332211;
    // the ink scan would otherwise take such a texel for clear.
    if (!image.hasAlphaChannel())
        for (uint32_t &nPixel : pixels)
            nPixel |= 0xff000000u;
    return fromPixels(std::move(pixels), static_cast<int32_t>(w), static_cast<int32_t>(h));
}

std::shared_ptr<vrxImage> vrxImage::fromBytes(const uint8_t *lpData, size_t nSize) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const uint8_t kJpeg[3] = {0xff, 0xd8, 0xff};
    int32_t nFormat = K_IMAGE_UNKNOWN;
    if (lpData && nSize >= sizeof(kPng) && memcmp(lpData, kPng, sizeof(kPng)) == 0)
        nFormat = K_IMAGE_PNG;
    else if (lpData && nSize >= sizeof(kJpeg) && memcmp(lpData, kJpeg, sizeof(kJpeg)) == 0)
        nFormat = K_IMAGE_JPG;
    // The decoder takes a 32-bit size, so a longer input is refused before the cast below could
    // cut it short.
    if (nFormat == K_IMAGE_UNKNOWN || nSize > UINT32_MAX) {
        KQRN::logMessage("vrxImage: not a PNG or JPEG picture (%zu bytes)", nSize);
        return nullptr;
    }
    KImage image;
    if (!image.decodeImage(nFormat, lpData, static_cast<uint32_t>(nSize))) {
        KQRN::logMessage("vrxImage: cannot decode a %s picture of %zu bytes", nFormat == K_IMAGE_PNG ? "PNG" : "JPEG",
                         nSize);
        return nullptr;
    }
    return fromKImage(image);
}
