#pragma once
// The screens the game runs between levels, as one table of entry points. The game flow
// (GPlayFlow.cpp) and the game's run (GGameRun.cpp) call every screen through it, so that each
// screen plugs in where it is made: the module that makes a screen sets its entry in
// GFlow::gameScreens (GFlowScreens.cpp), and tests install scripted fakes with
// GFlow::setScreens. A null entry is a screen that does not exist yet: the flow skips it with one
// log line and goes on as the entry's comment says.

#include <cstdint>

/** What the main menu hands to the game flow when it ends. */
struct GMenuChoice {
    /** The level slot to play: 1 once Play was pressed; -1 when the menu ended otherwise. */
    int32_t nPlaySlot = -1;
    /** The player declined to resume a saved game and confirmed a new one. */
    bool bNewGame = false;
    /** The window reported quit while the menu ran. */
    bool bQuit = false;
};

struct GFlowScreens {
    /** The main menu, up to its teardown (GGame::showMainMenuScreen runs the flow after it).
     *  Missing: the active player (record 0, "Player", when none) plays once, and the game
     *  ends when the flow would show the menu again. */
    void (*mainMenu)(GMenuChoice &choice) = nullptr;
    /** GLevel::play on the level object's active slot: 0 the window quit, 1 back to the menu,
     *  2 the same level again, 3 the next. Missing: 1. */
    int32_t (*level)() = nullptr;
    /** GMinigame::play: 1 back to the menu, 3 go on, -1 the window quit. Missing: the
     *  minigame-in-progress flag is cleared (as a finished minigame clears it) and 3. */
    int32_t (*minigame)() = nullptr;
    /** GGame::showStoryScreen, showMapScreen and showUpgradeScreen: 0 back to the menu, else
     *  go on. Missing: 1. */
    int32_t (*story)() = nullptr;
    int32_t (*map)() = nullptr;
    int32_t (*upgradeShop)() = nullptr;
    /** GGame::showCompletionScreen; its result is not used. Missing: nothing is shown. */
    int32_t (*completion)() = nullptr;
};

namespace GFlow {

/** The game's own screens: every entry whose screen exists. */
GFlowScreens gameScreens();
/** The table the flow uses; gameScreens() until setScreens changes it. */
const GFlowScreens &screens();
void setScreens(const GFlowScreens &screens);

// Calls through the table; a missing screen is skipped with one log line and answers as above.
void runMainMenu(GMenuChoice &choice);
int32_t runLevel();
int32_t runMinigame();
int32_t runStory();
int32_t runMap();
int32_t runUpgradeShop();
void runCompletion();

} // namespace GFlow
