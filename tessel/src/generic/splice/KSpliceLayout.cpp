// The layout of a spliced upload: the pieces (the caller's table, checked, or our own cut),
// how many textures they fill and the size of each. A table that would make the upload read
// outside the picture or use more than eight textures is refused here, before any pixel moves.

#include "KGraphicHelper.h"

#include "KQRN.h"

#include <cmath>
#include <cstring>

namespace {

/** True when v is a whole number in 0..nLimit. */
bool isPixelCoordinate(float v, int32_t nLimit) {
    return v >= 0.0f && v <= (float)nLimit && std::floor(v) == v;
}

/** Checks one caller piece against the picture; logs and returns false when it does not fit. */
bool checkPiece(const KGraphicSpliceStruct &s, int32_t nIndex, int32_t nWidth, int32_t nHeight) {
    if (s.texture < 0 || s.texture >= KGraphicHelper::kMaxTextures) {
        KQRN::logMessage("Splice: piece %d names texture %d, a picture has textures 0 to %d", (int)nIndex,
                         (int)s.texture, (int)KGraphicHelper::kMaxTextures - 1);
        return false;
    }
    bool bInside = isPixelCoordinate(s.x1, nWidth) && isPixelCoordinate(s.x2, nWidth) &&
                   isPixelCoordinate(s.y1, nHeight) && isPixelCoordinate(s.y2, nHeight) && s.y2 > s.y1;
    bool bPlaced = isPixelCoordinate(s.tx, KGraphicHelper::kMaxPictureSize) &&
                   isPixelCoordinate(s.ty, KGraphicHelper::kMaxPictureSize);
    if (!bInside || !bPlaced) {
        KQRN::logMessage("Splice: piece %d (%g, %g)-(%g, %g) at (%g, %g) lies outside the %d x %d picture",
                         (int)nIndex, s.x1, s.y1, s.x2, s.y2, s.tx, s.ty, (int)nWidth, (int)nHeight);
        return false;
    }
    return true;
}

/** Copies the caller's pieces up to the end mark; -1 when one of them is refused. */
int32_t copyCallerPieces(const KGraphicSpliceStruct *lpCaller, int32_t nWidth, int32_t nHeight,
                         KGraphicSpliceStruct *lpOut) {
    int32_t nCount = 0;
    while (nCount < KGraphicHelper::kMaxSplices && lpCaller[nCount].x2 > lpCaller[nCount].x1) {
        if (!checkPiece(lpCaller[nCount], nCount, nWidth, nHeight))
            return -1;
        lpOut[nCount] = lpCaller[nCount];
        nCount++;
    }
    return nCount;
}

} // namespace

int32_t KGraphicHelper::roundUpToPowerOfTwo(int32_t nSize) {
    int32_t n = 1;
    while (n < nSize && n < (1 << 30))
        n <<= 1;
    return n;
}

bool KGraphicHelper::layoutSplices(int32_t nWidth, int32_t nHeight, const KGraphicSpliceStruct *lpCallerSplices,
                                   int32_t nMaxTextureSize, KSpliceLayout &layout) {
    std::memset(&layout, 0, sizeof(layout));
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxPictureSize || nHeight > kMaxPictureSize) {
        KQRN::logMessage("Splice: cannot lay out a picture of %d x %d", (int)nWidth, (int)nHeight);
        return false;
    }

    int32_t nCount = lpCallerSplices ? copyCallerPieces(lpCallerSplices, nWidth, nHeight, layout._splice)
                                     : splice(nWidth, nHeight, layout._splice);
    if (nCount < 0) {
        std::memset(&layout, 0, sizeof(layout));
        return false;
    }
    layout._nSplices = nCount;

    // Each texture is as large as the pieces it holds need.
    int32_t nNeedWidth[kMaxTextures] = {}, nNeedHeight[kMaxTextures] = {};
    for (int32_t i = 0; i < nCount; i++) {
        const KGraphicSpliceStruct &s = layout._splice[i];
        int32_t w = (int32_t)(s.x2 - s.x1 + s.tx), h = (int32_t)(s.y2 - s.y1 + s.ty);
        if (w > nNeedWidth[s.texture])
            nNeedWidth[s.texture] = w;
        if (h > nNeedHeight[s.texture])
            nNeedHeight[s.texture] = h;
        if (s.texture + 1 > layout._nTextures)
            layout._nTextures = s.texture + 1;
    }

    for (int32_t t = 0; t < layout._nTextures; t++) {
        int32_t w = roundUpToPowerOfTwo(nNeedWidth[t] < kMinTextureSize ? kMinTextureSize : nNeedWidth[t]);
        int32_t h = roundUpToPowerOfTwo(nNeedHeight[t] < kMinTextureSize ? kMinTextureSize : nNeedHeight[t]);
        if (nMaxTextureSize > 0 && (w > nMaxTextureSize || h > nMaxTextureSize)) {
            KQRN::logMessage("Splice: texture %d of a %d x %d picture needs %d x %d, the limit is %d", (int)t,
                             (int)nWidth, (int)nHeight, (int)w, (int)h, (int)nMaxTextureSize);
            std::memset(&layout, 0, sizeof(layout));
            return false;
        }
        layout._nTextureWidth[t] = w;
        layout._nTextureHeight[t] = h;
    }
    return true;
}
