// "players.dat": written whole through the crash-safe writer after every menu return, level,
// minigame and shop visit; read once at start. A file that fails any check is refused as a
// whole, kept aside as "players.dat.bad", and the defaults take over.

#include "GPlayersFile.h"

#include "GBackgroundSave.h"
#include "GGame.h"
#include "GScramble.h"
#include "GStoredFile.h"
#include "KSafeFile.h"

#include <cstring>

namespace {

// Carries the player and score tables between GGame's static fields and a scrambled image with a
// digest. To save, prepareSave copies the tables into the image below and commitSave seals and
// writes that copy; to restore, open undoes the seal and checks the content before apply copies it
// back. The image and the path are shared by both save steps, so savePlayers waits for a running
// background save before it touches them.
GPlayersImage g_saveImage;
std::string g_szPlayersPath;

// The search is bounded by the field's size, since strlen would run past a name without its end.
bool isTerminated(const char *lpszName, size_t nSize) { return memchr(lpszName, '\0', nSize) != nullptr; }

bool namesAreTerminated(const GPlayersRecord &record) {
    for (const GPlayer &player : record.players)
        if (!isTerminated(player.szName, sizeof(player.szName)))
            return false;
    for (const auto &table : record.highScore)
        for (const GHighScore &entry : table)
            if (!isTerminated(entry.szName, sizeof(entry.szName)))
                return false;
    return true;
}

} // namespace

namespace GPlayersFile {

void fill(GPlayersRecord &record) {
    static_assert(sizeof(record.players) == sizeof(GGame::_player) &&
                  sizeof(record.highScore) == sizeof(GGame::_highScore));
    record.nMagic = GPlayersFormat::kMagic;
    record.nVersion = GPlayersFormat::kVersion;
    record.nPlayerTableSize = GPlayersFormat::kPlayerTableSize;
    record.nScoreTablesSize = GPlayersFormat::kScoreTablesSize;
    record.nActivePlayer = GGame::_nActivePlayer;
    record.nReserved = 0;
    memcpy(record.players, GGame::_player, sizeof(record.players));
    memcpy(record.highScore, GGame::_highScore, sizeof(record.highScore));
}

void seal(GPlayersImage &image) {
    // The digest is taken over the plain record, before scrambling. Sealing works in place, so the
    // image needs a new fill before it is sealed again.
    GStoredFile::digest(&image.record, sizeof(image.record), image.digest);
    GScramble::players(reinterpret_cast<uint8_t *>(&image.record), sizeof(image.record));
}

const char *open(GPlayersImage &image) {
    // The same call as in seal restores the plain bytes, which must happen before the digest is
    // computed.
    GScramble::players(reinterpret_cast<uint8_t *>(&image.record), sizeof(image.record));
    uint8_t digest[GPlayersFormat::kDigestSize];
    GStoredFile::digest(&image.record, sizeof(image.record), digest);
    const GPlayersRecord &r = image.record;
    if (memcmp(digest, image.digest, sizeof(digest)) != 0)
        return "its digest does not match";
    if (r.nMagic != GPlayersFormat::kMagic || r.nVersion != GPlayersFormat::kVersion)
        return "not a players file of this version";
    if (r.nPlayerTableSize != GPlayersFormat::kPlayerTableSize ||
        r.nScoreTablesSize != GPlayersFormat::kScoreTablesSize)
        return "its table sizes";
    // -1 means no active player and is accepted; a larger value must be a valid index into the
    // player table.
    if (r.nActivePlayer < -1 || r.nActivePlayer >= GPlayersFormat::kPlayers)
        return "its active player";
    if (!namesAreTerminated(r))
        return "a name without its end";
    return nullptr;
}

void apply(const GPlayersRecord &record) {
    memcpy(GGame::_player, record.players, sizeof(record.players));
    GGame::_nActivePlayer = record.nActivePlayer;
    memcpy(GGame::_highScore, record.highScore, sizeof(record.highScore));
}

bool prepareSave() {
    g_szPlayersPath = GStoredFile::statePath(GPlayersFormat::kFileName);
    if (g_szPlayersPath.empty())
        return false;
    // The copy lets the game change its tables while a thread writes the image.
    fill(g_saveImage.record);
    return true;
}

void commitSave() {
    seal(g_saveImage);
    // A failed write keeps the previous file whole, logs why and is told to the player.
    GStoredFile::write(g_szPlayersPath, &g_saveImage, sizeof(g_saveImage));
}

} // namespace GPlayersFile

void GGame::savePlayers() {
    GBackgroundSave::wait();
    if (GPlayersFile::prepareSave())
        GPlayersFile::commitSave();
}

void GGame::restorePlayers() {
    GBackgroundSave::wait();
    std::string szPath = GStoredFile::statePath(GPlayersFormat::kFileName);
    if (szPath.empty())
        return;
    // A separate image, so a refused file never reaches the game's tables.
    GPlayersImage image;
    const char *lpszFault = nullptr;
    switch (GStoredFile::readExact(szPath, &image, sizeof(image))) {
    case GStoredFile::GRead::kMissing:
        // A missing file is no fault: the tables stay as they are, without resetPlayers, and
        // nothing is kept aside.
        return;
    case GStoredFile::GRead::kFailed:
        lpszFault = "it cannot be read";
        break;
    case GStoredFile::GRead::kEmpty:
    case GStoredFile::GRead::kWrongSize:
        lpszFault = "its length";
        break;
    case GStoredFile::GRead::kRead:
        lpszFault = GPlayersFile::open(image);
        break;
    }
    if (lpszFault) {
        KSafeFile::keepAside(szPath, lpszFault);
        resetPlayers();
        return;
    }
    GPlayersFile::apply(image.record);
}
