#pragma once
// The level object: the one GLevel of the game, with its two level slots (slot 0 the main
// menu's demonstration level, slot 1 the player's game), the particle lists, fades, rewards and
// per-player input of the level, and the level's widgets while a level runs. Every operation
// works on the active slot, _state[_nActiveState].
//
// The object holds two 4.4 MB records: make it with new, never on the stack.
//
// Its operations live in one file per role: GLevel.cpp (the object), GLevelSetup.cpp (resets,
// set-up and clean-up), GLevelTable.cpp ("leveltable.ini"), GLevelFile.cpp (the level file),
// GLevelOverlays.cpp, GLevelSwitches.cpp and GLevelPuzzles.cpp (its sections); the chain,
// launchers, matching, bonuses, phases, interface and drawing add theirs beside them.

#include "GFade.h"
#include "GGeometry.h"
#include "GResourceTables.h"
#include "GSaveStatus.h"
#include "GStateFormat.h"
#include "KList.h"
#include "KObjectBase.h"

#include <cstddef>
#include <cstdint>
#include <string>

class GLevelHelp;
class GLevelMusicSink;
class GParticleSystem;
class GReward;
namespace GShotRules {
struct GCandidate;
}
class GText;
class GWidgetNumber;
class KIniReader;
class KWidget;
class KWidgetButton;
class KWidgetGraphic;
class KWidgetText;
class KWindow;
struct KEvent;

/** The level phases. */
enum GLevelPhase : int32_t {
    G_PHASE_NONE = 0,
    G_PHASE_STARTUP_CARD = 1,
    G_PHASE_STARTUP_CARD_LEAVING = 2,
    G_PHASE_PLAYING = 3,
    G_PHASE_PAYOFF = 4,
    G_PHASE_RESULT_CARD = 6,
    G_PHASE_LEAVING = 7,
    G_PHASE_PAUSED = 8,
    G_PHASE_PAUSE_CLOSING = 9,
};

/** One player's input, latched once a frame. */
struct GLevelInput {
    /** Where the player wants the launcher, 0 to 800, and the pointer's y. */
    double x = 0;
    double y = 0;
    bool bFire = false;
    bool bSwap = false;
    int32_t nCursor = 3;
};

// The process-wide input requests that device events raise and GLevel::updateInput latches.
extern bool g_bTouchFire;
extern bool g_bColorSwap;
extern bool g_bIsShaking;
extern bool g_bHasAccelPos;
extern float g_fAccelPos[3];
/** A two-finger swap happened: touches neither aim nor swap until the fingers are lifted. */
extern bool g_bWaitTouchEnd;
/** True while GLevel::play runs its frame loop (the focus handler saves the game only then). */
extern bool g_bPlaying;

class GLevel : public KObjectBase {
public:
    static constexpr int32_t kParticleLists = 14;
    static constexpr int32_t kAchievements = 8;
    static constexpr int32_t kLastLevel = 111;
    /** Room for a tutorial bubble's text. */
    static constexpr int32_t kBubbleTextSize = 2048;
    /** The bubbles' text style: the small font at this zoom. */
    static constexpr float kBubbleTextZoom = 0.714f;

    /** Builds both slots reset for a new game (resetState) and clears the input requests. */
    explicit GLevel(KWindow *lpKWindow);
    ~GLevel() override;
    GLevel(const GLevel &) = delete;
    GLevel &operator=(const GLevel &) = delete;

    /** The active slot. */
    GState &state() { return _state[_nActiveState == 1 ? 1 : 0]; }

