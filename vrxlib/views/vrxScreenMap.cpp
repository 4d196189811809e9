// The points-to-window mapping.

#include "vrxScreenMap.h"

#include "KWindowMath.h"

#include <algorithm>

namespace {

/** Scale and offset that fit a kWidth x kHeight box, centred, into a w x h one. */
void fitPoints(float w, float h, float &fScale, float &fX, float &fY) {
    fScale = std::min(w / vrxScreenMap::kWidth, h / vrxScreenMap::kHeight);
    fX = (w - vrxScreenMap::kWidth * fScale) / 2;
    fY = (h - vrxScreenMap::kHeight * fScale) / 2;
}

} // namespace

vrxScreenMap vrxMapScreen(int32_t nGameWidth, int32_t nGameHeight, int32_t nDrawableWidth, int32_t nDrawableHeight) {
    vrxScreenMap map;
    if (nGameWidth <= 0 || nGameHeight <= 0)
        return map;
    fitPoints(static_cast<float>(nGameWidth), static_cast<float>(nGameHeight), map.fGameScale, map.fGameX,
              map.fGameY);
    const KGameArea area = kGameArea(nDrawableWidth, nDrawableHeight);
    if (area.nWidth <= 0 || area.nHeight <= 0)
        return map;
    // The engine stretches the game screen over its area; the area's origin counts from the
    // drawable's bottom.
    const float fUnit = static_cast<float>(area.nWidth) / static_cast<float>(nGameWidth);
    const float fAreaTop = static_cast<float>(nDrawableHeight - area.nY - area.nHeight);
    map.fPixelScale = map.fGameScale * fUnit;
    map.fPixelX = static_cast<float>(area.nX) + map.fGameX * fUnit;
    map.fPixelY = fAreaTop + map.fGameY * fUnit;
    return map;
}
