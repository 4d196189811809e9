// The small data files read at start: the distribution channel ("channel.dat") and the worlds
// of the map ("worlds.ini"), and the split of a level number into world and level. The worlds
// must be ten with 111 levels in all: every level number then has its world, and the map and the
// flow between levels can count on it.

#include "GGame.h"

#include "GApp.h"
#include "KDebug.h"
#include "KIniReader.h"
#include "KQRN.h"
#include "KResource.h"
#include "KSysDebug.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

/** A value of the worlds file as a number; fractions are kept. The fallback is 0. */
double readNumber(KIniReader &ini, const char *lpszSection, const char *lpszKey) {
    char szValue[64];
    if (!ini.getString(lpszSection, lpszKey, szValue, sizeof(szValue)))
        return 0;
    return strtod(szValue, nullptr);
}

} // namespace

void GGame::readChannel() {
    char szChannel[256] = {};
    KResource file;
    if (file.open(getPath("channel.dat", G_PATH_CONFIG), K_RES_READ) == K_RES_OK) {
        int32_t nEnd = 0;
        uint32_t nCount = sizeof(szChannel) - 1;
        // A file shorter than the buffer is read whole: ask for its size first.
        if (file.seek(K_RES_END, 0) == K_RES_OK && file.tell(nEnd) == K_RES_OK && nEnd >= 0 &&
            static_cast<uint32_t>(nEnd) < nCount)
            nCount = static_cast<uint32_t>(nEnd);
        if (file.seek(K_RES_BEGIN, 0) != K_RES_OK || file.read(szChannel, nCount) != K_RES_OK)
            szChannel[0] = '\0';
        file.close();
    }
    szChannel[sizeof(szChannel) - 1] = '\0';
    szChannel[strcspn(szChannel, "\r\n")] = '\0';
    GApp::setChannel(szChannel[0] ? szChannel : "QuillmoorGames");
}

void GGame::readWorlds() {
    auto lpIni = std::make_unique<KIniReader>();
    if (!lpIni->setIni(getPath("worlds.ini", G_PATH_CONFIG))) {
        lpIni.reset();
        KDebug::abort(G_MSG_ERR_FILE, "worlds.ini");
    }
    int32_t nWorlds = 0;
    int64_t nTotal = 0;
    for (int32_t w = 1; w <= GResources::kWorldCount; w++) {
        char szSection[32];
        snprintf(szSection, sizeof(szSection), "world%d", w);
        GMapWorld &world = _mapWorld[w - 1];
        int32_t nLevels = lpIni->getValue(szSection, "levels", 0);
        if (nLevels < 0) {
            KQRN::logMessage("Game: %s has %d levels; the worlds end there", szSection, nLevels);
            nLevels = 0;
        }
        if (nLevels > GResources::kLevelCount) {
            // More levels than the game has: the file is damaged (and world 9's extra stop on the
            // map would not fit the count).
            KQRN::logMessage("Game: %s has %d levels, more than the game's %d", szSection, nLevels,
                             GResources::kLevelCount);
            lpIni.reset();
            KDebug::abort(G_MSG_ERR_CONTENTS, "worlds.ini");
        }
        world.nLevels = nLevels;
        if (nLevels == 0)
            break;
        nWorlds++;
        nTotal += nLevels;
        world.nMapStops = nLevels;
        world.fXMapCenter = static_cast<float>(readNumber(*lpIni, szSection, "xmapcenter"));
        world.fYMapCenter = static_cast<float>(readNumber(*lpIni, szSection, "ymapcenter"));
        world.fXPathStart = readNumber(*lpIni, szSection, "xpathstart");
        world.fYPathStart = readNumber(*lpIni, szSection, "ypathstart");
        world.fXPathCtrl1 = readNumber(*lpIni, szSection, "xpathctrl1");
        world.fYPathCtrl1 = readNumber(*lpIni, szSection, "ypathctrl1");
        world.fXPathCtrl2 = readNumber(*lpIni, szSection, "xpathctrl2");
        world.fYPathCtrl2 = readNumber(*lpIni, szSection, "ypathctrl2");
        world.fXPathEnd = readNumber(*lpIni, szSection, "xpathend");
        world.fYPathEnd = readNumber(*lpIni, szSection, "ypathend");
        if (w == 9)
            world.nMapStops++;
    }
    if (nWorlds != GResources::kPlayedWorlds || nTotal != GResources::kLevelCount) {
        KQRN::logMessage("Game: worlds.ini holds %d worlds of %lld levels in all, not %d of %d", nWorlds,
                         static_cast<long long>(nTotal), GResources::kPlayedWorlds, GResources::kLevelCount);
        lpIni.reset();
        KDebug::abort(G_MSG_ERR_CONTENTS, "worlds.ini");
    }
}

void GGame::getLocation(int32_t nLevel, int32_t &nWorld, int32_t &nLevelInWorld) {
    int32_t nRest = nLevel - 1;
    for (nWorld = 1; nWorld <= 10; nWorld++) {
        int32_t nCount = _mapWorld[nWorld - 1].nLevels;
        if (nRest < nCount) {
            nLevelInWorld = nRest + 1;
            return;
        }
        KAssert(nCount != 0);
        nRest -= nCount;
    }
    nWorld = 10;
    nLevelInWorld = nRest + 1;
}