    // Members.
    /** 0 under the lower path layer, 11 between the layers, 2 above the puzzles, 1 ball
     *  explosions, 7 and 8 launcher 0's ball effects, 9 and 10 launcher 1's, 12 and 13 the help
     *  page's; 3 to 6 moved every tick and drawn by their owners. */
    KList<GParticleSystem> _particles[kParticleLists];
    /** Screen brightness, 0 black to 1 full. */
    GFade _screenFade;
    /** Visibility of launcher 0 and launcher 1. */
    GFade _launcherFade[2];
    /** Milliseconds of the current frame; non-zero only in the first tick of a frame. */
    double _fElapsedMillis = 0;
    KList<GReward> _rewards;
    /** Two words of the phase logic, -1 after construction. */
    int32_t _nPhaseLogic[2] = {-1, -1};
    KWindow *_lpKWindow = nullptr;
    int32_t _nActiveState = 0;
    int32_t _nPhase = G_PHASE_NONE;
    /** Used by the interface. */
    bool _bInterfaceFlag = false;
    bool _bPaused = false;
    GState _state[2];
    /** -1 while a level runs, then 1 menu, 2 again, 3 next. */
    int32_t _nResult = -1;
    GLevelInput _input[2];
    /** Milliseconds of the tutorial. */
    double _fTutorialClock = 0;
    /** 111 during play. */
    int32_t _nLastLevel = kLastLevel;
    KWidget *_lpWidRoot = nullptr;
    // The interface bar (null when none).
    KWidget *_lpInterface = nullptr;
    KWidgetButton *_lpMenuButton = nullptr;
    GWidgetNumber *_lpScoreNumber = nullptr;
    /** Player 1's score counter: nothing makes it; it is only cleared. */
    GWidgetNumber *_lpScoreNumber2 = nullptr;
    GWidgetNumber *_lpCoinsNumber = nullptr;
    /** The full-screen help page, on layer 3. */
    KWidgetGraphic *_lpHelpGraphic = nullptr;
    // The cards (each root null when the card does not exist).
    KWidget *_lpStartupCard = nullptr;
    GWidgetNumber *_lpStartupLevelNumber = nullptr;
    KWidget *_lpCompletionCard = nullptr;
    KWidgetText *_lpCompletionCaption = nullptr;
    /** Score, coins, bonuses caught, waves and best combo; StatMax is the number after the "/"
     *  of the bonuses caught (the items released). */
    GWidgetNumber *_lpCompletionStat[5] = {};
    GWidgetNumber *_lpCompletionStatMax = nullptr;
    KWidgetText *_lpCompletionWavesText = nullptr;
    KWidgetText *_lpCompletionBallsText = nullptr;
    KWidgetButton *_lpCompletionOk = nullptr;
    KWidgetButton *_lpCompletionMenu = nullptr;
    KWidgetButton *_lpCompletionReplay = nullptr;
    KWidget *_lpGameOverCard = nullptr;
    KWidgetButton *_lpGameOverReplay = nullptr;
    KWidgetButton *_lpGameOverMenu = nullptr;
    KWidget *_lpNewScoreCard = nullptr;
    GWidgetNumber *_lpNewScoreNumber = nullptr;
    KWidget *_lpTwoPlayerCard = nullptr;
    KWidgetButton *_lpTwoPlayerCancel = nullptr;
    KWidget *_lpTwoPlayerAction1 = nullptr;
    KWidget *_lpTwoPlayerDone1 = nullptr;
    KWidget *_lpTwoPlayerAction2 = nullptr;
    KWidget *_lpTwoPlayerDone2 = nullptr;
    KWidget *_lpTwoPlayerWait2 = nullptr;
    /** Blend of each player's launcher preview on the two-player card. */
    double _fPreviewBlend[2] = {};
    // The pause menu: continue, help, menu and exit, and under them the lines that tell whether
    // the journey is saved (their widget's children).
    KWidget *_lpPopupMenu = nullptr;
    KWidgetButton *_lpPopupButton[4] = {};
    KWidget *_lpPopupStatus = nullptr;
    /** The save's state the lines show (GSaveStatus::GState), -1 before the first. */
    int32_t _nPopupStatus = -1;
    /** The mark of the latest pause's save (GSaveStatus), which the lines follow; 0 before the
     *  first pause. */
    uint32_t _nPauseSave = 0;
    // The tutorial layer and each bubble's OK and Skip buttons.
    KWidget *_lpTutorial = nullptr;
    KWidgetButton *_lpTutorialOk[2] = {};
    KWidgetButton *_lpTutorialSkip[2] = {};
    int32_t _nStartLevel = 0;
    /** The music cross-fade: current and incoming track, and the fade between them. */
    GMusicId _nMusicCurrent = -1;
    GMusicId _nMusicNext = -1;
    GFade _musicFade;
    /** The danger warning may switch on: from a level's start (beginLevel) to its end
     *  (endLevel); never in the menu's or the help's demonstration. */
    bool _bWarningAllowed = false;
    /** The first two: the pull-back of the two path heads. */
    double _fHeadPull[32] = {};
    KList<GParticleSystem> *_lpExplosionParticles = nullptr;
    /** One trail list per falling-item slot. */
    KList<GParticleSystem> _trails[GState::kMaxCatchables];
    /** The aiming guide of each launcher, decoration only: its pulse phase (in ticks of 10 ms),
     *  the timer of its particle steps (milliseconds), where the launcher stood at the last frame
     *  and the timer of the guide's end marker (milliseconds). */
    struct GGuide {
        double fPhase = 0;
        double fParticleTimer = 0;
        GPoint lastPos{-10000, -10000};
        double fStopTimer = 0;
    };
    GGuide _guide[2];
    /** A focus loss asked the level to pause (cleared by the interface every tick). */
    bool _bFocusPauseReq = false;
    /** The player pressed Esc: in play it pauses, in the open pause menu it goes on (cleared
     *  every tick and when a level starts). */
    bool _bEscapeReq = false;
    /** Milliseconds the start-up card has been shown. */
    double _fCardTimer = 0;
    /** The debug keys' latches (E, M, Z, X, S, N, R); they only ever get cleared. */
    bool _bDebugKeyLatch[7] = {};

