// The story page's fitting, its language zooms and its spin.

#include "GStoryPage.h"

#include "GTextFit.h"

#include <cstring>

namespace GStoryPage {

namespace {

constexpr float kSpinStep = 0.1f;
constexpr float kZoomBrake = 0.00055f;
/** No font gets this far, but a text that never fits must not keep the screen waiting. */
constexpr int32_t kMaxFitSteps = 4000;

struct GLanguageZoom {
    const char *lpszLanguage;
    int32_t nWorld;
    float fZoom;
};

/** No headline starts below three quarters of its size (where it still reads): a long one is
 *  tightened from there. */
constexpr GLanguageZoom kBigHeadlineZooms[] = {
    {"german", 5, 0.75f},  {"german", 8, 0.75f},  {"german", 9, 0.85f},  {"spanish", 2, 0.75f},
    {"spanish", 5, 0.75f}, {"spanish", 8, 0.75f}, {"spanish", 9, 0.75f}, {"italian", 2, 0.75f},
    {"italian", 5, 0.85f}, {"swedish", 2, 0.85f}, {"swedish", 8, 0.85f}, {"dutch", 2, 0.75f},
    {"dutch", 9, 0.75f},   {"dutch", 8, 0.85f},   {"french", 2, 0.75f},  {"french", 8, 0.75f},
    {"french", 9, 0.75f},
};

} // namespace

GFit fitBigHeadline(const GWidthOf &widthOf, float fZoom) {
    GFit fit;
    fit.fZoom = fZoom;
    for (int32_t i = 0; i < kMaxFitSteps && widthOf(fit.fKerning, fit.fZoom) > kMaxWidth[0]; i++)
        fit.fKerning -= kKerningStep;
    return fit;
}

GFit fitSmallText(const GWidthOf &widthOf, float fMaxWidth) {
    GFit fit;
    fit.fZoom = kSmallTextZoom;
    const float fLegible = GTextFit::legibleZoom(kSmallTextZoom);
    while (fit.fZoom - kZoomStep >= fLegible - 1e-5f && widthOf(fit.fKerning, fit.fZoom) > fMaxWidth)
        fit.fZoom -= kZoomStep;
    return fit;
}

float bigHeadlineZoom(const char *lpszLanguage, int32_t nWorld) {
    for (const GLanguageZoom &entry : kBigHeadlineZooms)
        if (lpszLanguage && strcmp(lpszLanguage, entry.lpszLanguage) == 0 && nWorld == entry.nWorld)
            return entry.fZoom;
    return 1;
}

void GPageSpin::step() {
    if (fSpeed - kSpinStep > 0) {
        fAngle -= fSpeed;
        fSpeed -= kSpinStep;
    } else {
        fAngle = 0;
        fSpeed = 0;
    }
    const float fPrevious = fZoomSpeed;
    fZoomSpeed -= kZoomBrake;
    if (fZoomSpeed > 0) {
        fZoom -= fPrevious;
    } else {
        fZoomSpeed = 0;
        fZoom = 1;
    }
}

} // namespace GStoryPage
