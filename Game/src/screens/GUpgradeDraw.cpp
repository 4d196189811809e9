// The upgrade shop's frame: the background, the four rows with their icons, names, level pips and
// price boxes, the description screen with its TV noise, the widgets, the fade under the
// requester and the requester.

#include "GUpgradeScreen.h"

#include "GGame.h"
#include "GLevel.h"
#include "GLevelUi.h"
#include "GRandom.h"
#include "GText.h"
#include "KGraphic.h"
#include "KWidget.h"
#include "KWindow.h"

const double GGame::_upgradeIconSrc[5][4] = {
    {458, 435, 508, 486}, {458, 312, 508, 362}, {458, 374, 508, 425}, {56, 253, 106, 303}, {55, 204, 105, 253},
};

namespace GUpgradeScreen {

namespace {

constexpr float kPipFull[4] = {368, 444, 381, 473};
constexpr float kPipEmpty[4] = {382, 444, 395, 473};
constexpr float kNumberBox[4] = {270, 439, 355, 476};
constexpr float kNoiseX = 500, kNoiseY = 261;
/** The height of a name's line, whose middle a smaller name keeps. */
constexpr float kNameLineHeight = 24;

void blitRect(KGraphic *lpPicture, const float (&src)[4], float x, float y, float fOpacity = 1) {
    lpPicture->blitAlphaRectFxF(src[0], src[1], src[2], src[3], x, y, 0, 1, fOpacity);
}

void drawRow(const GShopState &state, KGraphic *lpInterface, int32_t k) {
    const float y = rowY(k);
    const double *lpIcon = GGame::_upgradeIconSrc[k];
    const float fIcon[4] = {static_cast<float>(lpIcon[0]), static_cast<float>(lpIcon[1]), static_cast<float>(lpIcon[2]),
                            static_cast<float>(lpIcon[3])};
    blitRect(lpInterface, fIcon, 66, y);
    GText *lpFont = GGame::_lpFontSmall;
    const char *lpszName = GLevelUi::message(G_MSG_UPGRADE_ACCURACY_SHOT + static_cast<uint32_t>(k));
    // Scaled as a whole about its top-left, kept on the middle of its line.
    const float z = state.fNameZoom, fNameY = y + 8 + (1 - z) * kNameLineHeight / 2;
    auto drawName = [&] { lpFont->drawStringFromLeftAnchored(lpszName, kNameX, fNameY, kNameKerning, z, false); };
    if (lpFont)
        drawName();
    if (state.fGlow[k] > 0) {
        lpInterface->setAlphaMode(0);
        blitRect(lpInterface, fIcon, 66, y, state.fGlow[k] * 0.6666f);
        lpInterface->setAlphaMode(1);
        if (lpFont) {
            lpFont->setAlphaMode(0);
            lpFont->setBlend(state.fGlow[k] * 0.4f);
            drawName();
            lpFont->setBlend(1);
            lpFont->setAlphaMode(1);
        }
    }
    const int32_t nLevel = GUpgradeRules::clampLevel(GGame::_lpLevel->state().nUpgrade[k]);
    for (int32_t i = 0; i < GUpgradeRules::kMaxLevel; i++)
        blitRect(lpInterface, i < nLevel ? kPipFull : kPipEmpty, 394 + 13.0f * i, y + 7);
    blitRect(lpInterface, kNumberBox, 266, y + 2);
}

/** The static over the description screen: faint while nothing is selected, flaring while a
 *  panel fades in and gone once it shows. */
float noiseIntensity(const GShopState &state) {
    const double u = GRandom::thousandths();
    const int32_t nPanel = state.selected.panel();
    if (nPanel < 0)
        return static_cast<float>(0.25 + (u - 0.5) * 0.05);
    const double f = state.widgets.lpPanel[nPanel]->_fBlendingFactor;
    const double fFlare = f < 0.5 ? 2 * f : 2 * (1 - f);
    return static_cast<float>((0.5 + (u - 0.5) * 0.1) * fFlare);
}

} // namespace

void drawFrame(GShopState &state) {
    GGame::_lpKWindow->setWorldView(0, 0, 0, 1, false);
    if (KGraphic *lpBackground = GGame::_lpGfx[kGfxBackground])
        lpBackground->blitAlphaRectFxF(0, 0, 800, 600, 0, 0, 0, 1, 1);
    if (KGraphic *lpInterface = GGame::_lpGfx[kGfxInterface]) {
        for (int32_t k = GUpgradeRules::kFirstOffered; k < kUpgrades; k++)
            drawRow(state, lpInterface, k);
        blitRect(lpInterface, kNumberBox, 652, 120);
    }
    if (KGraphic *lpScreen = GGame::_lpGfx[kGfxDescriptionScreen])
        lpScreen->blitAlphaRectFxF(0, 0, 250, 170, 496, 253, 0, 1, 1);
    const float fNoise = noiseIntensity(state);
    if (fNoise > 0)
        GGame::blitMainMenuNoise(kNoiseX, kNoiseY, fNoise);
    KWidget::blitAllWidgets(0);
    GGame::setGamma(state.fade.fBrightness * (1 - 0.5f * state.widgets.lpRequester->_fBlendingFactor));
    KWidget::blitAllWidgets(10);
    GScreenFrame::drawLoadingText(state.fLoadingOpacity);
}

} // namespace GUpgradeScreen