    // Tables.
    /** Red, green, blue (0 to 255) of each ball colour 0 to 10. */
    static const double _fBallBaseColor[11][3];
    /** Cursor index by ball kind 0 to 10. */
    static const int32_t _nCursorIdx[11];
    /** Animation of each bonus kind's falling item, -1 for the coins. */
    static const int32_t _nCatchableBonusAnim[GState::kBonusKinds];
    /** Bonus group of each bonus kind. */
    static const int32_t _nBonusGroup[GState::kBonusKinds];
    static const char *const g_szGameCenterAchievementId[kAchievements];
    inline static char g_szGameCenterAchievementTitle[kAchievements][128] = {};
    inline static char g_szGameCenterAchievementName[kAchievements][256] = {};
    /** The help screen drawn on the help page; null: the page shows its picture and a tap
     *  leaves it. Not owned. */
    inline static GLevelHelp *_lpHelp = nullptr;
    /** Where the level's music goes; null: the game's music player. Not owned. */
    inline static GLevelMusicSink *_lpMusicSink = nullptr;

    // Level set-up and tables (GLevelSetup.cpp, GLevelTable.cpp).
    /** Prepares slot 0 or 1 for a new game. */
    void resetState(int32_t nSlot);
    /** Makes slot 0 the main menu's demonstration level. */
    void resetForMenu();
    /** Prepares the launchers for a minigame. */
    void resetForMinigame();
    /** Fills the active slot's level-table values from "leveltable.ini". */
    void readLevelTable();
    /** Looks the active level up in the family "<key>1" to "<key>20" of a section: the first
     *  "first,last,value" entry that covers it gives the value, none gives 0 (true both ways);
     *  a malformed entry reached before a match gives false, value untouched. */
    bool readLevelValue(KIniReader *lpReader, const char *lpszSection, const char *lpszKey, int32_t &nValue);
    /** Clears the active slot's per-level state and prepares the launchers. */
    void setup();
    /** At the end of a level: deletes the particle systems and rewards, and the active slot's
     *  physics bodies. */
    void cleanup();
    /** The active slot's next bonus id; never -1. */
    int32_t getBonusId();

    // The level file (GLevelFile.cpp, GLevelOverlays.cpp, GLevelSwitches.cpp, GLevelPuzzles.cpp).
    /** Reads a level file ("level%ld.ini" or "menu.ini") into the active slot; bad content ends
     *  the game with "ERR_CONTENTS" naming the file. */
    void readLevel(const char *lpszName);
    /** Each reads its sections from the open level file named lpszFile; false on bad content. A
     *  section the level has no room for, an overlay of an unknown type and an arrow of a switch
     *  the level does not have are skipped with a log line naming the file and the section. The
     *  overlays are read after the switches (their arrows are checked against them). */
    bool readLevelOverlays(KIniReader *lpReader, const char *lpszFile);
    bool readLevelSwitches(KIniReader *lpReader, const char *lpszFile);
    bool readLevelPuzzles(KIniReader *lpReader, const char *lpszFile);
    /** Index of the ball path's sub-path tagged with a colour name ("#rrggbb"), -1 when none. */
    int32_t getPathFromColor(const char *lpszColor);
    /** Appends a switch between a main and a side sub-path; false when five exist. */
    bool addSwitch(int32_t nMainPath, int32_t nSidePath, bool bSideByDefault);
    /** Screen point, segment, angle and layer of a ball from its sub-path and distance. */
    void updateBallLocation(GBall *lpBall);

