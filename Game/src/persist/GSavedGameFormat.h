#pragma once
// The saved game "<safe player name>.gam": a header, the image of level slot 1 (the level
// record GState) and of minigame slot 1 (GMinigameState), one layout for the reader and the
// writer. All integers little-endian. On disk the 4,460,120 record bytes are scrambled
// (GScramble::scrambleSaved) and followed by the 16-byte MD5 digest of the plain record:
// 4,460,136 bytes in all. An empty file is no saved game.

#include "GMinigameState.h"
#include "GStateFormat.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace GSavedGameFormat {

constexpr uint32_t kMagic = 0xc1544cb2;
constexpr uint32_t kVersion = 4097;
constexpr size_t kChannelSize = 256;
constexpr size_t kHeaderSize = 276;
constexpr size_t kDigestSize = 16;
constexpr const char *kExtension = ".gam";

} // namespace GSavedGameFormat

#pragma pack(push, 4)

/** The plain record (4,460,120 bytes). */
struct GSavedGame {
    uint32_t nMagic;
    uint32_t nVersion;
    /** Always 0. */
    uint32_t nReserved[2];
    /** 1 a game is under way, 0 a fresh game (level 1, no score, no level in progress). */
    uint8_t bInProgress;
    /** The distribution channel, zero-filled, at most 255 bytes of text. */
    char szChannel[GSavedGameFormat::kChannelSize];
    uint8_t nPad273[3];
    GState level;
    GMinigameState minigame;
};

/** The whole file: the record (scrambled on disk) and the digest of its plain bytes. */
struct GSavedGameImage {
    GSavedGame record;
    uint8_t digest[GSavedGameFormat::kDigestSize];
};

#pragma pack(pop)

static_assert(std::is_standard_layout_v<GSavedGameImage> && std::is_trivially_copyable_v<GSavedGameImage>);
static_assert(offsetof(GSavedGame, nVersion) == 4 && offsetof(GSavedGame, nReserved) == 8 &&
                  offsetof(GSavedGame, bInProgress) == 16 && offsetof(GSavedGame, szChannel) == 17 &&
                  offsetof(GSavedGame, nPad273) == 273 && offsetof(GSavedGame, level) == GSavedGameFormat::kHeaderSize &&
                  offsetof(GSavedGame, minigame) == 4448072,
              "saved game offsets");
static_assert(sizeof(GSavedGame) == 4460120, "the saved game record is 4,460,120 bytes");
static_assert(sizeof(GSavedGameImage) == 4460136 && offsetof(GSavedGameImage, digest) == 4460120,
              "the saved game file is 4,460,136 bytes");
