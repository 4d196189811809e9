// The presented picture read back: captureBackBuffer reads the game's area of the frame into an
// image, and saveBackBuffer encodes that image and writes it to a file through the crash-safe
// writer, so that a failed write leaves the old file as it was.

#include "KWindowCommon.h"

#include "KImage.h"
#include "KQRN.h"
#include "KSafeFile.h"

#include <GLES2/gl2.h>

#include <memory>
#include <new>
#include <string>

bool KWindowCommon::captureBackBuffer(KImage &image) {
    if (!_lpView || _nBackingWidth <= 0 || _nBackingHeight <= 0)
        return false;
    // The drawn area of the drawable, as the viewport covers it; RGBA is the one read format
    // that every ES version guarantees.
    const int32_t w = getAreaWidth();
    const int32_t h = getAreaHeight();
    if (!KImage::checkImageSize(w, h, getLogWord()))
        return false;
    const size_t nCount = static_cast<size_t>(w) * h;
    std::unique_ptr<uint32_t[]> rows(new (std::nothrow) uint32_t[nCount]);
    uint32_t *lpPixels = new (std::nothrow) uint32_t[nCount];
    if (!rows || !lpPixels) {
        delete[] lpPixels;
        KQRN::logMessage("%s: out of memory reading the back buffer", getLogWord());
        return false;
    }
    // Errors left by earlier calls are not this read's.
    for (int32_t i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(_nBackingOffsetX, _nBackingOffsetY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.get());
    if (glGetError() != GL_NO_ERROR) {
        delete[] lpPixels;
        KQRN::logMessage("%s: cannot read the back buffer", getLogWord());
        return false;
    }

    // GL gives the rows bottom first.
    for (int32_t y = 0; y < h; y++) {
        const uint32_t *src = rows.get() + static_cast<size_t>(h - 1 - y) * w;
        uint32_t *dst = lpPixels + static_cast<size_t>(y) * w;
        for (int32_t x = 0; x < w; x++) {
            const unsigned char *c = reinterpret_cast<const unsigned char *>(&src[x]);
            unsigned char *d = reinterpret_cast<unsigned char *>(&dst[x]);
            d[0] = c[0];
            d[1] = c[1];
            d[2] = c[2];
            d[3] = 255;
        }
    }
    image.setPixels(static_cast<uint32_t>(w), static_cast<uint32_t>(h), false, lpPixels, false);
    return true;
}

bool KWindowCommon::saveBackBuffer(const char *lpszPath, int32_t nFormat, int32_t nWidth, int32_t nHeight) {
    if (!lpszPath || !_lpView || _nBackingWidth <= 0 || _nBackingHeight <= 0)
        return false;
    if (nWidth <= 0 || nHeight <= 0) {
        nWidth = _nSysWidth;
        nHeight = _nSysHeight;
    }
    if (!KImage::checkImageSize(nWidth, nHeight, getLogWord()))
        return false;

    KImage image;
    if (!captureBackBuffer(image))
        return false;
    image.resampleImage(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight));

    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    if (!image.encodeImage(nFormat, lpData, nSize, 94) || !lpData) {
        KQRN::logMessage("%s: failed to encode image in format %d for saveBackBuffer", getLogWord(), nFormat);
        delete[] lpData;
        return false;
    }
    // The writer logs why when it fails.
    bool bWritten = KSafeFile::write(lpszPath, lpData, nSize);
    delete[] lpData;
    return bWritten;
}
