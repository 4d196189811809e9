// The reset the main menu uses before its credits open: back to their first page, and no tap
// from before them counts as one that closes them. (The help panel's reset and the forgetting
// of its widgets belong to the help panel, game_help.)

#include "GGame.h"
#include "KWidget.h"

void GGame::resetCredits() {
    _fCreditsMillis = 0;
    _fCreditsParticlesDelay = 0;
    _bCreditRemoved = false;
    KWidget::_bLeftButtonClicked = false;
}
