#pragma once
// Turning decoded pixels into texels: 8888, 4444 or 565, with the colour key, an optional mask
// and edge bleeding (a transparent pixel takes an opaque neighbour's colour, so that filtering
// at shape edges pulls in no dark fringe). Pure functions of their arguments: any thread.

#include <cstdint>

/** The texel form of a picture: 4 bytes copied as they are (true colour without alpha), 4 bytes
 *  RGBA 8888, 2 bytes RGBA 4444 or 2 bytes RGB 565. The alpha forms get the colour key, the
 *  mask and edge bleeding. */
enum class KTexelFormat { RGBX8888, RGBA8888, RGBA4444, RGB565 };

/** The form a picture's textures take from its true-colour and alpha flags. */
KTexelFormat kTexelFormatFor(bool bTrueColor, bool bAlpha);
/** Bytes of one texel. */
int32_t kTexelBytes(KTexelFormat format);

/** One source image and how its pixels are to be read. */
struct KPixelSource {
    const uint32_t *lpPixels = nullptr;
    /** Alpha comes from this image's second byte when set (same size as the pixels). */
    const uint32_t *lpMask = nullptr;
    int32_t nWidth = 0, nHeight = 0;
    bool bColorKey = false;
    /** Compared with a pixel word's low 24 bits. */
    uint32_t nColorKey = 0;
};

/** Where the texels go: nPitch texels a row, nRows rows. */
struct KTexelTarget {
    void *lpTexels = nullptr;
    int32_t nPitch = 0, nRows = 0;
    KTexelFormat format = KTexelFormat::RGBA8888;
};

/**
 * Writes source rows y1..y2-1, columns x1..x2-1 at (dx, dy) of the target. The rectangle is
 * clipped to the source and to the target, so no read or write leaves either.
 */
void kPreparePixels(const KPixelSource &src, const KTexelTarget &dst, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int32_t dx, int32_t dy);
