// Stand-ins for the parts of the main menu that are built beside it: the player's music and
// shake-control panels. Each does the least that keeps the menu whole: the options panel's
// shake and my-music buttons open the not-available notice, so that no button is dead. When the
// real part is built, its stand-in here is deleted.

#include "GMainMenu.h"
#include "GMenuPlayerPanels.h"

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
