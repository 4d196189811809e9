// Esc in the main menu: the panel on top closes as its own button would close it (OK, cancel,
// Done, close), the credits as a tap closes them. Like a press, it counts only while what it
// closes is at rest; the disc alone has nothing to close. A requester, and a panel whose one
// button closes it, answers Esc itself (those buttons answer the keys).

#include "GMainMenu.h"

#include "GGame.h"
#include "GMenuPlayerPanels.h"
#include "GParticleSystem.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"

KWidgetButton *GMainMenu::openPanelCloseButton() const {
    // Requesters come over every other panel (an Esc reaches here while one is still fading in);
    // the resume panel's and the options' own panels come over those.
    for (const KWidget *lpBox : lpRequester)
        if (lpBox->_bActive)
            return nullptr;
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
    if (!bBack || bLeaving || nState != kStateIdle)
        return;
    if (lpFullScreen[kCredits]->_bActive) {
        GParticleSystem::destroyList(GGame::_lSystems[2]);
        closeFullScreen(kCredits);
    } else if (KWidgetButton *lpClose = openPanelCloseButton(); lpClose && !lpClose->isInMotion()) {
        // Read with the clicks after this frame.
        lpClose->_bClicked = true;
    }
}
