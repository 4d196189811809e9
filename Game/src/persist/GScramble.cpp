// The scramblers' loops.

#include "GScramble.h"

namespace GScramble {

void players(uint8_t *lpBytes, size_t nSize) {
    uint8_t nKey = kPlayersSeed;
    for (size_t i = 0; i < nSize; i++) {
        lpBytes[i] ^= nKey;
        nKey = static_cast<uint8_t>(nKey * kPlayersMultiplier + kPlayersAddend);
    }
}

/** The key after stored byte i. */
static inline uint8_t nextSavedKey(uint8_t nStored, size_t i) {
    return static_cast<uint8_t>(nStored * kSavedMultiplier + i + kSavedAddend);
}

void scrambleSaved(uint8_t *lpBytes, size_t nSize, size_t nOffset, uint8_t &nKey) {
    uint8_t nNext = nKey;
    for (size_t i = 0; i < nSize; i++) {
        lpBytes[i] ^= nNext;
        nNext = nextSavedKey(lpBytes[i], nOffset + i);
    }
    nKey = nNext;
}

void descrambleSaved(uint8_t *lpBytes, size_t nSize, size_t nOffset, uint8_t &nKey) {
    // The key follows the stored bytes, which are all known: no key waits for the byte before.
    uint8_t nNext = nKey;
    for (size_t i = 0; i < nSize; i++) {
        uint8_t nStored = lpBytes[i];
        lpBytes[i] = nStored ^ nNext;
        nNext = nextSavedKey(nStored, nOffset + i);
    }
    nKey = nNext;
}

void scrambleSaved(uint8_t *lpBytes, size_t nSize) {
    uint8_t nKey = kSavedFirstKey;
    scrambleSaved(lpBytes, nSize, 0, nKey);
}

void descrambleSaved(uint8_t *lpBytes, size_t nSize) {
    uint8_t nKey = kSavedFirstKey;
    descrambleSaved(lpBytes, nSize, 0, nKey);
}

} // namespace GScramble
