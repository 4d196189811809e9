#pragma once
// The game's registry: the objects every screen and widget reaches through static members.
// Beside it, the services the screens share: resources by id and the loading screen, the
// frame clock and the screen fade, music and sound effects.

#include "GGeometry.h"
#include "GPlayerRecords.h"
#include "GResourceTables.h"
#include "KList.h"
#include "KObjectBase.h"

#include <cstddef>
#include <cstdint>

class KBatch;
class KGraphic;
class KSound;
class KWidget;
class KWindow;
class GLevel;
class GMinigame;
class GParticleSystem;
class GText;
class KWidgetButton;
class KWidgetEdit;
class KWidgetGraphic;
class KWidgetSlider;
class KWidgetText;
struct GBezier;
struct GFirework;
struct GOptions;

class GGame : public KObjectBase {
public:
    /** The one shared sprite batch; text glyphs and particles go through it. */
    inline static KBatch *_lpBatch = nullptr;

    // The registry (filled by the game's start-up).
    inline static KWindow *_lpKWindow = nullptr;
    inline static GOptions *_lpOptions = nullptr;
    /** An empty picture used to draw full-screen fades and rectangles. */
    inline static KGraphic *_lpGammaGraphics = nullptr;
    /** The television-noise picture of the main menu, 256 pixels square. */
    inline static KGraphic *_lpModeNoiseGraphics = nullptr;
    inline static KWidget *_lpWidRoot = nullptr;
    inline static GText *_lpFontSmall = nullptr;
    inline static GText *_lpFontBig = nullptr;
    inline static GText *_lpFontSmallNews = nullptr;
    inline static GText *_lpFontBigNews = nullptr;
    /** The one level object and the one minigame object, made once the data is loaded. */
    inline static GLevel *_lpLevel = nullptr;
    inline static GMinigame *_lpMinigame = nullptr;
    /** The help panel's text containers. */
    inline static KWidget *_lpWidHelpTextContainer[7] = {};

    // Start-up and events.
    /** True while the first main menu is entered straight from the loading screen. */
    inline static bool _bTransitionChannelToMenu = false;
    /** The game service has delivered the player's achievements. */
    inline static bool _bGameCenterReady = false;
    /** The system music player changed state; read and cleared by the player's-music panel. */
    inline static bool _bOS3MusicPlayerStateChanged = false;
    /** The song picker of the player's own music exists. */
    inline static bool _bOS3MediaFrameworkAvailable = false;
    /** The song picker is shown over the game. */
    inline static bool _bOS3MediaPickerShown = false;

    // Players and high scores (the players file keeps them).
    static constexpr int32_t kPlayerCount = 32;
    static constexpr int32_t kHighScoreTables = 2;
    static constexpr int32_t kHighScoreEntries = 10;
    inline static GPlayer _player[kPlayerCount] = {};
    /** The active player record, -1 for none. */
    inline static int32_t _nActivePlayer = -1;
    /** Best first. */
    inline static GHighScore _highScore[kHighScoreTables][kHighScoreEntries] = {};

    // Resources by id (pictures 0 to 159, sounds 160 to 187).
    static GGfxEntry _gfx[GResources::kGfxCount];
    static const GSfxEntry _sfx[GResources::kSfxCount];
    static const GMusicEntry _mus[GResources::kMusicCount];
    static KGraphicSpliceStruct _mapSplice[];
    static KGraphicSpliceStruct _bigTvScreenSplice[];
    static KGraphicSpliceStruct _paperSplice[];
    inline static KGraphic *_lpGfx[GResources::kGfxCount] = {};
    inline static KSound *_lpSfx[GResources::kSfxCount] = {};
    inline static bool _bIsHiDef[GResources::kGfxCount] = {};
    /** Set once a sound has loaded: from then on a sound that fails to load ends the game. */
    inline static bool _bCanSfxLoadingFail = false;
    inline static GMapWorld _mapWorld[GResources::kWorldCount] = {};
    /** The user state folder, without a trailing separator. */
    inline static char _szGameStatePath[260] = {};
    /** getPath's result. Each thread has its own, so the loader thread cannot overwrite the
     *  main thread's path. */
    alignas(16) inline static thread_local char _szPathBuffer[260] = {}; // aligned as KMiscToolsPaths.cpp says

