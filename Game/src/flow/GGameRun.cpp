// The game after the loading screen: the particles' batch and picture, the random seed, the objects that play, the game service's
// sign-in, then the levels in turn, as the "skipmenu" option asks. The main menu's loop takes
// the other branch once the menu exists; until then the levels are played in turn either way.

#include "GGameFlow.h"

#include "GGame.h"
#include "GOptions.h"
#include "GParticleSystem.h"
#include "GRandom.h"
#include "KQRN.h"
#include "KSysiPhone.h"
#include "KWindow.h"

namespace {

constexpr int32_t kPlayAgain = 2;
constexpr int32_t kPlayNext = 3;

/** Levels while each asks for itself again or for the next one. */
void playLevelsInTurn() {
    int32_t nResult;
    do {
        nResult = GFlow::playLevel();
    } while ((nResult == kPlayAgain || nResult == kPlayNext) && !GGame::_lpKWindow->isQuit());
}

} // namespace

namespace GFlow {

void runGame() {
    GParticleSystem::initialize();
    // The seed comes from the frame clock, so that a test with its own clock replays exactly.
    GRandom::seed(GGame::readClock());
    createPlayObjects();
    if (KSysiPhone::isGameCenterAvailable())
        KSysiPhone::gameCenterAuthenticatePlayer();
    if (GGame::_lpOptions->bSkipMenu) {
        playLevelsInTurn();
        return;
    }
    // The main menu's loop comes here once the menu exists: the players file, help square 1
    // (1133 with the two-finger swap, else 1132), the menu again and again with the loading
    // frame between runs, the players file after each. Until then the levels are played in turn.
    KQRN::logMessage("Game: no main menu yet; the levels are played in turn");
    playLevelsInTurn();
}

} // namespace GFlow
