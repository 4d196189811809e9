#pragma once
// One visit of the game's main menu: the disc with Play, Options and Help over the menu
// machine, a demonstration level rolling through the machine's tracks, the side buttons, the
// dialog panels (options, resume, requesters, the player's music and shake control, the game
// service's scores and achievements) and the full-screen panels (credits, help, rating). The
// visit runs its own frame loop with logic in fixed 10 ms ticks, then tears itself down and
// hands over what the game flow needs. Its state is what the visit keeps between frames; the
// panels beside the menu (GMenuPlayerPanels.h) reach it through this object. Main thread.

#include "GGeometry.h"
#include "GMenuPlayerPanels.h"
#include "KList.h"

#include <array>
#include <cstdint>

class GParticleSystem;
class KWidget;
class KWidgetButton;
class KWidgetGraphic;
class KWidgetSlider;
class KWidgetText;

/** What the menu hands to the game flow. */
struct GMenuHandOver {
    /** The level slot to play (1 once Play was pressed), -1 none. */
    int32_t nPlaySlot = -1;
    /** The player declined to resume the saved game and confirmed a new one. */
    bool bNewGame = false;
    /** The window quit while the menu ran. */
    bool bQuit = false;
};

class GMainMenu {
public:
    /** The panel states, advanced once a tick. */
    enum : int32_t {
        kStateIdle = -1,
        kStateTurnBack = 0,
        kStateTurnAway = 1,
        kStateCreditsOpening = 4,
        kStateCreditsClosing = 5,
        kStateHelpOpening = 14,
        kStateHelpClosing = 15,
        kStateRatingOpening = 20,
        kStateRatingClosing = 21,
    };
    enum GRequester : int32_t {
        kNoEmail = 0,
        kNotAvailable = 1,
        kNoNetwork = 2,
        kConfirm = 3,
        kPageFailed = 4,
        kRequesters = 5
    };
    enum GFullScreen : int32_t { kCredits = 0, kHelp = 1, kRating = 2 };
    enum GServicePanel : int32_t { kLeaderboard = 0, kAchievements = 1, kServicePanels = 2 };
    /** The options panel's buttons that the menu reads (lpOptionButton). */
    enum GOptionButton : int32_t { kShakeButton = 2, kOkButton = 3, kMyMusicButton = 4 };

    /** Esc was pressed: set between frames by the game's event handler, read and cleared by the
     *  visit once a frame (GMainMenuBack.cpp). */
    inline static bool _bBackRequested = false;
    /** The desktop's mail program did not take the tell-a-friend mail, or its browser could
     *  not open the support page: set by the game's event handler when the desktop's helper
     *  ends, seconds after the press, and read by the visit once its requester can open
     *  (readDesktopFailures). A visit starts with neither. */
    inline static bool _bMailFailed = false;
    inline static bool _bPageFailed = false;

    /** Runs one visit: set-up, frames until the player leaves or the window quits, teardown. */
    static GMenuHandOver show();

    GMainMenu() = default;
    GMainMenu(const GMainMenu &) = delete;
    GMainMenu &operator=(const GMainMenu &) = delete;

    // The visit's state.
    int32_t nState = kStateIdle;
    /** The disc's turn in degrees. */
    double fTurn = 0;
    /** Scene brightness (setGamma), channel transition left in units of 500 ms, strength of the
     *  "MAIN_LOADING" overlay. */
    double fBrightness = 1;
    double fTransition = 0;
    double fLoading = 0;
    /** Milliseconds of logic still to run, and until the next puff of smoke. */
    double fTickReserve = 0;
    double fSmokeReserve = 0;
    /** The frame's time in milliseconds. */
    double fFrameMillis = 0;
    bool bDialog = false;
    bool bCovered = false;
    bool bCameFromOptions = false;
    bool bTv = false;
    bool bExpand = false;
    bool bLeaving = false;
    GMenuHandOver handOver;
    /** The sound slider's test click has sounded for the current press. */
    bool bSfxButtonSelected = false;
    /** The shake preview's swap value (0 to 250) and direction. */
    double fSwap = 0;
    bool bSwapDirection = false;
    /** The resume button whose description shows, -1 none. */
    int32_t nHoveredDescription = -1;
    /** Height of the big TV screen (picture 25): where dialogs open. */
    float fDialogHeight = 0;

