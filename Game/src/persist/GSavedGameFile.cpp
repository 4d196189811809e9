// The saved game: written whole through the crash-safe writer after every level, minigame and
// shop visit and on a focus loss during play; restored when a game starts; checked by the menu
// before it offers to resume. The record and its digest are read from the start of the file;
// bytes after them are ignored with a log line. A file that fails any check is refused as a
// whole and kept aside as "<file>.bad"; the fresh game that the restore set up first stays.

#include "GSavedGameFile.h"

#include "GApp.h"
#include "GBackgroundSave.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GMinigameStateCheck.h"
#include "GScramble.h"
#include "GStateCheck.h"
#include "GStateOps.h"
#include "GStoredFile.h"
#include "KMd5.h"
#include "KQRN.h"
#include "KSafeFile.h"
#include "KSysDebug.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kGameSlot = 1;
/** The digest's block: the pieces that the digest and the scrambler take in turn. */
constexpr size_t kBlock = 64;

GSavedGameImage g_image;
std::string g_szGamePath;

/** The channel field as the writer fills it: zero-filled, at most 255 bytes of text. */
void channelField(char *lpszField, const char *lpszChannel) {
    memset(lpszField, 0, GSavedGameFormat::kChannelSize);
    if (lpszChannel)
        strncpy(lpszField, lpszChannel, GSavedGameFormat::kChannelSize - 1);
}

/** Flag clear only for a game at level 1 with no score and no level in progress. */
uint8_t inProgressFlag(const GState &level) {
    int32_t nScore0 = level.nScore[0], nScore1 = level.nScore[1];
    return level.nLevel == 1 && nScore0 == 0 && nScore1 == 0 && !level.bInProgress ? 0 : 1;
}

/** The active player's saved game path; empty without a state folder or an active player. */
std::string activeGamePath() {
    if (GGame::_nActivePlayer < 0 || GGame::_nActivePlayer >= GGame::kPlayerCount)
        return std::string();
    return GStoredFile::statePath(GGame::getSafePlayerName(nullptr));
}

} // namespace

namespace GSavedGameFile {

GSavedGameImage &image() { return g_image; }

void fill(GSavedGame &record, const GState &level, const GMinigameState &minigame, const char *lpszChannel) {
    record.nMagic = GSavedGameFormat::kMagic;
    record.nVersion = GSavedGameFormat::kVersion;
    record.nReserved[0] = record.nReserved[1] = 0;
    memset(record.nPad273, 0, sizeof(record.nPad273));
    memcpy(static_cast<void *>(&record.level), &level, sizeof(GState));
    memcpy(static_cast<void *>(&record.minigame), &minigame, sizeof(GMinigameState));
    // Handles of live bodies mean nothing in a file.
    GStateOps::clearBodyLinks(record.level);
    record.bInProgress = inProgressFlag(record.level);
    channelField(record.szChannel, lpszChannel);
}

void seal(GSavedGameImage &image) {
    // Digest and scrambling go block by block through one pass: the two run side by side in the
    // processor instead of one after the other over 4.46 MB.
    uint8_t *lpBytes = reinterpret_cast<uint8_t *>(&image.record);
    KMd5 md5;
    uint8_t nKey = GScramble::kSavedFirstKey;
    for (size_t nAt = 0; nAt < sizeof(image.record); nAt += kBlock) {
        uint32_t nSize = static_cast<uint32_t>(std::min(kBlock, sizeof(image.record) - nAt));
        md5.update(lpBytes + nAt, nSize);
        GScramble::scrambleSaved(lpBytes + nAt, nSize, nAt, nKey);
    }
    md5.final(image.digest);
}

const char *open(GSavedGameImage &image, const char *lpszChannel) {
    uint8_t *lpBytes = reinterpret_cast<uint8_t *>(&image.record);
    KMd5 md5;
    uint8_t nKey = GScramble::kSavedFirstKey;
    for (size_t nAt = 0; nAt < sizeof(image.record); nAt += kBlock) {
        uint32_t nSize = static_cast<uint32_t>(std::min(kBlock, sizeof(image.record) - nAt));
        GScramble::descrambleSaved(lpBytes + nAt, nSize, nAt, nKey);
        md5.update(lpBytes + nAt, nSize);
    }
    uint8_t digest[GSavedGameFormat::kDigestSize];
    md5.final(digest);
    const GSavedGame &r = image.record;
    if (r.nMagic != GSavedGameFormat::kMagic || r.nVersion != GSavedGameFormat::kVersion)
        return "not a saved game of this version";
    if (memcmp(digest, image.digest, sizeof(digest)) != 0)
        return "its digest does not match";
    if (r.nReserved[0] != 0 || r.nReserved[1] != 0)
        return "its reserved words";
    char szChannel[GSavedGameFormat::kChannelSize];
    channelField(szChannel, lpszChannel);
    if (memcmp(szChannel, r.szChannel, sizeof(szChannel)) != 0)
        return "another channel's game";
    if (r.bInProgress > 1)
        return "its in-progress flag";
    if (const char *lpszFault = GStateCheck::findFault(r.level))
        return lpszFault;
    if (const char *lpszFault = GStateCheck::findStartFault(r.level))
        return lpszFault;
    if (const char *lpszFault = GMinigameStateCheck::findFault(r.minigame, r.level.bMinigame != 0))
        return lpszFault;
    return nullptr;
}

GContent load(const std::string &szPath, const char *&lpszFault) {
    lpszFault = nullptr;
    uint64_t nExtra = 0;
    switch (GStoredFile::readStart(szPath, &g_image, sizeof(g_image), nExtra)) {
    case GStoredFile::GRead::kMissing:
    case GStoredFile::GRead::kEmpty:
        return GContent::kNone;
    case GStoredFile::GRead::kWrongSize:
        lpszFault = "its length";
        return GContent::kRefused;
    case GStoredFile::GRead::kFailed:
        lpszFault = "it cannot be read";
        return GContent::kRefused;
    case GStoredFile::GRead::kRead:
        break;
    }
    // The reader takes the record and its digest; what a copy or a tool appended after them is
    // none of the game's.
    if (nExtra > 0)
        KQRN::logMessage("Game: '%s' has %llu bytes after its saved game; they are ignored", szPath.c_str(),
                         static_cast<unsigned long long>(nExtra));
    lpszFault = open(g_image, GApp::_szChannelName);
    if (lpszFault)
        return GContent::kRefused;
    return g_image.record.bInProgress ? GContent::kUnderWay : GContent::kFresh;
}

bool prepareSave() {
    GLevel *lpLevel = GGame::_lpLevel;
    GMinigame *lpMinigame = GGame::_lpMinigame;
    if (!lpLevel || !lpMinigame)
        return false;
    g_szGamePath = activeGamePath();
    if (g_szGamePath.empty()) {
        KQRN::logMessage("Game: no active player or no state folder; the game is not saved");
        return false;
    }
    fill(g_image.record, lpLevel->_state[kGameSlot], lpMinigame->_state[kGameSlot], GApp::_szChannelName);
    return true;
}

void commitSave() {
    seal(g_image);
    // A failed write keeps the previous file whole, logs why and is told to the player.
    GStoredFile::write(g_szGamePath, &g_image, sizeof(g_image));
}

} // namespace GSavedGameFile

