// The game's registry for the fuzz targets of its files.

#include "FuzzGame.h"

#include "FuzzSupport.h"
#include "GApp.h"
#include "GBody.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GOptions.h"
#include "GResourceArchiveManagerVRX.h"
#include "KResource.h"

#include <cstdio>
#include <filesystem>

namespace orvfuzz {

// Builds the game state that the fuzz targets run against. The process-wide pieces sit behind
// function-local statics, whose initializers run on the first call only, while setUpPlayer resets
// the shared objects every time it is called. It hands the game the same object that level()
// returns, so a reference held by a target stays good. writeState relies on the folder that
// setUpGame creates.
void setUpGame() {
    static const bool g_bDone = [] {
        beQuiet();
        // Static because GGame keeps its address after this lambda has returned.
        static GOptions g_options;
        GGame::_lpOptions = &g_options;
        const std::string szState = scratchFolder() + "/state";
        std::filesystem::create_directories(szState);
        snprintf(GGame::_szGameStatePath, sizeof(GGame::_szGameStatePath), "%s", szState.c_str());
        GApp::setChannel("fuzz channel");
        GBody::initializeAll();
        return true;
    }();
    (void)g_bDone;
}

void mountDataSet() {
    static const bool g_bMounted = [] {
        KResource::addArchiveManager(new GResourceArchiveManagerVRX());
        return KResource::addArchive(ORV_BUNDLE_DIR "/data_ipad.gpk", 0, nullptr) == K_RES_OK;
    }();
    if (!g_bMounted)
        __builtin_trap();
}

GLevel &level() {
    static GLevel *g_lpLevel = new GLevel(nullptr);
    return *g_lpLevel;
}

void setUpPlayer() {
    static GMinigame *g_lpMinigame = new GMinigame(nullptr);
    GLevel &gameLevel = level();
    gameLevel._nActiveState = 1;
    gameLevel.resetState(1);
    g_lpMinigame->resetState(1);
    GGame::_lpLevel = &gameLevel;
    GGame::_lpMinigame = g_lpMinigame;
    // The slots are reset before the name is written, so player 0 is named last.
    GGame::resetPlayers();
    snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "Player");
    GGame::_nActivePlayer = 0;
}

std::string writeState(const std::string &szName, const uint8_t *lpData, size_t nSize) {
    return writeScratch("state/" + szName, lpData, nSize);
}

} // namespace orvfuzz
