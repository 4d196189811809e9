// The main menu's drawing: the two warm-up frames of its set-up, then each frame in its layer
// order. While no full-screen panel covers it, the scene: options panel, the disc (turned while
// it turns), the background around the disc's hole, the demonstration's chains and the smoke,
// the machine, the logo, the side buttons, the dimming, the dialogs. Then always: requesters,
// the TV noise over the resume panel, the full-screen panels with the credits and the help,
// the channel picture of the first visit and the "MAIN_LOADING" overlay of the later ones. What
// the resume panel's opaque face hides of the scene is left undrawn.

#include "GMainMenu.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMenuPlayerPanels.h"
#include "GMenuRules.h"
#include "GParticleSystem.h"
#include "GText.h"
#include "KGraphic.h"
#include "KWidget.h"
#include "KWidgetGraphic.h"
#include "KWindow.h"

#include <initializer_list>

namespace {

constexpr int32_t kChannelPicture = 7;
constexpr int32_t kBackgroundPicture = 13;
constexpr int32_t kLogoPicture = 20;
constexpr float kLogoX = 242, kLogoY = 14;

KGraphic *picture(int32_t nId) { return GGame::_lpGfx[nId]; }

void blitWhole(int32_t nId, float fWidth, float fHeight, float fBlend) {
    if (KGraphic *lpPicture = picture(nId))
        lpPicture->blitAlphaRectFxF(0, 0, fWidth, fHeight, 0, 0, 0, 1, fBlend);
}

/** The background in four pieces around the disc's hole (258, 163) to (544, 454), less what
 *  the cover hides; when the cover hides the hole, in the bands around the cover alone. */
void blitBackground(const GRectangle &cover) {
    KGraphic *lpBackground = picture(kBackgroundPicture);
    if (!lpBackground)
        return;
    static const GRectangle kHole{258, 163, 544, 454};
    static const GRectangle kPieces[4] = {{0, 0, 544, 163}, {0, 163, 258, 454}, {0, 454, 800, 600}, {544, 0, 800, 454}};
    GRectangle parts[4 * 4];
    int32_t nParts = 0;
    if (cover.holds(kHole)) {
        nParts = GRectangle{0, 0, 800, 600}.partsOutside(cover, parts);
    } else {
        for (const GRectangle &piece : kPieces)
            nParts += piece.partsOutside(cover, parts + nParts);
    }
    // An opaque picture: drawn without blending.
    for (int32_t i = 0; i < nParts; i++) {
        const auto x1 = static_cast<float>(parts[i].x1), y1 = static_cast<float>(parts[i].y1);
        lpBackground->blitRectFxF(x1, y1, static_cast<float>(parts[i].x2), static_cast<float>(parts[i].y2), x1, y1, 0,
                                  1);
    }
}

void blitLogo(float y) {
    if (KGraphic *lpLogo = picture(kLogoPicture))
        lpLogo->blitAlphaRectFxF(0, 0, 325, 149, kLogoX, y, 0, 1, 1);
}

/** "MAIN_LOADING" in the big font at a blend, centred across the screen. */
void blitLoading(float fBlend) {
    GText *lpFont = GGame::_lpFontBig;
    const char *lpszText = GApp::getMessage(G_MSG_MAIN_LOADING);
    if (!lpFont || !lpszText || !(fBlend > 0))
        return;
    lpFont->setBlend(fBlend);
    lpFont->drawStringCentered(lpszText, 0, 800, 251, 0, 1);
    lpFont->setBlend(1);
}

} // namespace

void GMainMenu::warmUp() {
    KWindow *lpWindow = GGame::_lpKWindow;
    if (!lpWindow)
        return;
    for (int32_t nFrame = 0; nFrame < 2; nFrame++) {
        lpWindow->setWorldView(0, 0, 0, 1, true);
        for (int32_t nId : {121, 122, 123})
            blitWhole(nId, 512, 512, 1);
        for (int32_t nId : {28, 29, 30})
            blitWhole(nId, 800, 600, 0.5f);
        for (int32_t nId : {16, 15})
            blitWhole(nId, 270, 270, 0.5f);
        blitWhole(12, 512, 512, 0.5f);
        blitWhole(21, 256, 512, 0.5f);
        if (fTransition > 0)
            blitWhole(kChannelPicture, 800, 600, 1);
        else
            GGame::setGamma(0);
        if (fLoading > 0)
            blitLoading(1);
        lpWindow->flipBackBuffer(true);
    }
}

