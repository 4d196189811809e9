#pragma once
// The player record and the high-score entry, kept in memory by the game object and stored
// byte for byte in the players file: one layout for the game, the reader and the writer.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 4)

/** One player: a name and the two running scores that enter the high-score tables. */
struct GPlayer {
    char szName[256];   // NUL-terminated, at most 255 bytes of text
    uint32_t nScore[2]; // the scores for high-score tables 0 and 1
    int32_t nReserved;  // 0 in a fresh record, else as loaded
};

struct GHighScore {
    char szName[256]; // NUL-terminated
    uint32_t nScore;
};

#pragma pack(pop)

static_assert(sizeof(GPlayer) == 268, "a player record is 268 bytes");
static_assert(offsetof(GPlayer, nScore) == 256);
static_assert(offsetof(GPlayer, nReserved) == 264);
static_assert(sizeof(GHighScore) == 260, "a high-score entry is 260 bytes");
static_assert(offsetof(GHighScore, nScore) == 256);
