// The main menu's dialogs: the resume panel that asks whether to continue the saved game (with
// the description of the button under the pointer, the desktop's mouse hovering or a finger
// held, and TV static over its inset screen), the confirmation of a new game, the notices (no
// e-mail, not available, no network, page not opened) and the game service's two panels; how
// each opens, and its buttons after each frame.

#include "GMainMenu.h"

#include "GGame.h"
#include "GLevel.h"
#include "GMenuRules.h"
#include "GMenuWidgets.h"
#include "KGraphic.h"
#include "KWidgetButton.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr uint32_t kDialogFadeMillis = 250;
constexpr int32_t kInsetX = 274;
constexpr int32_t kInsetY = 146;

void fadeIn(KWidget *lpWidget) {
    lpWidget->animateBlendingFactor(0, 1, 0, kDialogFadeMillis);
    lpWidget->_bActive = true;
}

void fadeOut(KWidget *lpWidget) {
    lpWidget->animateBlendingFactor(1, 0, 0, kDialogFadeMillis);
    lpWidget->_bActive = false;
}

} // namespace

void GMainMenu::openResume() {
    lpResumePanel->animatePosition(0, 600, 0, (600 - fDialogHeight) / 2, 0, GMenuWidgets::kSlideMillis);
    lpResumePanel->_bActive = true;
    lpOptionsPanel->setVisibility(false);
    bDialog = true;
    bTv = true;
    handOver.nPlaySlot = 1;
}

/** A notice or a game-service panel opens over the options panel when that is enabled (the
 *  not-available notice always), else over the main panel. The logo is drawn over it as over
 *  every dialog of the menu. */
static void openNotice(GMainMenu &menu, KWidget *lpBox, bool bOverOptions) {
    fadeIn(lpBox);
    if (menu.lpOptionsPanel->_bActive || bOverOptions) {
        menu.lpOptionsPanel->_bActive = false;
        menu.bCameFromOptions = true;
    } else {
        menu.lpMainPanel->_bActive = false;
    }
    menu.bDialog = true;
    menu.bTv = true;
}

/** ... and closes back to the panel it was opened over. */
static void closeNotice(GMainMenu &menu, KWidget *lpBox) {
    fadeOut(lpBox);
    if (menu.bCameFromOptions)
        menu.lpOptionsPanel->_bActive = true;
    else
        menu.lpMainPanel->_bActive = true;
    menu.bCameFromOptions = false;
    menu.bDialog = false;
}

int32_t GMainMenu::resumeButtonUnderPointer() const {
    const KWidget *lpUnder = KWidget::widgetUnderPointer();
    for (int32_t i = 0; i < 3; i++)
        if (lpUnder == lpResumeButton[i])
            return i;
    return -1;
}

void GMainMenu::updateDescriptions() {
    const int32_t nOver = resumeButtonUnderPointer();
    if (nOver >= 0 && nOver != nHoveredDescription) {
        if (nHoveredDescription >= 0)
            lpDescription[nHoveredDescription]->animateBlendingFactor(1, 0, 0, kDialogFadeMillis);
        lpDescription[nOver]->animateBlendingFactor(0, 1, 0, kDialogFadeMillis);
        nHoveredDescription = nOver;
    } else if (nOver < 0 && nHoveredDescription >= 0) {
        lpDescription[nHoveredDescription]->animateBlendingFactor(1, 0, 0, kDialogFadeMillis);
        nHoveredDescription = -1;
    }
}

void GMainMenu::drawTvNoise() {
    const int32_t nUnder = resumeButtonUnderPointer();
    const KWidget *lpConfirm = lpRequester[kConfirm];
    const float fConfirm = lpConfirm->_bVisible ? lpConfirm->_fBlendingFactor : 0;
    const double s = GMenuRules::noiseStrength(GMenuRules::unit(), nUnder,
                                               nUnder >= 0 ? lpDescription[nUnder]->_fBlendingFactor : 0, fConfirm);
    if (!(s > 0))
        return;
    KGraphic *lpTv = GGame::_lpGfx[G_GFX_BIG_SCREEN_BLANK];
    const float w = lpTv ? lpTv->getWidth() : 0;
    GGame::blitMainMenuNoise(lpResumePanel->_fX + (800 - w) / 2 + kInsetX, lpResumePanel->_fY + kInsetY,
                             static_cast<float>(s));
}

