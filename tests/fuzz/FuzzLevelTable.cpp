// Fuzz target of the level table ("leveltable.ini"): the input read as the table for the first,
// a middle and the last level and for level numbers the game never has.

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "GLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::setUpGame();
    orvfuzz::writeScratch("data/config/leveltable.ini", lpData, nSize);
    GLevel &level = orvfuzz::level();
    level._nActiveState = 1;
    for (int32_t nLevel : {1, 2, 56, 111, 0, -1, 112}) {
        level.resetState(1);
        level.state().nLevel = nLevel;
        orvfuzz::survivesAbort([&] { level.readLevelTable(); });
    }
    return 0;
}