    // The widgets, built once a visit and deleted at its end.
    KWidget *lpMainPanel = nullptr;
    KWidgetGraphic *lpDisc = nullptr;
    KWidgetButton *lpPlay = nullptr;
    KWidgetButton *lpOptions = nullptr;
    KWidgetButton *lpHelp = nullptr;
    KWidgetButton *lpTellAFriend = nullptr;
    KWidgetButton *lpNewsletter = nullptr;
    KWidgetButton *lpGameService = nullptr;
    KWidgetButton *lpLeaderboard = nullptr;
    KWidgetButton *lpAchievements = nullptr;
    KWidgetButton *lpRating = nullptr;
    KWidgetButton *lpSupport = nullptr;
    KWidget *lpOptionsPanel = nullptr;
    KWidgetButton *lpOptionButton[5] = {};
    KWidgetSlider *lpSlider[2] = {};
    KWidgetGraphic *lpKnob[2] = {};
    KWidgetText *lpOptionText[2] = {};
    KWidgetGraphic *lpWheel[18] = {};
    KWidget *lpResumePanel = nullptr;
    KWidgetButton *lpResumeButton[3] = {};
    KWidget *lpDescription[3] = {};
    KWidget *lpRequester[kRequesters] = {};
    KWidgetButton *lpRequesterButton[kRequesters][2] = {};
    KWidgetGraphic *lpFullScreen[3] = {};
    KWidgetButton *lpRateNow = nullptr;
    KWidgetButton *lpRatingClose = nullptr;
    KWidget *lpServicePanel[kServicePanels] = {};
    KWidgetButton *lpServiceClose[kServicePanels] = {};
    /** What a game-service panel shows of the service's record, made at each opening. */
    KWidget *lpServiceContents[kServicePanels] = {};
    /** The player's music and shake-control panels (GMenuPlayerPanels). */
    GMenuPlayerPanelState players;
    /** The panel that had the input when the open full-screen panel rose (the main panel or the
     *  options panel), given back when it has sunk away; null when a dialog had it. */
    KWidget *lpCoveredPanel = nullptr;

    // Parts of the visit, one file each.
    // GMainMenuBuild.cpp: the widget tree.
    void buildWidgets(bool bFromStartUp);
    void deleteWidgets();
    /** The help panel made anew (its texts follow the swap mode), closed as at the start. */
    void rebuildHelpPanel();
    // GMainMenuSideButtons.cpp, GMainMenuOptions.cpp, GMainMenuServicePanels.cpp: their widgets.
    void buildSideButtons();
    void setUpOptions();
    void buildServicePanels();
    void fillServicePanel(GServicePanel nPanel);
    // GMainMenuDemo.cpp: the demonstration level behind the machine and the chimneys' smoke.
    void startDemo();
    void tickDemo();
    void puffSmoke();
    void stopDemo();
    // GMainMenuDraw.cpp: the warm-up frames and each frame's drawing (not presented).
    void warmUp();
    void draw();
    // GMainMenuStates.cpp: the panel states and the full-screen panels.
    void tickState();
    void openFullScreen(GFullScreen nPanel);
    void closeFullScreen(GFullScreen nPanel);
    /** The main or options panel gives the input to a full-screen panel (lpCoveredPanel). */
    void coverPanel();
    /** No side button takes input (a dialog or a full-screen panel has it). */
    void disableSideButtons();
    /** The side buttons take input again, each as far as its own state allows
     *  (`sideButtonMayTakeInput`). */
    void enableSideButtons();
    void openCreditsWhenIdle();
    // GMainMenuSideButtons.cpp: the side buttons' states each frame and their presses.
    /** The side buttons' members, the one list that building, turning on and off and deleting
     *  them go through. */
    static const std::array<KWidgetButton *GMainMenu::*, 7> kSideButtons;
    /** Whether a side button may take input while the side buttons are on: one that was faded
     *  away (the rating done, the newsletter sent) stays off. */
    bool sideButtonMayTakeInput(const KWidgetButton *lpButton) const;
    void setSideButtonsActive(bool bActive);
    void updateSideButtons();
    void readSideButtons();
    /** A mail or page that failed after its button's press opens its requester (no e-mail,
     *  page not opened) once the menu is at rest; a review page the publisher library could not
     *  open brings the rating button back. */
    void readDesktopFailures();
    // GMainMenuOptions.cpp: the options panel's wheels, knobs, sliders and buttons.
    void openOptions();
    void tickOptions();
    void readOptions();
    // GMainMenuDialogs.cpp: the resume panel, the requesters and the game service's panels.
    void openResume();
    void openRequester(GRequester nRequester);
    void openServicePanel(GServicePanel nPanel);
    /** The resume panel's button under the pointer (0 to 2), -1 none. */
    int32_t resumeButtonUnderPointer() const;
    void updateDescriptions();
    void drawTvNoise();
    /** What the resume panel's opaque face hides of the scene drawn before it this frame, in
     *  whole game pixels; empty while the panel is hidden or see-through. */
    GRectangle sceneCover() const;
    /** Where the main panel's layer draws on the screen: the disc and its buttons, with room for
     *  their pictures' zoom. */
    GRectangle discExtent() const;
    void readDialogs();
    // GMainMenuBack.cpp: Esc closes the open panel or requester as its own button would.
    void readBackRequest();
    KWidgetButton *openPanelCloseButton() const;
    // GMainMenu.cpp: the frame (which presents what draw() drew) and one logic tick.
    void runFrame();
    void tick();
    void readMainButtons();
};
