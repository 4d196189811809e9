#pragma once
// The player's options record: built at start from defaults and "options.ini", read by the
// sound, music and level code through GGame::_lpOptions.

#include <cstdint>
#include <cstring>

struct GOptions {
    bool bFullscreen = true;
    bool bFullscreenChanged = false;
    int32_t nRenderer = 1;
    int32_t nRendererUsed = 1;
    bool bDisableShield = false;
    bool bSkipMenu = false;
    int32_t nDepth = 32;
    /** Percentages of the music and of the sound effects; 0 or less silences the effects. */
    int32_t nMusicVolume = 70;
    int32_t nSoundVolume = 70;
    int32_t nAccelThreshold = 87;
    bool bTwoFingerSwap = true;
    /** Lower-case English language name, always terminated. */
    char szLanguage[256] = "english";

    /** "japanese", "korean", "chinesesi" and "chinesetr" break lines at any character; the
     *  other languages break at spaces. */
    static bool breaksAnywhere(const char *lpszLanguage) {
        static const char *const kLanguages[] = {"japanese", "korean", "chinesesi", "chinesetr"};
        for (const char *lpszName : kLanguages)
            if (lpszLanguage && std::strcmp(lpszLanguage, lpszName) == 0)
                return true;
        return false;
    }

    /** A volume or threshold as the code that uses it takes it: 0 to 100. The record itself
     *  keeps what "options.ini" said. */
    static int32_t clampPercent(int32_t nValue) { return nValue < 0 ? 0 : nValue > 100 ? 100 : nValue; }
};
