#pragma once
// The byte layout and the scrambling of the game's package files ("data_ipad.gpk"), shared by
// the reader in this folder and by the packer tool, so that both always agree on the constants.
//
// Layout (little-endian): a 16-byte header ("vrx", version byte 0x80 + version, in version 3 the
// masked offset of the first file's data), then 128-byte directory blocks (name, 100 bytes; size in
// ASCII octal, 28 bytes), each masked on its own; a block that unmasks to all zeros ends the
// directory. Versions 1 and 2 put each file's data right after its block, version 3 puts all data
// after the directory. Data is padded to 16 bytes and, from version 2 on, XORed with one byte.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace GVRXFormat {

static constexpr size_t kHeaderSize = 16;
static constexpr size_t kBlockSize = 128;
static constexpr size_t kNameSize = 100;
static constexpr size_t kSizeFieldOffset = 100;
static constexpr size_t kSizeFieldLength = 28;
static constexpr uint32_t kDataAlign = 16;
static constexpr uint8_t kVersionBase = 0x80;
static constexpr int32_t kMinVersion = 1;
static constexpr int32_t kMaxVersion = 3;
/** Offsets and sizes are signed 32-bit numbers: nothing may reach past this. */
static constexpr int64_t kMaxFileOffset = INT32_MAX;

/** The directory mask: key stream seed, multiplier and addend. */
static constexpr uint8_t kDirSeed = 0x5A;
static constexpr uint8_t kDirMultiplier = 0x6D;
static constexpr uint8_t kDirAddend = 0x3B;
/** Each byte of version 3's first-data offset is XORed with its own byte. */
static constexpr uint8_t kOffsetMask[4] = {0xC3, 0x1E, 0x97, 0x4B};
/** Every data byte of version 2 and 3 packages is XORed with this byte. */
static constexpr uint8_t kDataMask = 0xA7;

/** Masks or unmasks one directory block in place (the operation is its own inverse). */
inline void maskBlock(uint8_t *lpBlock) {
    uint8_t nKey = kDirSeed;
    for (uint32_t i = 0; i < kBlockSize; i++) {
        lpBlock[i] ^= nKey;
        nKey = static_cast<uint8_t>((nKey * kDirMultiplier + i + kDirAddend) & 0xFF);
    }
}

/** Masks or unmasks the four bytes of version 3's first-data offset in place. */
inline void maskOffset(uint8_t *lpBytes) {
    for (int i = 0; i < 4; i++)
        lpBytes[i] ^= kOffsetMask[i];
}

/** dst = src XOR mask, 64 bytes a step where it can, so that unmasking runs as fast as a copy. */
inline void maskCopy(uint8_t *lpDst, const uint8_t *lpSrc, size_t nCount, uint8_t nMask) {
    typedef uint8_t Lane __attribute__((vector_size(16)));
    Lane mask;
    for (int i = 0; i < 16; i++)
        mask[i] = nMask;
    size_t i = 0;
    for (; i + 64 <= nCount; i += 64) {
        Lane a, b, c, d;
        memcpy(&a, lpSrc + i, 16);
        memcpy(&b, lpSrc + i + 16, 16);
        memcpy(&c, lpSrc + i + 32, 16);
        memcpy(&d, lpSrc + i + 48, 16);
        a ^= mask;
        b ^= mask;
        c ^= mask;
        d ^= mask;
        memcpy(lpDst + i, &a, 16);
        memcpy(lpDst + i + 16, &b, 16);
        memcpy(lpDst + i + 32, &c, 16);
        memcpy(lpDst + i + 48, &d, 16);
    }
    for (; i < nCount; i++)
        lpDst[i] = lpSrc[i] ^ nMask;
}

/** XORs a run of bytes with a mask byte in place. */
inline void maskData(uint8_t *lpData, size_t nCount, uint8_t nMask) {
    if (nMask != 0)
        maskCopy(lpData, lpData, nCount, nMask);
}

/** The data mask byte of a version: 0 (plain) for version 1. */
inline uint8_t dataMaskOf(int32_t nVersion) { return nVersion >= 2 ? kDataMask : 0; }

/** Size rounded up to the data alignment. */
inline int64_t paddedSize(int64_t nSize) { return (nSize + kDataAlign - 1) / kDataAlign * kDataAlign; }

inline uint32_t readLE32(const uint8_t *lpBytes) {
    return static_cast<uint32_t>(lpBytes[0]) | static_cast<uint32_t>(lpBytes[1]) << 8 |
           static_cast<uint32_t>(lpBytes[2]) << 16 | static_cast<uint32_t>(lpBytes[3]) << 24;
}

inline void writeLE32(uint8_t *lpBytes, uint32_t nValue) {
    for (int i = 0; i < 4; i++)
        lpBytes[i] = static_cast<uint8_t>(nValue >> (8 * i));
}

/** Reads the octal size field of an unmasked block: leading spaces, then octal digits up to the
 *  first other character. No digits gives 0. Returns false when the value does not fit the
 *  format's signed 32-bit sizes. */
inline bool parseSizeField(const uint8_t *lpBlock, int64_t &nSize) {
    const uint8_t *lpField = lpBlock + kSizeFieldOffset;
    size_t i = 0;
    while (i < kSizeFieldLength && lpField[i] == ' ')
        i++;
    int64_t nValue = 0;
    for (; i < kSizeFieldLength && lpField[i] >= '0' && lpField[i] <= '7'; i++) {
        nValue = nValue * 8 + (lpField[i] - '0');
        if (nValue > kMaxFileOffset)
            return false;
    }
    nSize = nValue;
    return true;
}

} // namespace GVRXFormat
