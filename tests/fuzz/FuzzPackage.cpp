// Fuzz target of the game package ("data_ipad.gpk", versions 1 to 3): the input mounted as a
// package and every entry read.

#include "FuzzSupport.h"
#include "GResourceArchiveVRX.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    std::string szPath = orvfuzz::writeScratch("input.gpk", lpData, nSize);
    GResourceArchiveVRX package;
    if (package.openArchive(szPath.c_str(), 0, nullptr) == K_RES_OK)
        orvfuzz::walkArchive(package);
    return 0;
}
