// KImageWriter: wraps a copy of the caller's pixels in a KImage and runs the codec's encoder.

#include "KImageWriter.h"

#include "KImage.h"
#include "KQRN.h"

#include <cstring>
#include <new>

namespace {

// Turns a caller's RGBA buffer into an encoded file held in a vector. The public methods differ
// only in the format, flags and parameter they hand to encodeRgba, which copies the pixels into a
// temporary KImage, runs the encoder and copies its output to the vector. The vector is cleared
// first, so a refused size or failed encoding leaves it empty.
bool encodeRgba(int32_t nFormat, const unsigned char *lpRgba, uint32_t nWidth, uint32_t nHeight, bool bAlpha,
                bool bGreyscale, int32_t nParam, std::vector<unsigned char> &file) {
    file.clear();
    if (!lpRgba || !KImage::checkImageSize(nWidth, nHeight, "Image"))
        return false;
    // The size check comes first, so the allocation and the copy rest on accepted dimensions.
    size_t nPixels = static_cast<size_t>(nWidth) * nHeight;
    uint32_t *lpPixels = new (std::nothrow) uint32_t[nPixels];
    if (!lpPixels) {
        KQRN::logMessage("Image: out of memory");
        return false;
    }
    // A plain copy is enough because a KImage pixel has the same byte order in memory as the
    // input.
    memcpy(lpPixels, lpRgba, nPixels * 4);
    KImage image;
    image.setPixels(nWidth, nHeight, bAlpha, lpPixels, bGreyscale);

    unsigned char *lpBuffer = nullptr;
    uint32_t nSize = 0;
    if (!image.encodeImage(nFormat, lpBuffer, nSize, nParam))
        return false;
    file.assign(lpBuffer, lpBuffer + nSize);
    // The encoder's array is released here once the vector has its own copy.
    delete[] lpBuffer;
    return true;
}

} // namespace

bool KImageWriter::encodeTga32(const unsigned char *lpRgba, uint32_t nWidth, uint32_t nHeight,
                               std::vector<unsigned char> &file) {
    return encodeRgba(K_IMAGE_TGA, lpRgba, nWidth, nHeight, true, false, 0, file);
}

bool KImageWriter::encodeJpeg(const unsigned char *lpRgba, uint32_t nWidth, uint32_t nHeight, int32_t nQuality,
                              std::vector<unsigned char> &file, bool bGreyscale) {
    // The quality travels as the codec's general parameter and its range is not checked here.
    return encodeRgba(K_IMAGE_JPG, lpRgba, nWidth, nHeight, false, bGreyscale, nQuality, file);
}

bool KImageWriter::encodePng(const unsigned char *lpRgba, uint32_t nWidth, uint32_t nHeight, bool bAlpha,
                             std::vector<unsigned char> &file) {
    return encodeRgba(K_IMAGE_PNG, lpRgba, nWidth, nHeight, bAlpha, false, 0, file);
}
