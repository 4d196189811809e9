// The shake-control panel's preview: the launcher with its two balls swapping places as the
// swap value runs from 0 to 250, dimmed when a shake does not swap (the two-finger swap).

#include "GGame.h"
#include "GMenuRules.h"
#include "GMenuWidgets.h"
#include "GOptions.h"
#include "KGraphic.h"

namespace {

constexpr int32_t kLauncherPicture = 136;
constexpr int32_t kFirstBallPicture = 121;
constexpr int32_t kSecondBallPicture = 123;

} // namespace

void GGame::doShake(float fPanelY, double fSwap, float fBlend) {
    if (_lpOptions && _lpOptions->bTwoFingerSwap)
        fBlend *= GMenuWidgets::kDimmed;
    const auto e = static_cast<float>(GMenuRules::swapOffset(fSwap));
    KGraphic *lpLauncher = _lpGfx[kLauncherPicture];
    if (lpLauncher)
        lpLauncher->blitAlphaRectFxF(5, 85, 195, 169, 411.5f, fPanelY + 161, 0, 1, fBlend, false, false, 0, -42);
    if (KGraphic *lpBall = _lpGfx[kFirstBallPicture])
        lpBall->blitAlphaRectFxF(0, 0, 36, 36, 491, fPanelY + 161 + e, 0, 1, fBlend);
    if (KGraphic *lpBall = _lpGfx[kSecondBallPicture])
        lpBall->blitAlphaRectFxF(0, 0, 36, 36, 491, fPanelY + 189 - e, 0, 1, fBlend);
    // The launcher's top; its source starts on the picture's first row.
    if (lpLauncher)
        lpLauncher->blitAlphaRectFxF(77, 0, 129, 72, 483.5f, fPanelY + 161, 0, 1, fBlend, false, false, -26, -36);
}
