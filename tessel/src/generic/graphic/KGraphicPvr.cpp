// Legacy PVR header recognition and checks.

#include "KGraphicPvr.h"

#include "KQRN.h"

#include <cstring>
#include <strings.h>

namespace {

// Assembles a little-endian word byte by byte, so neither alignment nor the host's byte order
// matters. It checks no bounds; the callers test the size first.
uint32_t readWord(const unsigned char *lpData, int32_t nOffset) {
    return static_cast<uint32_t>(lpData[nOffset]) | (static_cast<uint32_t>(lpData[nOffset + 1]) << 8) |
           (static_cast<uint32_t>(lpData[nOffset + 2]) << 16) | (static_cast<uint32_t>(lpData[nOffset + 3]) << 24);
}

bool isPowerOfTwo(uint32_t n) {
    // n & (n - 1) clears the lowest set bit: 8 & 7 is 0, but 12 & 11 leaves 8. Zero would pass
    // that test and is excluded separately.
    return n != 0 && (n & (n - 1)) == 0;
}

} // namespace

bool kIsPvrFile(const char *lpszName, const unsigned char *lpData, int32_t nSize, KPvrHeader &header) {
    if (!lpszName || !lpData || nSize < KPvrHeader::kHeaderSize)
        return false;
    // Takes the last dot, so "a.b.pvr" matches, in either case; a name without a dot must not
    // reach strcasecmp as null.
    const char *lpszDot = strrchr(lpszName, '.');
    if (!lpszDot || strcasecmp(lpszDot, ".pvr") != 0)
        return false;
    if (memcmp(lpData + 44, "PVR!", 4) != 0)
        return false;
    // A smaller header size would place the texture data inside the header itself.
    return kReadPvrHeader(lpData, nSize, header) && header.nHeaderSize >= static_cast<uint32_t>(KPvrHeader::kHeaderSize);
}

// Checks only the length, neither the "PVR!" mark nor the values. The height is stored before the
// width.
bool kReadPvrHeader(const unsigned char *lpData, int32_t nSize, KPvrHeader &header) {
    if (!lpData || nSize < KPvrHeader::kHeaderSize)
        return false;
    header.nHeaderSize = readWord(lpData, 0);
    header.nHeight = readWord(lpData, 4);
    header.nWidth = readWord(lpData, 8);
    header.nFlags = readWord(lpData, 16);
    header.nBitsPerPixel = readWord(lpData, 24);
    return true;
}

uint32_t kPvrDataSize(const KPvrHeader &header) {
    // PVRTC stores 4 x 4 (4 bpp) or 8 x 4 (2 bpp) texel blocks, at least 2 x 2 of them.
    uint64_t w = header.nWidth, h = header.nWidth;
    // Small textures still fill 2 x 2 blocks: side 8 at 2 bpp counts as 16 x 8, or 32 bytes.
    if (header.nBitsPerPixel == 2)
        w = w < 16 ? 16 : w;
    else
        w = w < 8 ? 8 : w;
    h = h < 8 ? 8 : h;
    // kCheckPvrFile limits the side to 16384 before calling this, so its largest result is
    // 134,217,728 and the cast loses nothing.
    return static_cast<uint32_t>(w * h * header.nBitsPerPixel / 8);
}

// The format and dimension checks come first because the size computation at the end relies on
// them.
bool kCheckPvrFile(const KPvrHeader &header, int32_t nSize, const char *lpszLogWord) {
    if (header.nBitsPerPixel != 2 && header.nBitsPerPixel != 4) {
        KQRN::logMessage("%s: %d bpp PVRTC texture not supported", lpszLogWord,
                         static_cast<int>(header.nBitsPerPixel));
        return false;
    }
    if (!isPowerOfTwo(header.nWidth) || header.nWidth != header.nHeight || header.nWidth > (1u << 14)) {
        KQRN::logMessage("%s: %d x %d PVRTC texture not supported, dimensions must be square and a power of two",
                         lpszLogWord, static_cast<int>(header.nWidth), static_cast<int>(header.nHeight));
        return false;
    }
    // kPvrDataSize counts a single level, so further levels would not be covered by the length
    // check.
    if (header.nFlags & KPvrHeader::kMipmapFlag) {
        KQRN::logMessage("%s: loading PVRTC textures with mipmaps not supported, please use texturetool without "
                         "the -m option",
                         lpszLogWord);
        return false;
    }
    // The header may claim to be longer than the file, and the data may be shorter than the
    // texture needs: either would make the upload read past the buffer.
    uint64_t nNeeded = static_cast<uint64_t>(header.nHeaderSize) + kPvrDataSize(header);
    // A negative size is tested first because the cast would turn it into a huge one. A 52-byte
    // header with side 256 at 4 bpp needs 52 + 32768 = 32820 bytes.
    if (nSize < 0 || nNeeded > static_cast<uint64_t>(nSize)) {
        KQRN::logMessage("%s: PVRTC file too short for its header (%d bytes, %llu needed)", lpszLogWord,
                         static_cast<int>(nSize), static_cast<unsigned long long>(nNeeded));
        return false;
    }
    return true;
}