    // Frame clock.
    inline static double _fFrameTime[8] = {};
    /** The frame time the widget tree animates by, written by beginFrame; the widget tree names
     *  it KWidget::_fElapsedMillis. */
    inline static double _fWidgetElapsedMillis = 0;
    inline static uint32_t _nFrameStartMillis = 0;
    inline static double _fIdleMillis = 0;
    inline static bool _bPauseReq = false;
    inline static int32_t _nCursor = 0;
    /** Where the frame clock reads the time and how it sleeps; tests replace them. Null means
     *  KMiscTools::getMilliseconds and KSysThread::sleep. */
    inline static uint32_t (*_lpClockSource)() = nullptr;
    inline static void (*_lpSleepFunction)(int32_t nMilliseconds) = nullptr;
    /** Drawn over every frame before it is shown (the achievement banners); null: nothing. */
    inline static void (*_lpFrameOverlay)() = nullptr;
    /** Writes the saved game, the players file and the options on the save thread (game_persist's
     *  background save) while the game runs; null: nothing is written. The pause asks for it. */
    inline static void (*_lpSaveAll)() = nullptr;

    // Music.
    inline static int32_t _nCurMusic = -1;
    inline static int32_t _nMusicFadingVolume[GResources::kMusicCount] = {100, 100, 100, 100, 100, 100};
    inline static bool _bOS3MusicPlayerActivated = false;

    /** Makes the user state folder and sets the players' and high scores' defaults. */
    GGame();
    /** Makes the user state folder ("Quillmoor Games/Orvalune HD" in the preferences folder) and
     *  writes its path into lpszPath; false, with lpszPath empty, when there is none. */
    static bool makeStateFolder(char *lpszPath, size_t nSize);
    ~GGame() override = default;

    /** Runs the whole game on the window with the options: start-up, the levels, shutdown.
     *  Returns when the game ends (GGamePlay.cpp, in the game's flow). */
    static void play(KWindow *lpWindow, GOptions *lpOptions);
    /** Writes "options.ini" in the user state folder from _lpOptions (game_persist). */
    static void saveOptions();
    /** The game's answer to the application becoming active (true) or about to resign active
     *  (false) (game_flow). */
    static void handleFocus(bool bActive);
    /** The main menu and, when the player starts a game, the game flow after it; true to be
     *  called again, false when the game ends (game_flow). */
    static bool showMainMenuScreen();
    /** Lays a text out as text widgets of lpParent, one a line (one a word on a justified line),
     *  from (x, y): nFlags 1 centres the lines, 2 wraps them at fWidth; fHeightLimit (0: none)
     *  stops the layout once that much height is used. y grows by the height used; lpszRest is
     *  the first byte not laid out, null when the whole text was (game_widgets). */
    static void createMultilineText(float x, float &y, float fWidth, float fSpacing, KWidget *lpParent, GText *lpFont,
                                    float fLineHeight, float fZoom, int32_t nFlags, const char *lpszText,
                                    const char *&lpszRest, float fKerning, float fHeightLimit, bool bGlyphCentred);
    /** The players' and high scores' defaults of a fresh game (GGameObject.cpp). */
    static void resetPlayers();

    // The players file, the saved games and the high scores (game_persist).
    /** Writes "players.dat" (the players, the active player, both high-score tables). */
    static void savePlayers();
    /** Reads "players.dat" over the in-memory players once at start; a refused file is kept as
     *  "players.dat.bad" and the defaults take over. */
    static void restorePlayers();
    /** Writes the active player's saved game from level slot 1 and minigame slot 1. */
    static void saveGame();
    /** Resets level slot 1 for a new game, then loads the active player's saved game into
     *  level slot 1 and minigame slot 1 when it holds a game under way and passes every check;
     *  a refused file is kept as "<file>.bad". */
    static void restoreGame();
    /** True when slot is 1 and the active player's saved game passes every check that
     *  restoreGame makes and holds a game under way. */
    static bool checkSavedGame(int32_t nSlot);
    /** Empties the saved game of player record nPlayer (0 to 31). */
    static void deleteSavedGame(int32_t nPlayer);
    /** The saved game's file name for a player name (the active player's when null), in one
     *  shared buffer valid until the next call: letters lowered, spaces as "_", control bytes,
     *  "/", "\" and leading "." dropped, then ".gam"; a name that keeps more than 251 bytes keeps
     *  its start and a tag of its digest within 251, so that long names stay apart. */
    static const char *getSafePlayerName(const char *lpszName);
    /** Enters the active player's score into a high-score table of 10 entries (below the
     *  entries that equal it); true when it lands within the first 8. */
    static bool tryNewScore(GHighScore *lpTable, uint32_t nScore);

