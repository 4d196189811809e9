#pragma once
// The minigame object: the one GMinigame of the game (made by the game's start-up right after
// the level object, held in GGame::_lpMinigame). It borrows the level object's active slot,
// launchers, bodies, particles and pause menu; what belongs to the minigame alone lives here:
// its two state slots (one per level slot; slot 1 is saved with the game), its phase, result and
// screen fade, and its widgets.
//
// The object holds two 12 KB records: make it with new.
//
// Its operations live in one file per role: GMinigame.cpp (the object and the balloon free
// list), GMinigameSetup.cpp (dealing a minigame), GMinigameBalloons.cpp (the balloons' tick and
// the pops), GMinigameCollide.cpp (shots and rings against balloons), GMinigameCoins.cpp (coins
// waiting for a falling-item slot), GMinigameBursts.cpp (particles), GMinigameDraw.cpp (the
// balloons drawn), GMinigameLoop.cpp (the frame loop and its tick), GMinigamePhases.cpp (phases
// and pause menu), GMinigameInterface.cpp (the bar and gauge), GMinigameCards.cpp (the cards)
// and GMinigameDemo.cpp (the start card's demonstration); their arithmetic is in
// GMinigameRules.
//
// A minigame object made without a window plays without pictures: nothing is loaded or shown
// and the window is not asked whether it quits (tests and benchmarks drive it so).

#include "GFade.h"
#include "GGeometry.h"
#include "GMinigameState.h"
#include "KObjectBase.h"

#include <cstdint>

class GWidgetNumber;
class KWidget;
class KWidgetButton;
class KWindow;

/** The minigame's phases. */
enum GMinigamePhase : int32_t {
    G_MINIGAME_SETUP = 0,
    G_MINIGAME_STARTUP_CARD = 1,
    G_MINIGAME_STARTUP_LEAVING = 2,
    G_MINIGAME_PLAYING = 3,
    /** A new-score card; nothing enters it. */
    G_MINIGAME_NEW_SCORE = 4,
    G_MINIGAME_COMPLETED = 5,
    G_MINIGAME_LEAVING = 6,
    G_MINIGAME_PAUSED = 7,
    G_MINIGAME_PAUSE_CLOSING = 8,
    /** The two-player set-up cards; nothing enters them. */
    G_MINIGAME_TWO_PLAYER_SETUP = 9,
    G_MINIGAME_TWO_PLAYER_CANCEL = 10,
};

class GMinigame : public KObjectBase {
public:
    static constexpr int32_t kStatNumbers = 7;
    static constexpr int32_t kPopupWidgets = 5;
    /** Coins that wait for a free falling-item slot: more than a minigame can ever drop. */
    static constexpr int32_t kMaxWaitingCoins = 3 * GMinigameState::kBalloons;

    /** Result -1, slot 0, phase 0, no widgets, no pause request; both state slots zero-filled,
     *  so that nothing is ever saved from memory that was not written. */
    explicit GMinigame(KWindow *lpKWindow);
    ~GMinigame() override;
    GMinigame(const GMinigame &) = delete;
    GMinigame &operator=(const GMinigame &) = delete;

    /** Clears the minigame-in-progress flag of the level object's active slot (the argument
     *  selects nothing); the state slots are not touched. */
    void resetState(int32_t nSlot);

    /** The active state slot. */
    GMinigameState &state() { return _state[_nActiveState == 1 ? 1 : 0]; }
    /** Takes the head of the active state's free list; -1 when every balloon is in use. */
    int32_t allocateBalloon();
    /** Puts a balloon in use back on the head of the free list; a bad index or a balloon that
     *  is already free is refused (an assertion) and changes nothing. */
    void freeBalloon(int32_t nIndex);

    // The frame loop (GMinigameLoop.cpp).
    /** Runs one minigame: 1 back to the menu, 3 go on, -1 when the window quit first. */
    int32_t play();
    /** play's steps: the preparation up to the first frame; one frame with its ticks (fLag is
     *  the loop's lag counter, 0 at the start); one logic tick; the drawing; the clean-up. */
    void begin();
    void runFrame(double &fLag);
    void tick();
    void drawFrame();
    void end();
    /** The loop is over: a result is set and the screen has faded, or the window quit. */
    bool isOver() const;
    /** The height of the playfield above the bottom bar: 600 less a quarter of the bar's. */
    static double playfieldHeight();

    // Phases and pause menu (GMinigamePhases.cpp).
    void setPhase(int32_t nPhase);
    void movePhase();
    void moveInterface();
    void movePopupMenu();

    // Balloons, mines and shots (GMinigameSetup.cpp, GMinigameBalloons.cpp,
    // GMinigameCollide.cpp, GMinigameDraw.cpp).
    /** Deals a new minigame into the state of the level object's active slot. */
    void setup();
    void moveBalloons();
    void collide();
    /** Pops a floating balloon hit at point by launcher nLauncher's shot or by a ring. */
    void explodeBalloon(int32_t nIndex, int32_t nLauncher, GPoint point, bool bByRing);
    void blitBalloons();

    // Coins that found no free falling-item slot (GMinigameCoins.cpp).
    /** Drops a five-coin item for player 0 at the point, or keeps it until a slot is free. */
    void dropCoin(GPoint point);
    /** Drops the kept coins, oldest first, while slots are free. */
    void releaseWaitingCoins();

    // Interface and cards (GMinigameInterface.cpp, GMinigameCards.cpp, GMinigameDemo.cpp).
    void createInterface();
    void destroyInterface();
    void blitInterface();
    void createStartupCard();
    void destroyStartupCard();
    void createCompletionCard();
    void destroyCompletionCard();
    void blitCards();
    /** One frame of the start card's demonstration, fElapsed milliseconds after the last. */
    void blitDemo(double fElapsed);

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
    /** The coin's fall: its speed and how far it has dropped. */
    float _fDemoSpin[2] = {};

    /** Set by the focus handler when the application loses focus; read by the next tick. */
    bool _bPauseReq = false;
    /** The player pressed Esc: in play it pauses, in the open pause menu it goes on (cleared
     *  every tick and when a minigame starts). */
    bool _bEscapeReq = false;
    /** While set, the ticks skip physics, launchers, balloons and shots. */
    bool _bPaused = false;
    /** 1, never changed: an explosion makes 20 sparks (10 at 0). */
    int32_t _nEffectsLevel = 1;

    /** Coins waiting for a free falling-item slot, oldest first. They live beside the state
     *  record, not in it: the record's layout is the saved game's. */
    GPoint _waitingCoin[kMaxWaitingCoins];
    int32_t _nWaitingCoins = 0;
};
