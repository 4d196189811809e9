// Writing "options.ini" from the options record: at the end of the game and when the
// application loses focus once the game runs. The screen mode is the window's own.

#include "GOptionsFile.h"

#include "GBackgroundSave.h"
#include "GGame.h"
#include "GOptions.h"
#include "GStoredFile.h"
#include "KGLView.h"

#include <cstdio>
#include <string>

namespace {

std::string g_szOptionsPath;
std::string g_szSaveText;

const char *rendererName(int32_t nRenderer) {
    switch (nRenderer) {
    case 0:
        return "dx8";
    case 3:
        return "dx9";
    default:
        return "gl";
    }
}

void addLine(std::string &szText, const char *lpszKey, int32_t nValue) {
    char szLine[64];
    snprintf(szLine, sizeof(szLine), "%s=%d\n", lpszKey, nValue);
    szText += szLine;
}

} // namespace

namespace GOptionsFile {

std::string format(const GOptions &options) {
    std::string szText = "[options]\n";
    addLine(szText, "musicvol", options.nMusicVolume);
    addLine(szText, "soundvol", options.nSoundVolume);
    addLine(szText, "accelthreshold", options.nAccelThreshold);
    addLine(szText, "fullscreen", options.bFullscreen ? 1 : 0);
    szText += std::string("renderer=") + rendererName(options.nRenderer) + "\n";
    if (options.bDisableShield)
        szText += "disableshield=1\n";
    if (options.bSkipMenu)
        szText += "skipmenu=1\n";
    if (options.bTwoFingerSwap)
        szText += "twofingerswap=1\n";
    addLine(szText, "depth", options.nDepth);
    return szText;
}

bool prepareSave() {
    g_szOptionsPath = GStoredFile::statePath(kFileName);
    if (!GGame::_lpOptions || g_szOptionsPath.empty())
        return false;
    // The player may have switched the screen mode with the desktop's keys since the start: the
    // file keeps the mode the window is in, which the next start opens with.
    if (const KGLView *lpView = KGLView::getCurrent())
        GGame::_lpOptions->bFullscreen = lpView->isFullScreen();
    g_szSaveText = format(*GGame::_lpOptions);
    return true;
}

void commitSave() {
    // A failed write keeps the previous file whole, logs why and is told to the player.
    GStoredFile::write(g_szOptionsPath, g_szSaveText.data(), g_szSaveText.size());
}

} // namespace GOptionsFile

void GGame::saveOptions() {
    GBackgroundSave::wait();
    if (GOptionsFile::prepareSave())
        GOptionsFile::commitSave();
}