    // The main menu and its panels (game_menu).
    static constexpr int32_t kMenuParticleLists = 4;
    static constexpr int32_t kCreditPages = 20;
    static constexpr int32_t kMenuMachineRows = 8;
    static constexpr int32_t kMenuMachineColumns = 11;
    static constexpr int32_t kMenuWheelSources = 5;
    static constexpr int32_t kHelpSquares = 7;
    /** Animation positions of the machine's two side mechanisms, in frames. */
    inline static double _fMenuMecaLeftFrame = 0;
    inline static double _fMenuMecaRightFrame = 0;
    /** The screens' particle lists. In the menu: 0 smoke behind the machine, 1 smoke in front of
     *  it, 2 the credits' and the help demonstration's, 3 the help demonstration's; the map, the
     *  story page and the completion screen use 0 and 1 while they run and empty them all. */
    inline static KList<GParticleSystem> _lSystems[kMenuParticleLists];
    /** The credits' clock and scan-line particle debt (milliseconds) and whether the current
     *  page has dissolved. */
    inline static double _fCreditsMillis = 0;
    inline static double _fCreditsParticlesDelay = 0;
    inline static bool _bCreditRemoved = false;
    /** The credits' pages, rows separated by line feeds (read from "credits.txt"). */
    inline static const char *_lpszCredit[kCreditPages] = {};
    /** The cogwheel pictures of "interface.tga" shared by the options panel and the credits. */
    static const GRectangle _menuOptWheelSrc[kMenuWheelSources];
    /** The machine's tiles, row by row: a non-zero cell holds the next tile. */
    static const uint8_t _bMenuMachineMap[kMenuMachineRows * kMenuMachineColumns];
    /** One text block of the help panel: its place (y2 unused), message and centring. */
    struct GHelpSquare {
        GRectangle rect;
        int32_t nMessage;
        bool bCentred;
    };
    static GHelpSquare _helpSquare[kHelpSquares];
    /** The help panel's Done button; null while the panel is not built. */
    inline static KWidgetButton *_lpWidHelpDoneButton = nullptr;

    /** The options panel: buttons[0] and [1] null, [2] shake, [3] OK, [4] my music; sliders
     *  music and sound with their knobs; texts music and sound labels; 18 wheels. */
    static void createOptionsWidgets(KWidget *&lpPanel, KWidgetButton **lpButtons, KWidgetSlider **lpSliders,
                                     KWidgetGraphic **lpKnobs, KWidgetText **lpTexts, KWidgetGraphic **lpWheels);
    /** The resume panel (a TV screen with three buttons and three descriptions). */
    static void createResumeWidgets(KWidget *&lpPanel, KWidgetButton **lpButtons, KWidget **lpDescriptions);
    /** A message box with one button (nButton2 -1, lpButtons[1] then null) or two. */
    static void createRequester(int32_t nCaption, int32_t nButton1, int32_t nButton2, KWidget *lpParent,
                                KWidget *&lpBox, KWidgetButton **lpButtons);
    /** The machine's tiles and its two side mechanisms, but those wholly under the cover (a
     *  screen rectangle that is drawn over opaquely later in the frame). */
    static void blitMainMenuMachine(const GRectangle &cover);
    /** A patch of TV static at the inset screen's top-left corner. */
    static void blitMainMenuNoise(float x, float y, float fBlend);
    /** The player's music panel: buttons 0 OK, 1 pick songs, 2 play and pause, 3 stop, 4 next
     *  song, 5 previous song; fields 0 song title, 1 album, 2 artist (display only). */
    static void createMyMusicWidgets(KWidget *&lpPanel, KWidgetButton **lpButtons, KWidgetEdit **lpFields);
    /** The shake-control panel: the sensitivity group (its caption, slider, end captions and
     *  instructions), buttons 0 OK, 1 swap by shaking, 2 swap by second tap, the sensitivity
     *  slider and its knob. */
    static void createShakeWidgets(KWidget *&lpPanel, KWidget *&lpGroup, KWidgetButton **lpButtons,
                                   KWidgetSlider **lpSlider, KWidgetGraphic **lpKnob);
    /** The shake-control panel's preview of the launcher swapping its two balls. */
    static void doShake(float fPanelY, double fSwap, float fBlend);
    /** The credits back to their first page. */
    static void resetCredits();
    /** One frame of the credits panel: 0 running, 1 done, 2 touched. */
    static int32_t doCredits(float fPanelY, double fElapsedMillis);
    /** Forgets the help panel's widgets just before the panel is deleted. */
    static void destroyHelpWidgets();
    // The help panel and its demonstration, shared by the menu and the level's help page
    // (game_help).
    /** Builds the seven text blocks and the Done button on the panel's background. */
    static void createHelpWidgets(KWidgetGraphic *lpBackground);
    /** The demonstration back to its start; list 3 of _lSystems emptied. */
    static void resetHelp();
    /** One frame of the help panel; true when the player leaves it. */
    static bool doHelp(float fPanelY, double fElapsedMillis, float fBlend, KList<GParticleSystem> &behind,
                       KList<GParticleSystem> &front);

