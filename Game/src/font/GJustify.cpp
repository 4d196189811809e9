// How a line of a justified paragraph is spread over its width (see GJustify.h).

#include "GJustify.h"

#include <algorithm>

namespace GJustify {

float wordSpaceGrowth(float fKerning, float fZoom) { return -2 * fKerning * fZoom; }

GSpread spread(float fWidth, float fWordsWidth, int32_t nSpaces, float fSpaceWidth, float fWordSpaceGrowth,
               bool bLastLine) {
    if (nSpaces <= 0)
        return {0, 0, false};
    const float fStretch = (fWidth - fWordsWidth) / static_cast<float>(nSpaces);
    // The font's own word space and kMaxGap - 1 spaces more.
    const float fMost = fWordSpaceGrowth + (kMaxGap - 1) * std::max(fSpaceWidth, 0.0f);
    if (bLastLine || fStretch > fMost)
        return {fStretch, fWordSpaceGrowth, false};
    return {fStretch, fStretch, true};
}

} // namespace GJustify