void GGame::saveGame() {
    GBackgroundSave::wait();
    if (GSavedGameFile::prepareSave())
        GSavedGameFile::commitSave();
}

void GGame::restoreGame() {
    GBackgroundSave::wait();
    if (!_lpLevel)
        return;
    GState &slot = _lpLevel->_state[kGameSlot];
    _lpLevel->resetState(kGameSlot);
    if (_lpMinigame)
        _lpMinigame->resetState(kGameSlot);
    std::string szPath = activeGamePath();
    if (szPath.empty())
        return;
    const char *lpszFault = nullptr;
    GSavedGameFile::GContent content = GSavedGameFile::load(szPath, lpszFault);
    if (content == GSavedGameFile::GContent::kRefused)
        KSafeFile::keepAside(szPath, lpszFault);
    if (content != GSavedGameFile::GContent::kUnderWay || !_lpMinigame)
        return;
    // Bodies the slot still owns go first: the image brings no live body with it.
    GStateOps::releaseBodies(slot);
    const GSavedGame &record = GSavedGameFile::image().record;
    memcpy(static_cast<void *>(&slot), &record.level, sizeof(GState));
    memcpy(static_cast<void *>(&_lpMinigame->_state[kGameSlot]), &record.minigame, sizeof(GMinigameState));
    GStateOps::clearBodyLinks(slot);
}

bool GGame::checkSavedGame(int32_t nSlot) {
    if (nSlot != kGameSlot)
        return false;
    GBackgroundSave::wait();
    std::string szPath = activeGamePath();
    if (szPath.empty())
        return false;
    const char *lpszFault = nullptr;
    return GSavedGameFile::load(szPath, lpszFault) == GSavedGameFile::GContent::kUnderWay;
}

void GGame::deleteSavedGame(int32_t nPlayer) {
    KAssert(nPlayer >= 0 && nPlayer < kPlayerCount);
    if (nPlayer < 0 || nPlayer >= kPlayerCount)
        return;
    GBackgroundSave::wait();
    std::string szPath = GStoredFile::statePath(getSafePlayerName(_player[nPlayer].szName));
    if (!szPath.empty())
        GStoredFile::write(szPath, "", 0);
}
