// KImage::resampleImage: shrinking or stretching in 16.16 fixed point, each output pixel the
// truncated average of the four source pixels around its sampling point.

#include "KImage.h"

#include "KImagePixel.h"

#include "KQRN.h"

#include <new>

namespace {

// Resizes a picture by walking the output grid, turning each output position into a 16.16 point in
// the source and averaging four source pixels around it. resampleImage checks the sizes, allocates
// the result and derives the steps; samplePoint does the picking and averaging. The image's own
// pixels are read until the last row is done, and only then does setPixels receive the new array,
// so an early return leaves the picture as it was.
constexpr int64_t kHalf = 32768; // 0.5 in 16.16

struct KResampleSource {
    const uint32_t *lpPixels;
    int64_t nWidth;
    int64_t nHeight;

    uint32_t at(int64_t x, int64_t y) const { return lpPixels[y * nWidth + x]; }
};

/** The output pixel for the sampling point (x, y) in 16.16. */
uint32_t samplePoint(const KResampleSource &src, int64_t x, int64_t y) {
    int64_t xc = x >> 16, yc = y >> 16;
    bool bLeftOut = x - kHalf < 0, bUpperOut = y - kHalf < 0;
    // Shrinking 4 columns to 2 gives a step of 2.0. Output column 1 samples at 2.0, so x0 is 1
    // (from 1.5) and x1 is 2 (from 2.5).
    int64_t x0 = bLeftOut ? 0 : (x - kHalf) >> 16;
    int64_t y0 = bUpperOut ? 0 : (y - kHalf) >> 16;
    int64_t x1 = (x + kHalf) >> 16, y1 = (y + kHalf) >> 16;
    bool bRightOut = x1 >= src.nWidth, bLowerOut = y1 >= src.nHeight;

    // A corner outside the picture on either axis is replaced whole by the pixel holding the
    // point, which keeps at() within the array.
    uint32_t samples[4] = {
        (bLeftOut || bUpperOut) ? src.at(xc, yc) : src.at(x0, y0),
        (bRightOut || bUpperOut) ? src.at(xc, yc) : src.at(x1, y0),
        (bLeftOut || bLowerOut) ? src.at(xc, yc) : src.at(x0, y1),
        (bRightOut || bLowerOut) ? src.at(xc, yc) : src.at(x1, y1),
    };
    unsigned nSum[4] = {0, 0, 0, 0};
    for (uint32_t nSample : samples) {
        uint8_t bytes[4];
        kImagePixelBytes(nSample, bytes);
        for (int i = 0; i < 4; i++)
            nSum[i] += bytes[i];
    }
    // Four bytes sum to at most 1020, so the shifted result fits a byte. Alpha is averaged like
    // the colours and does not weight them.
    return kImagePixel(static_cast<uint8_t>(nSum[0] >> 2), static_cast<uint8_t>(nSum[1] >> 2),
                       static_cast<uint8_t>(nSum[2] >> 2), static_cast<uint8_t>(nSum[3] >> 2));
}

} // namespace

void KImage::resampleImage(uint32_t nNewWidth, uint32_t nNewHeight) {
    if (!_nWidth || !_nHeight || !nNewWidth || !nNewHeight || !_lpPixels)
        return;
    if (nNewWidth == _nWidth && nNewHeight == _nHeight)
        return;
    if (!checkImageSize(nNewWidth, nNewHeight, "Image"))
        return;

    uint32_t *lpNew = new (std::nothrow) uint32_t[static_cast<size_t>(nNewWidth) * nNewHeight];
    if (!lpNew) {
        KQRN::logMessage("Image: out of memory resampling to %ux%u", nNewWidth, nNewHeight);
        return;
    }

    // 64-bit steps: a width of 32768 or more would overflow W << 16 in 32 bits.
    KResampleSource src = {_lpPixels, _nWidth, _nHeight};
    // The division rounds down, so the last point, (nNewWidth - 1) * nStepX, stays below the
    // source width and xc is a valid column.
    int64_t nStepX = (static_cast<int64_t>(_nWidth) << 16) / nNewWidth;
    int64_t nStepY = (static_cast<int64_t>(_nHeight) << 16) / nNewHeight;
    for (uint32_t r = 0; r < nNewHeight; r++) {
        uint32_t *lpRow = lpNew + static_cast<size_t>(r) * nNewWidth;
        for (uint32_t c = 0; c < nNewWidth; c++)
            lpRow[c] = samplePoint(src, c * nStepX, r * nStepY);
    }
    setPixels(nNewWidth, nNewHeight, _bAlpha, lpNew, _bGreyscale);
}
