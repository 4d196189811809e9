// The game object's constructor: the user state folder and the defaults of the players and the
// high-score tables.

#include "GGame.h"

#include "KMiscTools.h"
#include "KQRN.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char *kCompanyFolder = "Quillmoor Games";
constexpr const char *kGameFolder = "Orvalune HD";
constexpr const char *kDefaultName = "Quillmoor Games";

/** Appends "/<name>" to the path, cleans it and makes the folder; false when the path would
 *  not fit in the state path's 259 characters. */
bool appendFolder(char *lpszPath, size_t nSize, const char *lpszName) {
    size_t nLength = strlen(lpszPath);
    int nWritten = snprintf(lpszPath + nLength, nSize - nLength, "/%s", lpszName);
    if (nWritten < 0 || static_cast<size_t>(nWritten) >= nSize - nLength) {
        lpszPath[nLength] = '\0';
        return false;
    }
    KMiscTools::cleanPath(lpszPath);
    if (!KMiscTools::createDirectory(lpszPath))
        KQRN::logMessage("Game: cannot create the folder %s", lpszPath);
    return true;
}

/** The default score of high-score entry i: 225000 falling by 25000, then 40000 and 30000. */
uint32_t defaultScore(int32_t i) {
    if (i < 8)
        return static_cast<uint32_t>(225000 - 25000 * i);
    return i == 8 ? 40000u : 30000u;
}

} // namespace

bool GGame::makeStateFolder(char *lpszPath, size_t nSize) {
    snprintf(lpszPath, nSize, "%s", KMiscTools::getPreferencesFolder());
    // Without a preferences folder the game keeps no state: nothing is written at the root.
    if (lpszPath[0] && appendFolder(lpszPath, nSize, kCompanyFolder) && appendFolder(lpszPath, nSize, kGameFolder))
        return true;
    lpszPath[0] = '\0';
    return false;
}

GGame::GGame() {
    char szPath[sizeof(_szGameStatePath)];
    if (makeStateFolder(szPath, sizeof(szPath))) {
        memcpy(_szGameStatePath, szPath, sizeof(_szGameStatePath));
        KQRN::logMessage("Game: state path is %s", _szGameStatePath);
    } else {
        _szGameStatePath[0] = '\0';
        KQRN::logMessage("Game: no user state folder; options and players will not be kept");
    }

    for (KGraphic *&lpGraphic : _lpGfx)
        lpGraphic = nullptr;
    for (KSound *&lpSound : _lpSfx)
        lpSound = nullptr;
    _bCanSfxLoadingFail = false;
    for (int32_t &nVolume : _nMusicFadingVolume)
        nVolume = 100;
    _nFrameStartMillis = 0;
    _fIdleMillis = 0;
    resetPlayers();
}

void GGame::resetPlayers() {
    _nActivePlayer = -1;
    memset(_player, 0, sizeof(_player));
    memset(_highScore, 0, sizeof(_highScore));
    for (auto &table : _highScore) {
        for (int32_t i = 0; i < kHighScoreEntries; i++) {
            snprintf(table[i].szName, sizeof(table[i].szName), "%s", kDefaultName);
            table[i].nScore = defaultScore(i);
        }
    }
}
