// Fuzz target of the players file ("players.dat"), in two programs. Plain (ORV_FUZZ_SEALED 0):
// the input is the file as it lies in the state folder. Sealed (1): the input is patches
// (FuzzSupport's applyPatches) laid over the plain record of one player, sealed with the game's
// own digest and scrambler, so that every check behind the digest is reached. Either way the
// players the game then holds must come back the same after it saves and reads them again.

#include "FuzzGame.h"
#include "FuzzSupport.h"
#include "GGame.h"
#include "GPlayersFile.h"

#include <cstring>

namespace {

GPlayersRecord heldPlayers() {
    GPlayersRecord record;
    memset(static_cast<void *>(&record), 0, sizeof(record));
    GPlayersFile::fill(record);
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::setUpGame();
    orvfuzz::setUpPlayer();
#if ORV_FUZZ_SEALED
    static GPlayersImage g_image;
    memset(static_cast<void *>(&g_image), 0, sizeof(g_image));
    GPlayersFile::fill(g_image.record);
    orvfuzz::applyPatches(reinterpret_cast<uint8_t *>(&g_image.record), sizeof(g_image.record), lpData, nSize);
    GPlayersFile::seal(g_image);
    orvfuzz::writeState(GPlayersFormat::kFileName, reinterpret_cast<const uint8_t *>(&g_image), sizeof(g_image));
#else
    orvfuzz::writeState(GPlayersFormat::kFileName, lpData, nSize);
#endif
    GGame::restorePlayers();
    for (const GPlayer &player : GGame::_player)
        GGame::getSafePlayerName(player.szName);
    const GPlayersRecord held = heldPlayers();
    GGame::savePlayers();
    GGame::resetPlayers();
    GGame::restorePlayers();
    const GPlayersRecord again = heldPlayers();
    if (memcmp(&held, &again, sizeof(held)) != 0)
        __builtin_trap();
    return 0;
}