    // The level loop (GLevelLoop.cpp, GLevelTick.cpp, GLevelPrepare.cpp).
    /** Runs one level; 1 menu, 2 again, 3 next, 0 when the window quits. */
    int32_t play();
    /** play's steps: the preparation up to the opening phase; one frame with its ticks (fLag is
     *  the loop's lag counter, 0 at the start); one logic tick; the level's drawing in its layer
     *  order; the clean-up after the loop. */
    void beginLevel();
    void runFrame(double &fLag);
    void tick();
    void drawFrame();
    /** Without a window: the widget tree's animations step as if the level were drawn. */
    void stepWidgets();
    void endLevel();
    /** "level%ld.ini" with the active slot's level file number. */
    void levelFileName(char *lpszName, size_t nSize);
    /** "level%ld.ini" with a level file number. */
    static void levelFileName(int32_t nLevelFile, char *lpszName, size_t nSize);

    // Waves and balls.
    void addWave(double fStart, double fSpeed, int32_t nBalls, int32_t nPath);
    void launchWave(int32_t nWave);
    int32_t getNextWave(int32_t nWave);
    void removeWave(int32_t nWave);
    void joinWaves(int32_t nFront, int32_t nBack);
    void splitWave(int32_t nWave, int32_t nIndex, bool bFlag);
    void insertBall(const GBall *lpBall, int32_t nWave, int32_t nIndex, bool bAfter);
    double getBallsDistanceOnPath(const GBall *lpA, const GBall *lpB);
    int32_t getPusherWave(int32_t nWave);
    bool hasPushableBalls(int32_t nWave, int32_t &nPusherWave);
    void moveWavesOnPath();
    void moveBallsOnPath();
    void matchBallsOnPath();
    /** Explodes balls nFirst to nEnd - 1 of a wave; only an explosion the player caused scores,
     *  and nPlayer is the wave's new owner. */
    void explodeBalls(int32_t nWave, int32_t nFirst, int32_t nEnd, bool bByPlayer, int32_t nPlayer);
    void collideWaves();
    void intersectWaves();
    bool intersectBallWithWaves(int32_t nWave, int32_t nBall);
    void checkEntrySwitch(GBall *lpBall, int32_t nWave);
    void checkExitReEntrySwitch(GBall *lpBall, int32_t nPusherPath);
    void checkExitSwitch(GBall *lpBall);
    void explodePusher(int32_t nWave, GBall *lpBall);
    void explodeCursor(GBall *lpBall);
    void explodePayoff(GBall *lpBall);
    void explodeStrayPushers();
    void explodeStrayWaves();
    void moveBallsEffects();
    void setWarning(int32_t nPlayer, bool bOn);

