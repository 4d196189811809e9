// The minigame object: construction, destruction and the reset of the in-progress flag.

#include "GMinigame.h"

#include "GGame.h"
#include "GLevel.h"

#include <cstring>

GMinigame::GMinigame(KWindow *lpKWindow) : _lpKWindow(lpKWindow) {
    memset(static_cast<void *>(_state), 0, sizeof(_state));
    _screenFade.initialize();
}

GMinigame::~GMinigame() { _lpKWindow = nullptr; }

void GMinigame::resetState(int32_t) {
    if (GLevel *lpLevel = GGame::_lpLevel)
        lpLevel->state().bMinigame = 0;
}
