// Texel preparation for uploads: format conversion, colour key, mask and edge bleeding.

#include "KGraphicPixels.h"

#include <algorithm>
#include <cstring>

KTexelFormat kTexelFormatFor(bool bTrueColor, bool bAlpha) {
    if (bTrueColor)
        return bAlpha ? KTexelFormat::RGBA8888 : KTexelFormat::RGBX8888;
    return bAlpha ? KTexelFormat::RGBA4444 : KTexelFormat::RGB565;
}

int32_t kTexelBytes(KTexelFormat format) {
    return (format == KTexelFormat::RGBA8888 || format == KTexelFormat::RGBX8888) ? 4 : 2;
}

namespace {

constexpr uint32_t kRgbMask = 0x00ffffffu;

inline uint32_t alphaOf(uint32_t nPixel) {
    return nPixel >> 24;
}

inline uint32_t maskAlphaOf(uint32_t nMask) {
    return (nMask >> 8) & 0xffu;
}

inline uint16_t to4444(uint32_t nPixel) {
    uint32_t r = nPixel & 0xff, g = (nPixel >> 8) & 0xff, b = (nPixel >> 16) & 0xff, a = nPixel >> 24;
    return static_cast<uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
}

inline uint16_t to565(uint32_t nPixel) {
    uint32_t r = nPixel & 0xff, g = (nPixel >> 8) & 0xff, b = (nPixel >> 16) & 0xff;
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

/** Reads the source with its mask and colour key; answers which neighbours are opaque. */
class KBleedSource {
public:
    explicit KBleedSource(const KPixelSource &src) : _src(src) {}

    /** The pixel as it is written before bleeding: colour key and mask applied. */
    uint32_t keyed(int32_t x, int32_t y, bool &bTransparent) const {
        uint32_t nPixel = at(x, y);
        bool bKeyed = _src.bColorKey && (nPixel & kRgbMask) == _src.nColorKey;
        if (_src.lpMask) {
            uint32_t nAlpha = bKeyed ? 0 : maskAlphaOf(_src.lpMask[index(x, y)]);
            bTransparent = nAlpha == 0;
            return (nPixel & kRgbMask) | (nAlpha << 24);
        }
        if (bKeyed) {
            bTransparent = true;
            return _src.nColorKey;
        }
        bTransparent = alphaOf(nPixel) == 0;
        return nPixel;
    }

    /** Neighbours count by their own alpha (or mask) in the source. */
    bool opaque(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= _src.nWidth || y >= _src.nHeight)
            return false;
        if (_src.lpMask)
            return maskAlphaOf(_src.lpMask[index(x, y)]) != 0;
        return alphaOf(at(x, y)) != 0;
    }

    /** The colour of the first opaque neighbour in the fixed order; false when none is. */
    bool bleedColor(int32_t x, int32_t y, uint32_t &nRgb) const {
        static constexpr int8_t kOrder[8][2] = {{0, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};
        for (const auto &d : kOrder) {
            if (opaque(x + d[0], y + d[1])) {
                nRgb = at(x + d[0], y + d[1]) & kRgbMask;
                return true;
            }
        }
        return false;
    }

private:
    size_t index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * _src.nWidth + x; }
    uint32_t at(int32_t x, int32_t y) const { return _src.lpPixels[index(x, y)]; }

    const KPixelSource &_src;
};

/** The texel word of an alpha form: colour key, mask and bleeding applied. */
uint32_t bledPixel(const KBleedSource &source, int32_t x, int32_t y) {
    bool bTransparent = false;
    uint32_t nPixel = source.keyed(x, y, bTransparent);
    uint32_t nRgb;
    if (bTransparent && source.bleedColor(x, y, nRgb))
        nPixel = nRgb | (nPixel & ~kRgbMask);
    return nPixel;
}

} // namespace

void kPreparePixels(const KPixelSource &src, const KTexelTarget &dst, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int32_t dx, int32_t dy) {
    if (!src.lpPixels || !dst.lpTexels)
        return;
    // Clip to the source, then to the target (moving the source start with the target's cut).
    int32_t cx1 = std::max(x1, 0), cy1 = std::max(y1, 0);
    dx += cx1 - x1;
    dy += cy1 - y1;
    int32_t cx2 = std::min(x2, src.nWidth), cy2 = std::min(y2, src.nHeight);
    if (dx < 0) {
        cx1 -= dx;
        dx = 0;
    }
    if (dy < 0) {
        cy1 -= dy;
        dy = 0;
    }
    cx2 = std::min(cx2, cx1 + (dst.nPitch - dx));
    cy2 = std::min(cy2, cy1 + (dst.nRows - dy));
    if (cx2 <= cx1 || cy2 <= cy1)
        return;

    KBleedSource source(src);
    for (int32_t y = cy1; y < cy2; y++) {
        const size_t nRow = static_cast<size_t>(dy + (y - cy1)) * dst.nPitch + dx;
        const uint32_t *lpIn = src.lpPixels + static_cast<size_t>(y) * src.nWidth;
        uint32_t *lpOut32 = static_cast<uint32_t *>(dst.lpTexels) + nRow;
        uint16_t *lpOut16 = static_cast<uint16_t *>(dst.lpTexels) + nRow;
        switch (dst.format) {
        case KTexelFormat::RGBX8888:
            memcpy(lpOut32, lpIn + cx1, static_cast<size_t>(cx2 - cx1) * 4);
            break;
        case KTexelFormat::RGBA8888:
            for (int32_t x = cx1; x < cx2; x++)
                lpOut32[x - cx1] = bledPixel(source, x, y);
            break;
        case KTexelFormat::RGBA4444:
            for (int32_t x = cx1; x < cx2; x++)
                lpOut16[x - cx1] = to4444(bledPixel(source, x, y));
            break;
        case KTexelFormat::RGB565:
            for (int32_t x = cx1; x < cx2; x++)
                lpOut16[x - cx1] = to565(lpIn[x]);
            break;
        }
    }
}
