// Fuzz target of the saved game ("<player>.gam"), in two programs. Plain (ORV_FUZZ_SEALED 0): the
// input is the file as it lies in the state folder. Sealed (1): the input is patches
// (FuzzSupport's applyPatches) laid over the plain record of a game under way (the persistence
// tests' sample), sealed with the game's own digest and scrambler, so that the level and minigame
// checks behind the digest are reached. The menu's check and the restore must agree, and a game
// the restore takes over must be saved and read back without a refusal.

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "GApp.h"
#include "GGame.h"
#include "GSavedGameFile.h"
#include "SavedGameSamples.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::setUpGame();
    // The level file a game under way names must open for the check to take the game.
    orvfuzz::mountDataSet();
    orvfuzz::setUpPlayer();
    const std::string szName = GGame::getSafePlayerName(nullptr);
#if ORV_FUZZ_SEALED
    static GSavedGameImage *g_lpBase = [] {
        auto *lpBase = new GSavedGameImage();
        static GState g_level;
        static GMinigameState g_minigame;
        persisttest::makeLevel(g_level, 1);
        persisttest::makeMinigame(g_minigame, 1);
        GSavedGameFile::fill(lpBase->record, g_level, g_minigame, GApp::_szChannelName);
        return lpBase;
    }();
    static GSavedGameImage *g_lpImage = new GSavedGameImage();
    memcpy(static_cast<void *>(&g_lpImage->record), &g_lpBase->record, sizeof(g_lpBase->record));
    orvfuzz::applyPatches(reinterpret_cast<uint8_t *>(&g_lpImage->record), sizeof(g_lpImage->record), lpData, nSize);
    GSavedGameFile::seal(*g_lpImage);
    const std::string szPath =
        orvfuzz::writeState(szName, reinterpret_cast<const uint8_t *>(g_lpImage), sizeof(*g_lpImage));
#else
    const std::string szPath = orvfuzz::writeState(szName, lpData, nSize);
#endif
    const char *lpszFault = nullptr;
    const GSavedGameFile::GContent content = GSavedGameFile::load(szPath, lpszFault);
    if (GGame::checkSavedGame(1) != (content == GSavedGameFile::GContent::kUnderWay))
        __builtin_trap();
    GGame::restoreGame();
    if (content != GSavedGameFile::GContent::kUnderWay)
        return 0;
    GGame::saveGame();
    if (GSavedGameFile::load(szPath, lpszFault) == GSavedGameFile::GContent::kRefused)
        __builtin_trap();
    return 0;
}
