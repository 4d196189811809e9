#pragma once
// The main menu's two panels for the player's own settings, built beside the menu: the
// player's music panel (opened by the options panel's my-music button) and the shake-control
// panel (opened by its shake button) with the swap preview. The menu calls these at fixed
// points of its visit; each gets the menu's state (GMainMenu), whose dialog flags, requesters
// and options panel the panels use when they open and close.

class GMainMenu;

namespace GMenuPlayerPanels {

/** Builds both panels, hidden and disabled (after the menu's own widgets). */
void create(GMainMenu &menu);
/** Deletes them (before the menu's own widgets). */
void destroy(GMainMenu &menu);
/** Each logic tick: the sensitivity slider's knob follows its button. */
void tick(GMainMenu &menu);
/** Drawing: the widgets of layer 22 and, while the shake panel shows, the swap preview. */
void draw(GMainMenu &menu);
/** When the song picker was asked for, presents the frame with the picker over it and returns
 *  true; false leaves the frame to the menu. */
bool drawSongPicker(GMainMenu &menu);
/** After each frame: the panels' buttons and sliders. */
void readButtons(GMainMenu &menu);
/** The options panel's buttons. */
void openShakePanel(GMainMenu &menu);
void openMusicPanel(GMainMenu &menu);
/** Whether the shake panel takes swap requests (the preview's balls swap). */
bool isShakePanelEnabled(const GMainMenu &menu);

} // namespace GMenuPlayerPanels
