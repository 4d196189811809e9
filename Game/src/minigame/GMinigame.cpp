// The minigame object: construction, destruction, the reset of the in-progress flag and the
// balloon free list.

#include "GMinigame.h"

#include "GGame.h"
#include "GLevel.h"
#include "KSysDebug.h"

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

int32_t GMinigame::allocateBalloon() {
    GMinigameState &s = state();
    const int32_t nIndex = s.nFreeHead;
    if (nIndex < 0 || nIndex >= GMinigameState::kBalloons)
        return -1;
    GMinigameBalloon &balloon = s.balloons[nIndex];
    s.nFreeHead = balloon.nNextFree;
    balloon.nNextFree = -1;
    return nIndex;
}

namespace {

/** True when the balloon is on the free list (its tail also links to -1, so the link alone
 *  cannot tell). The walk stops after every record, so a damaged list cannot hold it. */
bool isOnFreeList(const GMinigameState &s, int32_t nIndex) {
    int32_t nNext = s.nFreeHead;
    for (int32_t nSteps = 0; nNext >= 0 && nNext < GMinigameState::kBalloons && nSteps < GMinigameState::kBalloons;
         nSteps++) {
        if (nNext == nIndex)
            return true;
        nNext = s.balloons[nNext].nNextFree;
    }
    return false;
}

} // namespace

void GMinigame::freeBalloon(int32_t nIndex) {
    GMinigameState &s = state();
    const bool bInUse = nIndex >= 0 && nIndex < GMinigameState::kBalloons && s.balloons[nIndex].nNextFree == -1 &&
                        !isOnFreeList(s, nIndex);
    KAssert(bInUse);
    if (!bInUse)
        return;
    s.balloons[nIndex].nNextFree = s.nFreeHead;
    s.nFreeHead = nIndex;
}
