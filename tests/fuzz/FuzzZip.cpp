// Fuzz target of the zip archive: the input mounted as a zip (password "fuzz", so that encrypted
// entries are decrypted too) and every entry read.

#include "FuzzSupport.h"
#include "KResourceArchiveZip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    std::string szPath = orvfuzz::writeScratch("input.zip", lpData, nSize);
    KResourceArchiveZip zip;
    if (zip.openArchive(szPath.c_str(), 0, "fuzz") == K_RES_OK)
        orvfuzz::walkArchive(zip);
    return 0;
}
