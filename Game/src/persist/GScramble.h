#pragma once
// The two scramblers of the game's stored files. They only keep the files from being read or
// edited at a glance; what protects the game from a damaged or edited file is the digest that
// follows the scrambled bytes and the range checks of every reader.
//
// Players file: a byte-wise XOR with a key stream that does not depend on the data. The key
// starts at kPlayersSeed; after each byte it becomes (key * kPlayersMultiplier +
// kPlayersAddend) mod 256. The multiplier is 1 modulo 4 and the addend odd, so the key runs
// through all 256 values before it repeats. Scrambling twice gives the plain bytes back.
//
// Saved game: a chained XOR whose key follows the stored bytes. The key of byte 0 is
// kSavedFirstKey; stored byte i = plain byte i XOR key i, and key i + 1 = (stored byte i *
// kSavedMultiplier + i + kSavedAddend) mod 256, always from the stored (scrambled) byte. Any
// prefix of a saved game can therefore be descrambled alone.
//
// These constants are part of the file formats: changing one makes every stored file unreadable.

#include <cstddef>
#include <cstdint>

namespace GScramble {

constexpr uint8_t kPlayersSeed = 0x5A;
constexpr uint8_t kPlayersMultiplier = 0x65;
constexpr uint8_t kPlayersAddend = 0x3B;

constexpr uint8_t kSavedFirstKey = 0xC3;
constexpr uint8_t kSavedMultiplier = 0x1D;
constexpr uint8_t kSavedAddend = 0x71;

/** Scrambles or descrambles (the same operation) the players file's bytes in place. */
void players(uint8_t *lpBytes, size_t nSize);

/** Scrambles a saved game's plain bytes in place. */
void scrambleSaved(uint8_t *lpBytes, size_t nSize);
/** Descrambles a saved game's stored bytes (or a prefix of them) in place. */
void descrambleSaved(uint8_t *lpBytes, size_t nSize);

/** The same for a piece of a saved game that starts at byte nOffset of the record, so that a
 *  record can be handled piece by piece: nKey is the key of the piece's first byte (the first
 *  key for the piece at 0) and comes back as the key of the byte after the piece. */
void scrambleSaved(uint8_t *lpBytes, size_t nSize, size_t nOffset, uint8_t &nKey);
void descrambleSaved(uint8_t *lpBytes, size_t nSize, size_t nOffset, uint8_t &nKey);

} // namespace GScramble
