// Reading "options.ini" into the options record at start.

#include "GOptionsFile.h"

#include "GOptions.h"
#include "KIniReader.h"

namespace GOptionsFile {

// Fills the options record through KIniReader once the file has loaded, turning numbers into
// switches; the renderer is not read, so that field keeps its value.
bool read(GOptions &options, const char *lpszPath) {
    KIniReader ini;
    // Both failures leave before the first assignment, and the null test keeps a null path from
    // setIni.
    if (!lpszPath || !ini.setIni(lpszPath))
        return false;
    options.bFullscreen = ini.getValue(kSection, "fullscreen", 0) != 0;
    options.bDisableShield = ini.getValue(kSection, "disableshield", 0) != 0;
    options.bSkipMenu = ini.getValue(kSection, "skipmenu", 0) != 0;
    options.bTwoFingerSwap = ini.getValue(kSection, "twofingerswap", 0) != 0;
    options.nDepth = ini.getValue(kSection, "depth", 0);
    options.nMusicVolume = ini.getValue(kSection, "musicvol", 0);
    options.nSoundVolume = ini.getValue(kSection, "soundvol", 0);
    options.nAccelThreshold = ini.getValue(kSection, "accelthreshold", kDefaultAccelThreshold);
    return true;
}

} // namespace GOptionsFile
