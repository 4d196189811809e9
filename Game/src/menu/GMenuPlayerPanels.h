#pragma once
// The main menu's two panels for the player's own settings, built beside the menu: the
// player's music panel (opened by the options panel's my-music button) and the shake-control
// panel (opened by its shake button) with the swap preview. The menu calls these at fixed
// points of its visit; each gets the menu's state (GMainMenu), whose dialog flags, requesters
// and options panel the panels use when they open and close.

#include <cstdint>

class GMainMenu;
class GNamesFont;
class KWidget;
class KWidgetButton;
class KWidgetEdit;
class KWidgetGraphic;
class KWidgetSlider;

/** What the visit keeps of the two panels between frames. */
struct GMenuPlayerPanelState {
    /** The player's music panel: buttons 0 OK, 1 pick songs, 2 play and pause, 3 stop, 4 next,
     *  5 previous; fields 0 title, 1 album, 2 artist. */
    KWidget *lpMusicPanel = nullptr;
    KWidgetButton *lpMusicButton[6] = {};
    KWidgetEdit *lpMusicField[3] = {};
    /** The font of the song display once it has shown a name that the language's font cannot
     *  draw: the songs' names may be written in any script the game has pages for. */
    GNamesFont *lpSongNamesFont = nullptr;
    /** The shake-control panel: buttons 0 OK, 1 swap by shaking, 2 swap by second tap. */
    KWidget *lpShakePanel = nullptr;
    KWidget *lpSensitivityGroup = nullptr;
    KWidgetButton *lpShakeButton[3] = {};
    KWidgetSlider *lpSensitivity[1] = {};
    KWidgetGraphic *lpSensitivityKnob[1] = {};
    /** The song picker was asked for: it shows at the end of the next frame. */
    bool bSongPickerRequested = false;
    /** The sensitivity slider's click has sounded for the current press. */
    bool bSensitivityClicked = false;
};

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
/** The OK button of the panel that is open (Esc presses it); null while neither is. */
KWidgetButton *openPanelOkButton(const GMainMenu &menu);

} // namespace GMenuPlayerPanels
