// Fuzz target of the bundle's information dictionary: the input read as "Info.plist" (XML or
// binary), then asked for the switches the shell reads at launch and the bundle's names.

#include "FuzzSupport.h"
#include "KBundleInfo.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    std::string szPath = orvfuzz::writeScratch("Info.plist", lpData, nSize);
    if (!KBundleInfo::loadFile(szPath.c_str()))
        return 0;
    for (const char *lpszKey : {"enable_GLES2", "enable_AutoRotatePortrait", "enable_AutoRotateLandscape",
                                "enable_SplashScreen"})
        KBundleInfo::isSwitchOn(lpszKey);
    for (const char *lpszKey : {"CFBundleDisplayName", "CFBundleName", "CFBundleVersion"}) {
        std::string szValue;
        KBundleInfo::getInfoString(lpszKey, szValue);
    }
    KBundleInfo::clear();
    return 0;
}
