// The saved game's file name from a player's name. The name comes from the players file, so it
// must never lead outside the state folder: besides the lowering and the spaces, folder
// separators and leading dots are dropped. A name whose kept bytes do not fit in 251 keeps its
// start (never cut inside a UTF-8 character) and ends in "~H" and 16 hexadecimal digits of the
// digest of all its kept bytes, so that two long names that only differ near their end still
// get two files. Such a tag holds a capital, which no other file name made here can, and
// names that fit keep the file they always had.

#include "GGame.h"

#include "GSavedGameFormat.h"
#include "KMd5.h"
#include "KSysDebug.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kMaxExamined = 255;
constexpr size_t kMaxKept = 251;
/** "~H" and 16 hexadecimal digits. */
constexpr size_t kTagSize = 18;

char g_szSafeName[256];

/** The active player's name; empty (an assertion) without a valid active player. */
const char *activePlayerName() {
    int32_t nActive = GGame::_nActivePlayer;
    KAssert(nActive >= 0 && nActive < GGame::kPlayerCount);
    if (nActive < 0 || nActive >= GGame::kPlayerCount)
        return "";
    return GGame::_player[nActive].szName;
}

/** Cuts the kept bytes to their start and the tag of their digest, within kMaxKept. */
size_t shortenWithTag(char *lpszKept, size_t nKept) {
    uint8_t digest[16];
    KMd5 md5;
    md5.update(reinterpret_cast<const unsigned char *>(lpszKept), static_cast<uint32_t>(nKept));
    md5.final(digest);
    size_t nCut = kMaxKept - kTagSize;
    while (nCut > 0 && (static_cast<unsigned char>(lpszKept[nCut]) & 0xC0) == 0x80)
        nCut--;
    char szTag[kTagSize + 1];
    snprintf(szTag, sizeof(szTag), "~H%02X%02X%02X%02X%02X%02X%02X%02X", digest[0], digest[1], digest[2], digest[3],
             digest[4], digest[5], digest[6], digest[7]);
    memcpy(lpszKept + nCut, szTag, kTagSize);
    return nCut + kTagSize;
}

} // namespace

const char *GGame::getSafePlayerName(const char *lpszName) {
    const char *lpszSource = lpszName ? lpszName : activePlayerName();
    char szKept[kMaxExamined];
    size_t nKept = 0;
    for (size_t i = 0; i < kMaxExamined && lpszSource[i]; i++) {
        char c = lpszSource[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c == ' ')
            c = '_';
        bool bDropped = static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || (c == '.' && nKept == 0);
        if (!bDropped)
            szKept[nKept++] = c;
    }
    if (nKept > kMaxKept)
        nKept = shortenWithTag(szKept, nKept);
    memcpy(g_szSafeName, szKept, nKept);
    memcpy(g_szSafeName + nKept, GSavedGameFormat::kExtension, strlen(GSavedGameFormat::kExtension) + 1);
    return g_szSafeName;
}
