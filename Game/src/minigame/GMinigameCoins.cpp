// The coins of the minigame fall as five-coin items of the level. The level has 20 slots for
// falling items; a coin that finds them all busy waits here, in order, and falls from where it
// was dropped as soon as a slot is free (the balloons' tick looks first thing), so that no coin
// is lost. The minigame is not complete while a coin waits.

#include "GMinigame.h"

#include "GGame.h"
#include "GLevel.h"
#include "KSysDebug.h"

namespace {

constexpr int32_t kFiveCoins = 11;

bool dropNow(GPoint &point) { return GGame::_lpLevel && GGame::_lpLevel->addCatchable(0, point, kFiveCoins) >= 0; }

} // namespace

void GMinigame::dropCoin(GPoint point) {
    if (_nWaitingCoins == 0 && dropNow(point))
        return;
    const bool bRoom = _nWaitingCoins < kMaxWaitingCoins;
    KAssert(bRoom);
    if (bRoom)
        _waitingCoin[_nWaitingCoins++] = point;
}

void GMinigame::releaseWaitingCoins() {
    int32_t nDropped = 0;
    while (nDropped < _nWaitingCoins && dropNow(_waitingCoin[nDropped]))
        nDropped++;
    if (nDropped == 0)
        return;
    for (int32_t i = nDropped; i < _nWaitingCoins; i++)
        _waitingCoin[i - nDropped] = _waitingCoin[i];
    _nWaitingCoins -= nDropped;
}
