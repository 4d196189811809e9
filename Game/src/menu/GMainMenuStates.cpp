// The main menu's panel states, advanced once a tick: the disc turning away to the options and
// back, and the full-screen panels (credits, help, rating) rising over the scene and sinking
// away; opening and closing those panels, and the credits that open after 24 s of idle. A
// full-screen panel takes the input from the disc or the options that had it and gives it back to
// just that one, and to none when a dialog had it.

#include "GMainMenu.h"

#include "GGame.h"
#include "GMenuRules.h"
#include "GParticleSystem.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"


namespace {

constexpr uint32_t kPanelMillis = 500;

} // namespace

void GMainMenu::tickState() {
    switch (nState) {
    case kStateTurnAway:
        fTurn += GMenuRules::kTurnStep;
        if (fTurn < GMenuRules::kTurnEnd)
            break;
        fTurn = GMenuRules::kTurnEnd;
        lpMainPanel->setPosition(0, 0, lpMainPanel->_fWidth, lpMainPanel->_fHeight);
        lpMainPanel->setVisibility(false);
        lpOptionsPanel->setVisibility(true);
        lpOptionsPanel->_bActive = true;
        nState = kStateIdle;
        break;
    case kStateTurnBack:
        fTurn -= GMenuRules::kTurnStep;
        if (fTurn > 0)
            break;
        fTurn = 0;
        lpMainPanel->setPosition(0, 0, lpMainPanel->_fWidth, lpMainPanel->_fHeight);
        lpMainPanel->_bActive = true;
        lpOptionsPanel->_bActive = false;
        lpOptionsPanel->setVisibility(false);
        nState = kStateIdle;
        break;
    case kStateCreditsOpening:
    case kStateHelpOpening:
    case kStateRatingOpening:
        if (KWidget::_nAnimCount != 0)
            break;
        lpFullScreen[nState == kStateCreditsOpening ? kCredits : nState == kStateHelpOpening ? kHelp : kRating]
            ->_bActive = true;
        bCovered = true;
        nState = kStateIdle;
        break;
    case kStateCreditsClosing:
    case kStateHelpClosing:
    case kStateRatingClosing:
        if (KWidget::_nAnimCount != 0)
            break;
        // Over a dialog nothing is given back: the dialog keeps the input, and the side buttons
        // stay off until it has closed.
        if (lpCoveredPanel) {
            lpCoveredPanel->_bActive = true;
            if (nState != kStateCreditsClosing)
                enableSideButtons();
        }
        lpCoveredPanel = nullptr;
        KWidget::_bLeftButtonClicked = false;
        GGame::_fIdleMillis = 0;
        nState = kStateIdle;
        break;
    default:
        break;
    }
}

void GMainMenu::coverPanel() {
    lpCoveredPanel = lpMainPanel->_bActive ? lpMainPanel : lpOptionsPanel->_bActive ? lpOptionsPanel : nullptr;
    if (lpCoveredPanel)
        lpCoveredPanel->_bActive = false;
}

void GMainMenu::disableSideButtons() { setSideButtonsActive(false); }

void GMainMenu::enableSideButtons() { setSideButtonsActive(true); }

void GMainMenu::openFullScreen(GFullScreen nPanel) {
    coverPanel();
    if (nPanel == kCredits) {
        GGame::resetCredits();
        nState = kStateCreditsOpening;
    } else {
        disableSideButtons();
        if (nPanel == kHelp)
            GGame::resetHelp();
        GParticleSystem::destroyList(GGame::_lSystems[2]);
        GParticleSystem::destroyList(GGame::_lSystems[3]);
        nState = nPanel == kHelp ? kStateHelpOpening : kStateRatingOpening;
    }
    KWidgetGraphic *lpPanel = lpFullScreen[nPanel];
    lpPanel->setBlendingFactor(0.0001f);
    lpPanel->animateBlendingFactor(0, 1, 0, kPanelMillis);
    lpPanel->animatePosition(0, 600, 0, 0, 0, kPanelMillis);
}

void GMainMenu::closeFullScreen(GFullScreen nPanel) {
    GGame::_fIdleMillis = 0;
    KWidgetGraphic *lpPanel = lpFullScreen[nPanel];
    lpPanel->_bActive = false;
    lpPanel->setBlendingFactor(0.9999f);
    lpPanel->animateBlendingFactor(1, 0, 0, kPanelMillis);
    lpPanel->animatePosition(0, 0, 0, 600, 0, kPanelMillis);
    bCovered = false;
    if (nPanel == kHelp)
        GParticleSystem::destroyList(GGame::_lSystems[2]);
    nState = nPanel == kCredits ? kStateCreditsClosing : nPanel == kHelp ? kStateHelpClosing : kStateRatingClosing;
}

void GMainMenu::openCreditsWhenIdle() {
    if (nState == kStateIdle && GGame::_fIdleMillis >= GMenuRules::kIdleCreditsMillis && lpMainPanel->_bActive &&
        lpMainPanel->_bVisible && lpFullScreen[kCredits]->_fBlendingFactor == 0)
        openFullScreen(kCredits);
}
