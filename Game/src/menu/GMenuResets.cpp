// The two resets the main menu uses around its full-screen panels: the credits back to their
// first page before they open, and the help panel's widget pointers forgotten before the panel
// (which owns the widgets) is deleted.

#include "GGame.h"

void GGame::resetCredits() {
    _fCreditsMillis = 0;
    _fCreditsParticlesDelay = 0;
    _bCreditRemoved = false;
}

void GGame::destroyHelpWidgets() {
    _lpWidHelpDoneButton = nullptr;
    for (KWidget *&lpContainer : _lpWidHelpTextContainer)
        lpContainer = nullptr;
}
