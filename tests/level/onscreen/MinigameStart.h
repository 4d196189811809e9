#pragma once
// The minigame begun and played past its start card, as the player presses Play on it.

#include "GMinigame.h"

#include <cstdint>

namespace onscreentest {

/** Begins the minigame and runs its frames until it plays; false when it never does. */
inline bool startMinigamePlay(GMinigame &minigame, double &fLag) {
    minigame.begin();
    minigame.runFrame(fLag);
    minigame.setPhase(G_MINIGAME_STARTUP_LEAVING);
    for (int32_t i = 0; i < 1000 && minigame._nPhase != G_MINIGAME_PLAYING; i++)
        minigame.runFrame(fLag);
    return minigame._nPhase == G_MINIGAME_PLAYING;
}

} // namespace onscreentest
