// Fuzz target of "options.ini": the input read into the options record; what the game then writes
// for those options must read back as the same options.

#include "FuzzSupport.h"
#include "GOptions.h"
#include "GOptionsFile.h"

#include <string>

namespace {

bool sameOptions(const GOptions &a, const GOptions &b) {
    return a.bFullscreen == b.bFullscreen && a.bDisableShield == b.bDisableShield && a.bSkipMenu == b.bSkipMenu &&
           a.bTwoFingerSwap == b.bTwoFingerSwap && a.nDepth == b.nDepth && a.nMusicVolume == b.nMusicVolume &&
           a.nSoundVolume == b.nSoundVolume && a.nAccelThreshold == b.nAccelThreshold;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    std::string szPath = orvfuzz::writeScratch("options.ini", lpData, nSize);
    GOptions options;
    if (!GOptionsFile::read(options, szPath.c_str()))
        return 0;
    const std::string szText = GOptionsFile::format(options);
    szPath = orvfuzz::writeScratch("options-again.ini", reinterpret_cast<const uint8_t *>(szText.data()),
                                   szText.size());
    GOptions again;
    if (!GOptionsFile::read(again, szPath.c_str()) || !sameOptions(options, again))
        __builtin_trap();
    return 0;
}
