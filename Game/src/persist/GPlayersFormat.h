#pragma once
// "players.dat": the players, the active player and the two high-score tables, one layout for
// the reader and the writer. All integers little-endian. On disk the 13,800 record bytes are
// scrambled (GScramble::players) and followed by the 16-byte MD5 digest of the plain record:
// 13,816 bytes in all, always written whole.

#include "GPlayerRecords.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace GPlayersFormat {

constexpr const char *kFileName = "players.dat";
constexpr uint32_t kMagic = 0xc6554ed0;
constexpr uint32_t kVersion = 4097;
constexpr int32_t kPlayers = 32;
constexpr int32_t kTables = 2;
constexpr int32_t kEntries = 10;
constexpr uint32_t kPlayerTableSize = kPlayers * sizeof(GPlayer);
constexpr uint32_t kScoreTablesSize = kTables * kEntries * sizeof(GHighScore);
constexpr size_t kDigestSize = 16;

} // namespace GPlayersFormat

#pragma pack(push, 4)

/** The plain record (13,800 bytes). */
struct GPlayersRecord {
    uint32_t nMagic;
    uint32_t nVersion;
    /** 8576 and 5200: the sizes of the two tables that follow. */
    uint32_t nPlayerTableSize;
    uint32_t nScoreTablesSize;
    /** -1 (none) to 31. */
    int32_t nActivePlayer;
    /** Written as 0, not read. */
    uint32_t nReserved;
    GPlayer players[GPlayersFormat::kPlayers];
    GHighScore highScore[GPlayersFormat::kTables][GPlayersFormat::kEntries];
};

/** The whole file: the record (scrambled on disk) and the digest of its plain bytes. */
struct GPlayersImage {
    GPlayersRecord record;
    uint8_t digest[GPlayersFormat::kDigestSize];
};

#pragma pack(pop)

static_assert(std::is_standard_layout_v<GPlayersImage> && std::is_trivially_copyable_v<GPlayersImage>);
static_assert(GPlayersFormat::kPlayerTableSize == 8576 && GPlayersFormat::kScoreTablesSize == 5200);
static_assert(sizeof(GPlayersRecord) == 13800, "the players record is 13,800 bytes");
static_assert(offsetof(GPlayersRecord, nVersion) == 4 && offsetof(GPlayersRecord, nPlayerTableSize) == 8 &&
                  offsetof(GPlayersRecord, nScoreTablesSize) == 12 && offsetof(GPlayersRecord, nActivePlayer) == 16 &&
                  offsetof(GPlayersRecord, nReserved) == 20 && offsetof(GPlayersRecord, players) == 24 &&
                  offsetof(GPlayersRecord, highScore) == 8600 &&
                  offsetof(GPlayersRecord, highScore) + sizeof(GHighScore) * GPlayersFormat::kEntries == 11200,
              "players record offsets");
static_assert(sizeof(GPlayersImage) == 13816 && offsetof(GPlayersImage, digest) == 13800,
              "the players file is 13,816 bytes");
