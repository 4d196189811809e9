// The game after the loading screen: the particles' batch and picture, the random seed, the
// objects that play, the game service's sign-in, then the game: with "skipmenu" the levels in
// turn, otherwise the main menu again and again, each time followed by the game flow.

#include "GGameFlow.h"

#include "GFlowScreens.h"
#include "GGame.h"
#include "GLevel.h"
#include "GOptions.h"
#include "GParticleSystem.h"
#include "GPlayFlow.h"
#include "GRandom.h"
#include "KQRN.h"
#include "KSysiPhone.h"
#include "KWindow.h"

namespace {

constexpr int32_t kPlayAgain = 2;
constexpr int32_t kPlayNext = 3;
constexpr int32_t kHelpSwapShake = 1132;
constexpr int32_t kHelpSwapTwoFingers = 1133;

bool isQuit() { return GGame::_lpKWindow && GGame::_lpKWindow->isQuit(); }

/** Levels while each asks for itself again or for the next one. */
void playLevelsInTurn() {
    int32_t nResult;
    do {
        nResult = GFlow::runLevel();
    } while ((nResult == kPlayAgain || nResult == kPlayNext) && !isQuit());
}

/** The players file, then the menu (with the game after it) until the game ends; the players
 *  file after each menu, and the loading frame with the title music before the next. */
void runMenus() {
    GGame::restorePlayers();
    GGame::_bTransitionChannelToMenu = true;
    bool bAgain;
    do {
        bAgain = GGame::showMainMenuScreen();
        GGame::_bTransitionChannelToMenu = false;
        GGame::savePlayers();
        if (bAgain) {
            GFlow::showLoadingFrame();
            GGame::setMusicFadingVolume(GResources::kTitleMusic, 100);
            GGame::playMusic(GResources::kTitleMusic);
        }
    } while (bAgain && !isQuit());
}

} // namespace

namespace GFlow {

void runGame() {
    GParticleSystem::initialize();
    // The seed comes from the frame clock, so that a test with its own clock replays exactly.
    GRandom::seed(GGame::readClock());
    createPlayObjects();
    // Without an accelerometer no shake can swap the launcher's balls: the second finger does.
    GOptions &options = *GGame::_lpOptions;
    if (!options.bTwoFingerSwap && !KSysiPhone::isAccelerometerAvailable()) {
        options.bTwoFingerSwap = true;
        KQRN::logMessage("Game: no accelerometer, the second finger swaps the balls");
    }
    // The help panel's second block names the swap gesture of the options.
    GGame::_helpSquare[1].nMessage = options.bTwoFingerSwap ? kHelpSwapTwoFingers : kHelpSwapShake;
    if (KSysiPhone::isGameCenterAvailable())
        KSysiPhone::gameCenterAuthenticatePlayer();
    if (GGame::_lpOptions->bSkipMenu) {
        // The levels play in the player's game, slot 1.
        if (GGame::_lpLevel)
            GGame::_lpLevel->_nActiveState = 1;
        playLevelsInTurn();
    }
    else
        runMenus();
}

} // namespace GFlow

bool GGame::showMainMenuScreen() {
    const bool bHasMenu = GFlow::screens().mainMenu != nullptr;
    GMenuChoice choice;
    GFlow::runMainMenu(choice);
    bool bMenuAgain = GFlow::playGame(choice);
    // Without a menu to come back to, the game ends where the menu would come again.
    return bMenuAgain && bHasMenu;
}