GRectangle GMainMenu::discExtent() const {
    if (!lpMainPanel || !lpDisc)
        return {0, 0, 800, 600};
    constexpr double kZoomMargin = 40;
    const double x = lpMainPanel->_fX + lpDisc->_fX, y = lpMainPanel->_fY + lpDisc->_fY;
    return {x - kZoomMargin, y - kZoomMargin, x + lpDisc->_fWidth + kZoomMargin, y + lpDisc->_fHeight + kZoomMargin};
}

void GMainMenu::draw() {
    KWindow *lpWindow = GGame::_lpKWindow;
    if (!lpWindow)
        return;
    lpWindow->setWorldView(0, 0, 0, 1, false);
    if (!bCovered) {
        KWidget::blitAllWidgets(0);
        // What the resume panel hides need not be drawn under it. The disc's layer left undrawn
        // has its animations stepped with the other layers no screen draws.
        const GRectangle cover = sceneCover();
        const bool bTurning = nState == kStateTurnAway || nState == kStateTurnBack;
        if (bTurning)
            lpWindow->setWorldView(0, 165, static_cast<float>(fTurn), 1, false);
        if (bTurning || !cover.holds(discExtent()))
            KWidget::blitAllWidgets(1);
        if (bTurning)
            lpWindow->setWorldView(0, 0, 0, 1, false);
        blitBackground(cover);
        if (GGame::_lpLevel)
            GGame::_lpLevel->blitBallsOnPath(0, cover);
        GParticleSystem::blitList(GGame::_lSystems[0], cover);
        KWidget::blitAllWidgets(33);
        GGame::blitMainMenuMachine(cover);
        GParticleSystem::blitList(GGame::_lSystems[1], cover);
        if (!bTv)
            blitLogo(kLogoY);
        KWidget::blitAllWidgets(32);
        GGame::setGamma(static_cast<float>(fBrightness));
        KWidget::blitAllWidgets(2);
        GMenuPlayerPanels::draw(*this);
    }

    KWidget::blitAllWidgets(10);
    if (bTv) {
        drawTvNoise();
        const float fRestingY = (600 - fDialogHeight) / 2;
        blitLogo(bLeaving ? kLogoY + lpResumePanel->_fY - fRestingY : kLogoY);
        if (!bLeaving && KWidget::_nAnimCount == 0 && !bDialog)
            bTv = false;
    }
    KWidget::blitAllWidgets(3);

    KWidgetGraphic *lpCredits = lpFullScreen[kCredits];
    if (lpCredits->_fBlendingFactor >= 1) {
        const int32_t nResult = GGame::doCredits(lpCredits->_fY, fFrameMillis);
        if ((nResult == 1 || nResult == 2) && nState == kStateIdle)
            closeFullScreen(kCredits);
    } else if (nState == kStateCreditsOpening || nState == kStateCreditsClosing) {
        GGame::doCredits(lpCredits->_fY, fFrameMillis);
    }

    GParticleSystem::blitList(GGame::_lSystems[2]);
    KWidgetGraphic *lpHelpPanel = lpFullScreen[kHelp];
    if (lpHelpPanel->_fBlendingFactor >= 1) {
        if (GGame::doHelp(lpHelpPanel->_fY, fFrameMillis, 1, GGame::_lSystems[2], GGame::_lSystems[3]) &&
            nState == kStateIdle)
            closeFullScreen(kHelp);
    } else if (nState == kStateHelpOpening || nState == kStateHelpClosing) {
        GGame::doHelp(lpHelpPanel->_fY, fFrameMillis, lpHelpPanel->_fBlendingFactor, GGame::_lSystems[2],
                      GGame::_lSystems[3]);
    }
    GParticleSystem::blitList(GGame::_lSystems[3]);

    if (fTransition > 0 && picture(kChannelPicture)) {
        const float fZoom = static_cast<float>(GMenuRules::channelZoom(fTransition));
        if (fTransition > 1) {
            picture(kChannelPicture)->blitAlphaRectFxF(0, 0, 800, 600, 0, 0, 0, fZoom, 1);
            // A tap skips to the fade.
            if (KWidget::_bLeftButtonClicked) {
                KWidget::_bLeftButtonClicked = false;
                fTransition = 1;
            }
        } else {
            picture(kChannelPicture)->blitAlphaRectFxF(0, 0, 800, 600, 0, 0, 0, fZoom, static_cast<float>(fTransition));
        }
    }
    if (fLoading > 0)
        blitLoading(static_cast<float>(fLoading));
}