    // Resources (GGamePaths.cpp, GGameLoad.cpp, GGameData.cpp, GTvNoise.cpp).
    static const char *getPath(const char *lpszFileName, int32_t nType);
    static void load(int32_t nId, bool bPreload);
    static void unload(int32_t nId);
    static void loadThreadFunc(void *lpUser, int32_t nId);
    /** The loading screen (Game/src/screens). */
    static void showLoadingScreen();

    // The screens between levels (Game/src/screens). Each runs its own frame loop on the level
    // object's active slot.
    /** The world map: 0 back to the menu (the menu button or the publisher library's request),
     *  1 to play (the start button, or the window quits). */
    static int32_t showMapScreen();
    /** The developer overlay of the map for the view's origin and zoom; inert in normal play. */
    static void debugMapScreen(float x, float y, float fZoom);
    /** The story page of the current level's world: 1 continue (or the window quits), 0 the
     *  publisher library asked for the main menu. */
    static int32_t showStoryScreen();
    /** The upgrade shop: 1 continue (or the window quits), 0 back to the menu. */
    static int32_t showUpgradeScreen();
    /** The closing picture with its fireworks, until the done button or the window quits. */
    static void showCompletionScreen();
    /** The map's world paths, one cubic segment a world, rebuilt at every entry of the map. */
    static GBezier _mapBezier[GResources::kWorldCount - 1];
    /** The completion screen's rockets. */
    static GFirework _firework[100];
    /** The upgrade icons on picture 12: left, top, right, bottom of upgrades 0 to 4. */
    static const double _upgradeIconSrc[5][4];
    static void readChannel();
    static void readWorlds();
    static void getLocation(int32_t nLevel, int32_t &nWorld, int32_t &nLevelInWorld);
    static KGraphic *createTvNoiseGraphics(int32_t nSize, int32_t nVisibleWidth);

    // Frame clock and fade (GFrameClock.cpp).
    static void resetFrameClock();
    /** The frame clock's time in milliseconds (the replaceable clock source). */
    static uint32_t readClock();
    static double beginFrame(double fMinMillis);
    static void endFrame();
    static double getElapsed();
    static void setGamma(float fLevel);
    static void setCursor(int32_t nCursor);
    static void setDithering(bool bOn);
    /** Sleeps through the replaceable sleep of the frame clock. */
    static void sleepMillis(int32_t nMilliseconds);

    // Sound effects and music (GGameSound.cpp).
    static void playSfx(GSoundId nId, bool bAgain, int32_t nVolume);
    static void onButtonClick();
    static void playMusic(GMusicId nId);
    static void stopMusic(GMusicId nId);
    static void setMusicFadingVolume(GMusicId nId, int32_t nVolume);
    static bool isMusicPlaying(GMusicId nId);
    /** The player's volume in percent for a music id: fade, music option and table volume. */
    static int32_t getMusicVolume(GMusicId nId);
};