    // Launchers, bonuses and falling items.
    void moveLauncherAndFriendlyBall(int32_t nLauncher);
    /** Tests one flying shot against the entries, exits, tunnels and the chain; a hit goes in. */
    void collideBalls(int32_t nLauncher, int32_t nShot);
    /** Tests one chain ball against a flying shot and keeps the better hit in the candidate. */
    void checkCollision(int32_t nLauncher, int32_t nShot, int32_t nWave, int32_t nBall, GShotRules::GCandidate &best);
    /** The particle effect of a special ball on the launcher: slot 0 the loaded ball, 5 the next
     *  one (the launcher's two effect lists). */
    void applyBallEffect(int32_t nLauncher, int32_t nSlot);
    /** Emits the trail of one ball of a kind with its own timer and phase (locals of the caller,
     *  never fields of the record) into its two lists; launcher and slot are -1 for a ball on
     *  the path. */
    void applyBallEffect(double &fTimer, double &fPhase, KList<GParticleSystem> &listA, KList<GParticleSystem> &listB,
                         int32_t nKind, int32_t nLauncher, int32_t nSlot);
    /** Parts of the launcher's substep: the flying shots, the puzzles' test of one shot, the
     *  catching of falling items. */
    void moveShots(int32_t nLauncher);
    void hitPuzzles(int32_t nLauncher, int32_t nShot);
    void catchItems(int32_t nLauncher);
    /** A shot that went into an entry, an exit, a tunnel or a path head ends there. */
    void vanishShot(int32_t nLauncher, int32_t nShot);
    /** The shot's hit on the chain: its ball goes in where the candidate says. */
    void insertShot(int32_t nLauncher, int32_t nShot, const GShotRules::GCandidate &best);

private:
    // Parts of the level loop.
    void addFirstWaves();
    void forEachOverlayPicture(void (*lpFunction)(int32_t nId));
    void warmTextures();
    void openLevel(bool bRestored);
    void hideLaunchers(bool bSecondLauncher);
    /** The screen's shake from the impact rings going off. */
    double screenShake() const;
    void moveParticleLists();

public:
    void readyLauncher(int32_t nLauncher);
    void selectFriendlyBallColors(int32_t nLauncher, bool bForce);
    void detonateImpactBomb(int32_t nLauncher, int32_t nShot);
    void showFriendlyBallTunnelCollision(int32_t nLauncher, int32_t nShot);
    /** Starts a falling item in the first free slot; the slot, or -1 when the kind is refused or
     *  every slot is busy. */
    int32_t addCatchable(int32_t nPlayer, GPoint &point, int32_t nKind);
    void dropCatchable(int32_t nPlayer, const GRectangle &rect);
    void moveCatchables();
    void blitCatchables();
    void explodeCatchable(int32_t nLauncher, int32_t nItem);
    void activateBonus(int32_t nLauncher, int32_t nItem);
    void moveBonuses();
    void explodeEntryGate(int32_t nPath);
    void addToScore(int32_t nPlayer, int32_t nPoints);
    void addToCoins(int32_t nPlayer, int32_t nCoins);
    GReward *addReward(const GRectangle &rect, const char *lpszText);
    void fixRewards(GReward *lpA, GReward *lpB);
    void moveRewards();
    void blitRewards();
    void completeAchievement(int32_t nIndex);
    /** Reports to the game service what it does not hold of the nCount achievements it
     *  delivered. */
    void updateGameCenterAchievements(int32_t nCount);
    /** Takes the titles and texts of the nCount descriptions the game service delivered. */
    void setGameCenterAchievementsDescr(int32_t nCount);

