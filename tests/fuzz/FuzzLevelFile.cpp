// Fuzz target of the level files: the input read as a level file ("fuzzlevel.ini", beside the
// data set's own pictures and path files, which it may name) into a freshly reset level record:
// its assets, entry and exit, tracks, overlay, switch and puzzle sections and path markers.

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "GLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::setUpGame();
    orvfuzz::mountDataSet();
    orvfuzz::writeScratch("data/config/fuzzlevel.ini", lpData, nSize);
    GLevel &level = orvfuzz::level();
    level._nActiveState = 1;
    level.resetState(1);
    orvfuzz::survivesAbort([&] { level.readLevel("fuzzlevel.ini"); });
    return 0;
}
