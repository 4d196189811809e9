// Esc in the main menu: the panel or requester on top closes as its own button would close it
// (OK, cancel, Done, close), the credits as a tap closes them. Like a press, it counts only
// while nothing is in motion; the disc alone has nothing to close.

#include "GMainMenu.h"

#include "GGame.h"
#include "GMenuPlayerPanels.h"
#include "GParticleSystem.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"

#include <initializer_list>

KWidgetButton *GMainMenu::openPanelCloseButton() const {
    // Requesters come over every other panel; the resume panel's and the options' own panels
    // come over those.
    if (lpRequester[kConfirm]->_bActive)
        return lpRequesterButton[kConfirm][1];
    for (GRequester nNotice : {kNoEmail, kNotAvailable, kNoNetwork, kPageFailed})
        if (lpRequester[nNotice]->_bActive)
            return lpRequesterButton[nNotice][0];
    for (int32_t i = 0; i < kServicePanels; i++)
        if (lpServicePanel[i] && lpServicePanel[i]->_bActive)
            return lpServiceClose[i];
    if (KWidgetButton *lpOk = GMenuPlayerPanels::openPanelOkButton(*this))
        return lpOk;
    if (lpResumePanel->_bActive)
        return lpResumeButton[2];
    if (lpFullScreen[kHelp]->_bActive)
        return GGame::_lpWidHelpDoneButton;
    if (lpFullScreen[kRating]->_bActive)
        return lpRatingClose;
    if (lpOptionsPanel->_bActive)
        return lpOptionButton[kOkButton];
    return nullptr;
}

void GMainMenu::readBackRequest() {
    const bool bBack = _bBackRequested;
    _bBackRequested = false;
    if (!bBack || bLeaving || nState != kStateIdle || KWidget::_nAnimCount != 0)
        return;
    if (lpFullScreen[kCredits]->_bActive) {
        GParticleSystem::destroyList(GGame::_lSystems[2]);
        closeFullScreen(kCredits);
    } else if (KWidgetButton *lpClose = openPanelCloseButton()) {
        // Read with the clicks after this frame.
        lpClose->_bClicked = true;
    }
}
