#pragma once
// The minigame object: the one GMinigame of the game (made by the game's start-up right after
// the level object, held in GGame::_lpMinigame). It borrows the level object's active slot,
// launchers, bodies, particles and pause menu; what belongs to the minigame alone lives here:
// its two state slots (one per level slot; slot 1 is saved with the game), its phase, result and
// screen fade, and its widgets.
//
// The object holds two 12 KB records: make it with new.

#include "GFade.h"
#include "GMinigameState.h"
#include "KObjectBase.h"

#include <cstdint>

class GWidgetNumber;
class KWidget;
class KWidgetButton;
class KWindow;

class GMinigame : public KObjectBase {
public:
    static constexpr int32_t kStatNumbers = 7;
    static constexpr int32_t kPopupWidgets = 5;

    /** Result -1, slot 0, phase 0, no widgets, no pause request; both state slots zero-filled,
     *  so that nothing is ever saved from memory that was not written. */
    explicit GMinigame(KWindow *lpKWindow);
    ~GMinigame() override;
    GMinigame(const GMinigame &) = delete;
    GMinigame &operator=(const GMinigame &) = delete;

    /** Clears the minigame-in-progress flag of the level object's active slot (the argument
     *  selects nothing); the state slots are not touched. */
    void resetState(int32_t nSlot);

    KWindow *_lpKWindow = nullptr;
    /** -1 while the minigame runs; then 1 back to the menu, 3 go on, 0 exit. */
    int32_t _nResult = -1;
    /** A copy of the level object's active slot, 0 or 1. */
    int32_t _nActiveState = 0;
    int32_t _nPhase = 0;
    GMinigameState _state[2];
    /** Brightness of the screen, 0 black to 1 full. */
    GFade _screenFade;
    /** Milliseconds of the current frame; non-zero only during the first tick of a frame. */
    double _fElapsedMillis = 0;

    // The cards and the HUD (null while they do not exist).
    KWidget *_lpStartupCard = nullptr;
    KWidgetButton *_lpPlayButton = nullptr;
    KWidget *_lpCompletionCard = nullptr;
    GWidgetNumber *_lpStatNumber[kStatNumbers] = {};
    KWidgetButton *_lpOkButton = nullptr;
    KWidgetButton *_lpLeaveButton = nullptr;
    KWidget *_lpInterface = nullptr;
    GWidgetNumber *_lpScoreNumber = nullptr;
    GWidgetNumber *_lpCoinsNumber = nullptr;
    KWidgetButton *_lpMenuButton = nullptr;
    /** Borrowed from the level's pause menu: its root and its four buttons; never deleted here. */
    KWidget *_lpPopup[kPopupWidgets] = {};

    // The start-up card's demonstration.
    bool _bDemo = false;
    double _fDemoClock = 0;
    double _fDemoTrailTimer = 0;
    bool _bDemoPopped = false;
    float _fDemoBalloonAlpha = 0;
    float _fDemoGlow = 0;
    float _fDemoSpin[2] = {};

    /** Set by the focus handler when the application loses focus; read by the next tick. */
    bool _bPauseReq = false;
    /** While set, the ticks skip physics, launchers, balloons and shots. */
    bool _bPaused = false;
    /** 1, never changed: an explosion makes 20 sparks (10 at 0). */
    int32_t _nEffectsLevel = 1;
};
