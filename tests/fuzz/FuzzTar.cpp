// Fuzz target of the tar archive: the input mounted as a tar and every entry read.

#include "FuzzSupport.h"
#include "KResourceArchiveTar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    std::string szPath = orvfuzz::writeScratch("input.tar", lpData, nSize);
    KResourceArchiveTar tar;
    if (tar.openArchive(szPath.c_str(), 0, nullptr) == K_RES_OK)
        orvfuzz::walkArchive(tar);
    return 0;
}
