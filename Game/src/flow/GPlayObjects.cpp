// The one place where the game object reaches the level object and the minigame object: they
// are made after the loading screen, play, take the device's events and the game service's
// achievements, pause on a focus loss, and are deleted at the shutdown. The level's loop
// (GLevel::play) plugs into playLevel and the minigame object into create and delete; until the
// loop exists no level can be played and the game ends after its start-up.

#include "GGameFlow.h"

#include "GGame.h"
#include "GLevel.h"
#include "KQRN.h"

namespace GFlow {

void createPlayObjects() {
    GGame::_lpLevel = new GLevel(GGame::_lpKWindow);
    GGame::_lpMinigame = nullptr;
}

void deletePlayObjects() {
    GGame::_lpMinigame = nullptr;
    delete GGame::_lpLevel;
    GGame::_lpLevel = nullptr;
}

int32_t playLevel() {
    KQRN::logMessage("Game: no level can be played yet");
    return 1;
}

void passDeviceEvent(KEvent *) {}

void requestPlayPause() {}

void passAchievements(bool, int32_t) {}

} // namespace GFlow
