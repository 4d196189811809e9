// Fuzz target of one archive kind, chosen by ORV_FUZZ_ARCHIVE (the archive class: zip, tar or the
// game package): the input mounted as such an archive (password "fuzz", so that a zip's
// encrypted entries are decrypted too; the other kinds ignore it) and every entry read.

#include "FuzzSupport.h"
#include "GResourceArchiveVRX.h"
#include "KResourceArchiveTar.h"
#include "KResourceArchiveZip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    std::string szPath = orvfuzz::writeScratch("input.archive", lpData, nSize);
    ORV_FUZZ_ARCHIVE archive;
    if (archive.openArchive(szPath.c_str(), 0, "fuzz") == K_RES_OK)
        orvfuzz::walkArchive(archive);
    return 0;
}
