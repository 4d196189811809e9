// The saved game's file name from a player's name. The name comes from the players file, so it
// must never lead outside the state folder: besides the lowering and the spaces, folder
// separators and leading dots are dropped.

#include "GGame.h"

#include "GSavedGameFormat.h"
#include "KSysDebug.h"

#include <cstring>

namespace {

constexpr size_t kMaxExamined = 255;
constexpr size_t kMaxKept = 251;

char g_szSafeName[256];

/** The active player's name; empty (an assertion) without a valid active player. */
const char *activePlayerName() {
    int32_t nActive = GGame::_nActivePlayer;
    KAssert(nActive >= 0 && nActive < GGame::kPlayerCount);
    if (nActive < 0 || nActive >= GGame::kPlayerCount)
        return "";
    return GGame::_player[nActive].szName;
}

} // namespace

const char *GGame::getSafePlayerName(const char *lpszName) {
    const char *lpszSource = lpszName ? lpszName : activePlayerName();
    size_t nKept = 0;
    for (size_t i = 0; i < kMaxExamined && lpszSource[i] && nKept < kMaxKept; i++) {
        char c = lpszSource[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c == ' ')
            c = '_';
        bool bDropped = static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || (c == '.' && nKept == 0);
        if (!bDropped)
            g_szSafeName[nKept++] = c;
    }
    memcpy(g_szSafeName + nKept, GSavedGameFormat::kExtension, strlen(GSavedGameFormat::kExtension) + 1);
    return g_szSafeName;
}
