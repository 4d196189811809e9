// Fuzz target of the map's worlds ("worlds.ini"): the input read as the worlds file; a file the
// game keeps must split every level number into a world and a level of it.

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "GGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::setUpGame();
    orvfuzz::writeScratch("data/config/worlds.ini", lpData, nSize);
    if (!orvfuzz::survivesAbort([] { GGame::readWorlds(); }))
        return 0;
    for (int32_t nLevel = 1; nLevel <= GResources::kLevelCount; nLevel++) {
        int32_t nWorld = 0, nInWorld = 0;
        GGame::getLocation(nLevel, nWorld, nInWorld);
        if (nWorld < 1 || nWorld > GResources::kWorldCount || nInWorld < 1 ||
            nInWorld > GGame::_mapWorld[nWorld - 1].nLevels)
            __builtin_trap();
    }
    return 0;
}