GRectangle GMainMenu::sceneCover() const {
    KGraphic *lpTv = GGame::_lpGfx[G_GFX_BIG_SCREEN_BLANK];
    const KWidget *lpRoot = GGame::_lpWidRoot;
    const GRectangle &face = GMenuRules::kTvFace;
    if (!lpTv || !lpRoot || !lpResumePanel || !lpResumePanel->_bVisible || lpResumePanel->_fBlendingFactor < 1 ||
        lpRoot->_fBlendingFactor < 1 || lpTv->getWidth() < face.x2 || lpTv->getHeight() < face.y2)
        return {};
    // The picture is drawn unscaled, centred across the screen at the top of the panel.
    const GRectangle &opaque = GMenuRules::kTvOpaqueFace;
    const double x = lpResumePanel->_fX + (800 - lpTv->getWidth()) / 2, y = lpResumePanel->_fY;
    return {std::ceil(x + opaque.x1), std::ceil(y + opaque.y1), std::floor(x + opaque.x2), std::floor(y + opaque.y2)};
}

void GMainMenu::readDialogs() {
    updateDescriptions();
    const float fGone = -fDialogHeight;
    if (lpResumeButton[0]->isClicked()) {
        lpResumePanel->animatePosition(lpResumePanel->_fX, lpResumePanel->_fY, 0, fGone, 0, GMenuWidgets::kSlideMillis);
        handOver.bQuit = false;
        handOver.bNewGame = false;
        bLeaving = true;
    }
    if (lpResumeButton[1]->isClicked()) {
        fadeIn(lpRequester[kConfirm]);
        lpResumePanel->animateBlendingFactor(1, 0.5f, 0, kDialogFadeMillis);
        lpResumePanel->_bActive = false;
        bDialog = true;
    }
    if (lpResumeButton[2]->isClicked()) {
        lpResumePanel->animatePosition(lpResumePanel->_fX, lpResumePanel->_fY, 0, fGone, 0, GMenuWidgets::kSlideMillis);
        lpResumePanel->_bActive = false;
        lpMainPanel->_bActive = true;
        bDialog = false;
        handOver.nPlaySlot = -1;
        handOver.bNewGame = false;
    }
    if (lpRequesterButton[kConfirm][0]->isClicked()) {
        if (GGame::_lpLevel && handOver.nPlaySlot >= 0)
            GGame::_lpLevel->resetState(handOver.nPlaySlot);
        fadeOut(lpRequester[kConfirm]);
        lpResumePanel->_bActive = true;
        lpResumePanel->animateBlendingFactor(0.5f, 1, 0, kDialogFadeMillis);
        lpResumePanel->animatePosition(lpResumePanel->_fX, lpResumePanel->_fY, 0, fGone, 0, GMenuWidgets::kSlideMillis);
        bLeaving = true;
        handOver.bQuit = false;
        handOver.bNewGame = true;
    }
    if (lpRequesterButton[kConfirm][1]->isClicked()) {
        lpResumePanel->animateBlendingFactor(0.5f, 1, 0, kDialogFadeMillis);
        lpResumePanel->_bActive = true;
        fadeOut(lpRequester[kConfirm]);
    }
    for (GRequester nNotice : {kNoEmail, kNotAvailable, kNoNetwork, kPageFailed})
        if (lpRequesterButton[nNotice][0]->isClicked())
            closeNotice(*this, lpRequester[nNotice]);
    for (int32_t i = 0; i < kServicePanels; i++)
        if (lpServiceClose[i] && lpServiceClose[i]->isClicked())
            closeNotice(*this, lpServicePanel[i]);
}

void GMainMenu::openRequester(GRequester nRequester) {
    openNotice(*this, lpRequester[nRequester], nRequester == kNotAvailable);
}

void GMainMenu::openServicePanel(GServicePanel nPanel) {
    if (!lpServicePanel[nPanel])
        return;
    fillServicePanel(nPanel);
    openNotice(*this, lpServicePanel[nPanel], false);
}
