// The table of the game's screens and the calls through it. A screen that lands sets its entry
// in gameScreens() here.

#include "GFlowScreens.h"

#include "GGame.h"
#include "GLevel.h"
#include "GMainMenu.h"
#include "GMinigame.h"
#include "KQRN.h"
#include "KWindow.h"

#include <cstdio>

namespace {

// Routes the flow's screen calls through one replaceable table of function pointers. The run
// functions call the entry that is set, or log the gap and return an answer that lets the flow
// carry on. Small adapters fit screens whose signature or result differs from the table's, and
// guard against a level or minigame object that does not exist.
constexpr int32_t kSkippedScreenGoOn = 1;
constexpr int32_t kBackToMenu = 1;
constexpr int32_t kNextLevel = 3;

/** The main menu's visit, handing over what it chose. */
void showMainMenu(GMenuChoice &choice) {
    const GMenuHandOver handOver = GMainMenu::show();
    choice.nPlaySlot = handOver.nPlaySlot;
    choice.bNewGame = handOver.bNewGame;
    choice.bQuit = handOver.bQuit;
}

/** The completion screen has no result of its own. */
int32_t showCompletion() {
    GGame::showCompletionScreen();
    return 0;
}

// Without a level object the answer is 0, the same as when the window quit.
int32_t playLevel() { return GGame::_lpLevel ? GGame::_lpLevel->play() : 0; }

// Building the table only takes function addresses, so no game object has to exist yet.
GFlowScreens g_screens = GFlow::gameScreens();

int32_t playMinigame() { return GGame::_lpMinigame ? GGame::_lpMinigame->play() : kNextLevel; }

void logSkipped(const char *lpszScreen) { KQRN::logMessage("Game: no %s screen yet; skipped", lpszScreen); }

int32_t runOrSkip(int32_t (*lpScreen)(), const char *lpszScreen, int32_t nSkipped) {
    if (lpScreen)
        return lpScreen();
    logSkipped(lpszScreen);
    return nSkipped;
}

} // namespace

namespace GFlow {

GFlowScreens gameScreens() {
    GFlowScreens table;
    table.mainMenu = showMainMenu;
    table.level = playLevel;
    table.minigame = playMinigame;
    table.story = GGame::showStoryScreen;
    table.map = GGame::showMapScreen;
    table.upgradeShop = GGame::showUpgradeScreen;
    table.completion = showCompletion;
    return table;
}

const GFlowScreens &screens() { return g_screens; }

// Replaces the whole table by value: an entry left null is skipped, not filled from the game's own
// screens.
void setScreens(const GFlowScreens &screens) { g_screens = screens; }

void runMainMenu(GMenuChoice &choice) {
    if (g_screens.mainMenu) {
        g_screens.mainMenu(choice);
        return;
    }
    KQRN::logMessage("Game: no main menu yet; the game is played once");
    // Brought into range before it is used as an index below.
    if (GGame::_nActivePlayer < 0 || GGame::_nActivePlayer >= GGame::kPlayerCount)
        GGame::_nActivePlayer = 0;
    char *lpszName = GGame::_player[GGame::_nActivePlayer].szName;
    // Only an empty name is filled in; an existing one is kept.
    if (!lpszName[0])
        snprintf(lpszName, sizeof(GGame::_player[0].szName), "%s", "Player");
    choice.nPlaySlot = 1;
    choice.bNewGame = false;
    // Without a window this counts as not quit.
    choice.bQuit = GGame::_lpKWindow && GGame::_lpKWindow->isQuit();
}

int32_t runLevel() {
    if (g_screens.level)
        return g_screens.level();
    KQRN::logMessage("Game: no level can be played yet");
    // Sends the flow to the menu, where going on would ask for another level that cannot be
    // played.
    return kBackToMenu;
}

int32_t runMinigame() {
    if (g_screens.minigame)
        return g_screens.minigame();
    logSkipped("minigame");
    if (GGame::_lpLevel)
        GGame::_lpLevel->state().bMinigame = 0;
    return kNextLevel;
}

int32_t runStory() { return runOrSkip(g_screens.story, "story", kSkippedScreenGoOn); }

int32_t runMap() { return runOrSkip(g_screens.map, "map", kSkippedScreenGoOn); }

int32_t runUpgradeShop() { return runOrSkip(g_screens.upgradeShop, "upgrade shop", kSkippedScreenGoOn); }

// The 0 only completes the call; the result is dropped either way.
void runCompletion() { runOrSkip(g_screens.completion, "completion", 0); }

} // namespace GFlow
