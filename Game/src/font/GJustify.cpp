// How a line of a justified paragraph is spread over its width (see GJustify.h).

#include "GJustify.h"

#include <algorithm>

namespace GJustify {

GSpread spread(float fWidth, float fWordsWidth, int32_t nSpaces, float fSpaceWidth, bool bLastLine) {
    if (nSpaces <= 0)
        return {0, 0, false};
    const float fStretch = (fWidth - fWordsWidth) / static_cast<float>(nSpaces);
    if (bLastLine)
        return {fStretch, 0, false};
    const float fMost = (kMaxGap - 1) * std::max(fSpaceWidth, 0.0f);
    return {fStretch, std::min(fStretch, fMost), fStretch <= fMost};
}

} // namespace GJustify
