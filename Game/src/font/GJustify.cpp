// How a line of a justified paragraph is spread over its width (see GJustify.h).

#include "GJustify.h"

namespace GJustify {

GSpread spread(float fWidth, float fWordsWidth, int32_t nSpaces, float fSpaceWidth, bool bLastLine) {
    if (nSpaces <= 0)
        return {0, false};
    const float fStretch = (fWidth - fWordsWidth) / static_cast<float>(nSpaces);
    return {fStretch, !bLastLine && fSpaceWidth + fStretch <= kMaxGap * fSpaceWidth};
}

} // namespace GJustify
