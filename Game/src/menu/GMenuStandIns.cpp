// Stand-ins for the parts of the main menu that are built beside it: the help panel's
// demonstration and the player's music and shake-control panels. Each does the least that
// keeps the menu whole: the help panel shows its picture and a Done button that closes it, and
// the options panel's shake and my-music buttons open the not-available notice, so that no
// button is dead. When the real part is built, its stand-in here is deleted.

#include "GApp.h"
#include "GGame.h"
#include "GMainMenu.h"
#include "GMenuPlayerPanels.h"
#include "GMenuWidgets.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"

// The help panel.

void GGame::createHelpWidgets(KWidgetGraphic *lpBackground) {
    _lpWidHelpDoneButton = GMenuWidgets::makeStripButton(lpBackground, 328, 495, 144, 45, _lpFontSmall, 28,
                                                         GApp::getMessage(G_MSG_HELP_DONE));
    _lpWidHelpDoneButton->setTextOffset(-2, 0);
}

void GGame::resetHelp() {}

bool GGame::doHelp(float, double, float, KList<GParticleSystem> &, KList<GParticleSystem> &) {
    return _lpWidHelpDoneButton && _lpWidHelpDoneButton->isClicked();
}

// The player's music and shake-control panels.

namespace GMenuPlayerPanels {

void create(GMainMenu &) {}
void destroy(GMainMenu &) {}
void tick(GMainMenu &) {}
void draw(GMainMenu &) {}
bool drawSongPicker(GMainMenu &) { return false; }
void readButtons(GMainMenu &) {}
void openShakePanel(GMainMenu &menu) { menu.openRequester(GMainMenu::kNotAvailable); }
void openMusicPanel(GMainMenu &menu) { menu.openRequester(GMainMenu::kNotAvailable); }
bool isShakePanelEnabled(const GMainMenu &) { return false; }

} // namespace GMenuPlayerPanels
