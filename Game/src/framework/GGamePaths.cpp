// Where each kind of game file lives: the data folders of the bundle, the music folder and
// the user state folder.

#include "GGame.h"

#include "KMiscTools.h"
#include "KQRN.h"

#include <cstdio>

namespace {

const char *prefixFor(int32_t nType) {
    switch (nType) {
    case G_PATH_CONFIG:
        return "data/config/";
    case G_PATH_IMAGES:
        return "data/images/";
    case G_PATH_SFX:
        return "data/sfx/";
    case G_PATH_MUSIC:
        return "mp3_music/";
    default:
        return "data/";
    }
}

} // namespace

const char *GGame::getPath(const char *lpszFileName, int32_t nType) {
    const char *lpszName = lpszFileName ? lpszFileName : "";
    int nLength = nType == G_PATH_STATE
                      ? snprintf(_szPathBuffer, sizeof(_szPathBuffer), "%s/%s", _szGameStatePath, lpszName)
                      : snprintf(_szPathBuffer, sizeof(_szPathBuffer), "%s%s", prefixFor(nType), lpszName);
    // A longer path is cut at 259 characters.
    if (nLength < 0 || static_cast<size_t>(nLength) >= sizeof(_szPathBuffer))
        KQRN::logMessage("Game: path of %s cut at %zu characters", lpszName, sizeof(_szPathBuffer) - 1);
    return KMiscTools::makeFilePath(_szPathBuffer);
}
