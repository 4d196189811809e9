// Choosing a picture's splice table: the two fixed tables of the common screen sizes, else
// the packer's cut, else one piece covering the whole picture.

#include "KGraphicHelper.h"

#include "KQRN.h"
#include "TextureCutter.h"

#include <cstring>

namespace {

// Each fixed table ends with an all-zero record.
const KGraphicSpliceStruct g_splice_800x600[8] = {
    {0, 0, 512, 512, 0, 0, 0},         {0, 511, 512, 600, 1, 0, 0},
    {511, 0, 800, 422, 1, 0, 90},      {511, 421, 733, 600, 1, 290, 91},
    {511, 421, 733, 422, 1, 290, 90},  {732, 421, 800, 600, 1, 290, 272},
    {732, 421, 800, 422, 1, 290, 271}, {0, 0, 0, 0, 0, 0, 0},
};

// Four pieces that touch without overlapping, each at (0, 0) of its own texture; bounds are
// exclusive, so 512 ends one piece and starts the next.
const KGraphicSpliceStruct g_splice_1024x768[5] = {
    {0, 0, 512, 512, 0, 0, 0},    {512, 0, 1024, 512, 1, 0, 0}, {0, 512, 512, 768, 2, 0, 0},
    {512, 512, 1024, 768, 3, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
};

// nRows counts the all-zero end record too, which is copied but not reported: 8 rows give 7
// pieces, 5 rows give 4.
int32_t copyFixedTable(const KGraphicSpliceStruct *lpTable, size_t nRows, KGraphicSpliceStruct *lpSplices) {
    std::memcpy(lpSplices, lpTable, nRows * sizeof(KGraphicSpliceStruct));
    return (int32_t)nRows - 1;
}

} // namespace

int32_t KGraphicHelper::splice(int32_t nWidth, int32_t nHeight, KGraphicSpliceStruct lpSplices[kMaxSplices]) {
    std::memset(lpSplices, 0, kMaxSplices * sizeof(KGraphicSpliceStruct));
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxPictureSize || nHeight > kMaxPictureSize) {
        KQRN::logMessage("Splice: cannot splice a picture of %d x %d", (int)nWidth, (int)nHeight);
        return 0;
    }

    if (nWidth == 800 && nHeight == 600)
        return copyFixedTable(g_splice_800x600, 8, lpSplices);
    if (nWidth == 1024 && nHeight == 768)
        return copyFixedTable(g_splice_1024x768, 5, lpSplices);

    TextureCutter cutter;
    if (cutter.createSplices(nWidth, nHeight)) {
        int32_t nCount = cutter.getSpliceCount();
        // addSplice refuses a seventeenth record, so the count stays within kMaxSplices and the
        // copy fits lpSplices.
        std::memcpy(lpSplices, cutter.getSplices(), nCount * sizeof(KGraphicSpliceStruct));
        return nCount;
    }

    KQRN::logMessage("Splice: %d x %d does not fit %d textures (%s), using one piece", (int)nWidth, (int)nHeight,
                     (int)kMaxTextures, cutter.getError());
    // Only the far corner has to be set: the memset above left the rest at zero, which means
    // source origin (0, 0) in texture 0 at (0, 0). A 5000 x 5000 picture, too large for eight 512
    // x 512 textures, ends up here, and layoutSplices then asks for one 8192 x 8192 texture.
    lpSplices[0].x2 = (float)nWidth;
    lpSplices[0].y2 = (float)nHeight;
    return 1;
}