    // Per-tick updates, phases, input and interface.
    void moveOverlays();
    void moveGates();
    void movePuzzles();
    void updateDebugKeys();
    void updateCheatKeys();
    void updateInput();
    /** A touch (type 100) aims and fires, or swaps with two fingers or the desktop's right
     *  button; an accelerometer reading (type 101) may swap by a shake. Other events are
     *  ignored. */
    void handleDeviceEvent(KEvent *lpEvent);
    /** Asks for one swap, unless one is latched or the fingers of the last one are still down:
     *  then the other finger neither aims nor fires until they are lifted. */
    void requestSwap();
    /** Puts each launcher's pointer where it leads the launcher to the place its record holds:
     *  a launcher read back from a saved game stays where it was. */
    void pointAtLaunchers();
    /** True when two readings differ by strictly more than the threshold on two axes or more. */
    static bool isDeviceShaking(const float lpPrevious[3], const float lpCurrent[3], float fThreshold);
    // The music cross-fade.
    void startMusicCrossFade(GMusicId nId);
    void updateMusicCrossFade();
    void resetMusicCrossFade();
    void setNormalCursor();
    void updateCursor(int32_t nLauncher);
    void setPhase(int32_t nPhase);
    void movePhase();
    void moveInterface();
    void movePopupMenu();
    void moveTutorial();
    // Their steps (GLevelPhase.cpp, GLevelMusic.cpp, GLevelPause.cpp, GLevelTutorial.cpp).
    /** Enables or disables the interface bar and the tutorial layer for the pointer. */
    void enableLayers(bool bEnabled);
    /** The result card's entry: the score, events, achievements, statistics and the card. */
    void enterResultCard();
    /** On to the next level, or the game is finished after the last one. */
    void advanceLevel();
    /** The window closed with the level won (in its payoff or on its card, no card button
     *  pressed): the record keeps the win as the card shows it, the level completed and no
     *  longer under way, for the flow to go on from at the next start. */
    void keepWinAtQuit();
    /** What the rest of a won level's payoff gives, given at once (its coins counted as it would
     *  count them), then the completion card's entry with its score, achievements and events. */
    void finishPayoffAtQuit();
    /** The buttons of the completion and game-over cards. */
    void moveResultButtons();
    /** Leaving for the menu: the music falls with the brightness. */
    void setMusicVolumeWithBrightness();
    /** Where the open pause menu rests: centred above the interface bar. */
    void popupRestingPlace(float &x, float &y) const;
    void openHelp();
    /** The pause menu rises away; to the menu or back to the level. */
    void closePopupMenu(bool bToMenu);
    /** One tutorial bubble's fade and buttons. */
    void moveBubble(int32_t nBubble);
    void moveTutorialStep();
    /** The tutorial's lesson on swapping the launcher's balls (step 23). */
    void moveSwapLesson();
    void createStartupCard();
    void createCompletionCard();
    void createGameOverCard();
    void createNewScoreCard();
    void createTwoPlayerMouseSetupCard();
    void createPopupMenu();
    void createInterface();
    void createTutorial();
    void destroyStartupCard();
    void destroyCompletionCard();
    void destroyGameOverCard();
    void destroyNewScoreCard();
    void destroyTwoPlayerMouseSetupCard();
    void destroyPopupMenu();
    /** The pause writes what brings the player back to it (the saved game, the players file and
     *  the options, on the save thread); the pause menu's lines follow that save. */
    void saveAtPause();
    /** The pause menu's lines after the pause's save as it stands: the journey saved once
     *  every file of it is written, the failure as soon as a write failed, nothing before. */
    void showSaveStatus();
    void showSaveLines(GSaveStatus::GState state);
    /** What the pause menu's lines say, " / " between lines (empty when they say nothing). */
    std::string saveLinesText() const;
    void destroyInterface();
    void destroyTutorial();
    /** Fills a free bubble (of two) with a message over a rectangle, with an OK and a Skip
     *  button when asked; the rectangle is corrected for some languages first. */
    void showTutorial(float x, float y, float fWidth, float fHeight, bool bOk, bool bSkip, int32_t nMessage);
    /** The same at the message's place in the tutorial (kTutorialPlacements); nothing for a
     *  message the tutorial does not show. */
    void showTutorial(int32_t nMessage);
    void hideTutorial();
    /** A bubble's text: the message, with "." written as the small font's 0x1E in Korean. */
    static void bubbleText(int32_t nMessage, char *lpszText, int32_t nSize);
    /** Lays out (and draws when bDraw) a text in lines of at most fWidth, justified except for
     *  the last line of a paragraph and a line whose gaps would open too wide (GJustify); CJK
     *  texts break between phrases (GLineBreaks) and are never justified. The quality is 1 for
     *  no stretching, less the more the full lines stretch or would stretch (in CJK, the more
     *  they fall short of two thirds of the width); fHeight the text's height. */
    static void blitJustifiedText(const char *lpszText, GText *lpFont, float fLineHeight, bool bDraw, float x,
                                  float y, float fWidth, float fMaxHeight, float fKerning, float fLineSpacing,
                                  float &fQuality, float &fHeight);

    // Drawing.
    /** Draws one path layer's chain, but the balls (and trail particles) wholly under the cover:
     *  a screen rectangle drawn over opaquely later in the frame. */
    void blitBallsOnPath(int32_t nLayer, const GRectangle &cover = {});
    void blitOverlays(int32_t nLayer);
    void blitPuzzles();
    void blitGates();
    void blitLauncherAccuracyShot(int32_t nLauncher);
    void blitLauncherAndFriendlyBall(int32_t nLauncher);
    void blitScanner();
    void blitTutorial();
    void blitInterface();
    void blitCards();
    void blitPopupMenu();
    void blitCursors();
    void blitHelp();
};
