// MD5 rounds, padding and the incremental block buffer, following RFC 1321.
// Block words are loaded with memcpy, so input of any alignment is read without aliasing casts.

#include "KMd5.h"

#include "KSysDebug.h"

#include <cstring>

namespace {

// Digests a message piece by piece. update counts the bits, gathers loose bytes in _buffer and
// hands each full block of 64 bytes to transform, which mixes it into the four state words. final
// sends padding and length through the same update, writes out the state and resets the object for
// the next message. hexDigest runs the whole sequence for one block of memory. The shift in rotl
// must stay between 1 and 31, as a shift by 32 is undefined; the rounds use 4 to 23.
inline uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Picks bit by bit without a branch: where x has a 1 the result takes y's bit, elsewhere z's. G
// does the same with z choosing between x and y.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return z ^ (x & (y ^ z)); }
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return y ^ (z & (x ^ y)); }
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

/** Reads a little-endian 32-bit word. */
inline uint32_t loadWord(const unsigned char *p) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint32_t w;
    std::memcpy(&w, p, sizeof(w));
    return w;
#else
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
#endif
}

// Written byte by byte, so the digest is the same on any host: 0x67452301 becomes 01 23 45 67.
inline void storeWord(unsigned char *p, uint32_t w) {
    p[0] = (unsigned char)w;
    p[1] = (unsigned char)(w >> 8);
    p[2] = (unsigned char)(w >> 16);
    p[3] = (unsigned char)(w >> 24);
}

} // namespace

// One step of a round: a = b + ((a + f(b, c, d) + x + t) <<< s).
#define MD5_STEP(f, a, b, c, d, x, t, s)                                                               \
    do {                                                                                               \
        a += f(b, c, d) + (x) + (uint32_t)(t);                                                         \
        a = rotl(a, s) + b;                                                                            \
    } while (0)

KMd5::KMd5() { init(); }

void KMd5::init() {
    _nState[0] = 0x67452301;
    _nState[1] = 0xefcdab89;
    _nState[2] = 0x98badcfe;
    _nState[3] = 0x10325476;
    _nBitCount[0] = 0;
    _nBitCount[1] = 0;
    std::memset(_buffer, 0, sizeof(_buffer));
}

// Needs 64 readable bytes and changes nothing but _nState, so update can pass either _buffer or
// the caller's own memory.
void KMd5::transform(const unsigned char *lpBlock) {
    uint32_t x[16];
    for (int i = 0; i < 16; i++)
        x[i] = loadWord(lpBlock + 4 * i);

    uint32_t a = _nState[0], b = _nState[1], c = _nState[2], d = _nState[3];

    // Each step overwrites the register named first. The names shift by one place per step, so
    // after four steps each register has been replaced once and the pattern repeats.
    MD5_STEP(F, a, b, c, d, x[0], 0xd76aa478, 7);
    MD5_STEP(F, d, a, b, c, x[1], 0xe8c7b756, 12);
    MD5_STEP(F, c, d, a, b, x[2], 0x242070db, 17);
    MD5_STEP(F, b, c, d, a, x[3], 0xc1bdceee, 22);
    MD5_STEP(F, a, b, c, d, x[4], 0xf57c0faf, 7);
    MD5_STEP(F, d, a, b, c, x[5], 0x4787c62a, 12);
    MD5_STEP(F, c, d, a, b, x[6], 0xa8304613, 17);
    MD5_STEP(F, b, c, d, a, x[7], 0xfd469501, 22);
    MD5_STEP(F, a, b, c, d, x[8], 0x698098d8, 7);
    MD5_STEP(F, d, a, b, c, x[9], 0x8b44f7af, 12);
    MD5_STEP(F, c, d, a, b, x[10], 0xffff5bb1, 17);
    MD5_STEP(F, b, c, d, a, x[11], 0x895cd7be, 22);
    MD5_STEP(F, a, b, c, d, x[12], 0x6b901122, 7);
    MD5_STEP(F, d, a, b, c, x[13], 0xfd987193, 12);
    MD5_STEP(F, c, d, a, b, x[14], 0xa679438e, 17);
    MD5_STEP(F, b, c, d, a, x[15], 0x49b40821, 22);

    // The second round takes the words in steps of 5 from x[1], modulo 16: 1, 6, 11, 0 and so on.
    MD5_STEP(G, a, b, c, d, x[1], 0xf61e2562, 5);
    MD5_STEP(G, d, a, b, c, x[6], 0xc040b340, 9);
    MD5_STEP(G, c, d, a, b, x[11], 0x265e5a51, 14);
    MD5_STEP(G, b, c, d, a, x[0], 0xe9b6c7aa, 20);
    MD5_STEP(G, a, b, c, d, x[5], 0xd62f105d, 5);
    MD5_STEP(G, d, a, b, c, x[10], 0x02441453, 9);
    MD5_STEP(G, c, d, a, b, x[15], 0xd8a1e681, 14);
    MD5_STEP(G, b, c, d, a, x[4], 0xe7d3fbc8, 20);
    MD5_STEP(G, a, b, c, d, x[9], 0x21e1cde6, 5);
    MD5_STEP(G, d, a, b, c, x[14], 0xc33707d6, 9);
    MD5_STEP(G, c, d, a, b, x[3], 0xf4d50d87, 14);
    MD5_STEP(G, b, c, d, a, x[8], 0x455a14ed, 20);
    MD5_STEP(G, a, b, c, d, x[13], 0xa9e3e905, 5);
    MD5_STEP(G, d, a, b, c, x[2], 0xfcefa3f8, 9);
    MD5_STEP(G, c, d, a, b, x[7], 0x676f02d9, 14);
    MD5_STEP(G, b, c, d, a, x[12], 0x8d2a4c8a, 20);

    // Steps of 3 from x[5]: 5, 8, 11, 14, 1.
    MD5_STEP(H, a, b, c, d, x[5], 0xfffa3942, 4);
    MD5_STEP(H, d, a, b, c, x[8], 0x8771f681, 11);
    MD5_STEP(H, c, d, a, b, x[11], 0x6d9d6122, 16);
    MD5_STEP(H, b, c, d, a, x[14], 0xfde5380c, 23);
    MD5_STEP(H, a, b, c, d, x[1], 0xa4beea44, 4);
    MD5_STEP(H, d, a, b, c, x[4], 0x4bdecfa9, 11);
    MD5_STEP(H, c, d, a, b, x[7], 0xf6bb4b60, 16);
    MD5_STEP(H, b, c, d, a, x[10], 0xbebfbc70, 23);
    MD5_STEP(H, a, b, c, d, x[13], 0x289b7ec6, 4);
    MD5_STEP(H, d, a, b, c, x[0], 0xeaa127fa, 11);
    MD5_STEP(H, c, d, a, b, x[3], 0xd4ef3085, 16);
    MD5_STEP(H, b, c, d, a, x[6], 0x04881d05, 23);
    MD5_STEP(H, a, b, c, d, x[9], 0xd9d4d039, 4);
    MD5_STEP(H, d, a, b, c, x[12], 0xe6db99e5, 11);
    MD5_STEP(H, c, d, a, b, x[15], 0x1fa27cf8, 16);
    MD5_STEP(H, b, c, d, a, x[2], 0xc4ac5665, 23);

    // Steps of 7 from x[0]: 0, 7, 14, 5, 12.
    MD5_STEP(I, a, b, c, d, x[0], 0xf4292244, 6);
    MD5_STEP(I, d, a, b, c, x[7], 0x432aff97, 10);
    MD5_STEP(I, c, d, a, b, x[14], 0xab9423a7, 15);
    MD5_STEP(I, b, c, d, a, x[5], 0xfc93a039, 21);
    MD5_STEP(I, a, b, c, d, x[12], 0x655b59c3, 6);
    MD5_STEP(I, d, a, b, c, x[3], 0x8f0ccc92, 10);
    MD5_STEP(I, c, d, a, b, x[10], 0xffeff47d, 15);
    MD5_STEP(I, b, c, d, a, x[1], 0x85845dd1, 21);
    MD5_STEP(I, a, b, c, d, x[8], 0x6fa87e4f, 6);
    MD5_STEP(I, d, a, b, c, x[15], 0xfe2ce6e0, 10);
    MD5_STEP(I, c, d, a, b, x[6], 0xa3014314, 15);
    MD5_STEP(I, b, c, d, a, x[13], 0x4e0811a1, 21);
    MD5_STEP(I, a, b, c, d, x[4], 0xf7537e82, 6);
    MD5_STEP(I, d, a, b, c, x[11], 0xbd3af235, 10);
    MD5_STEP(I, c, d, a, b, x[2], 0x2ad7d2bb, 15);
    MD5_STEP(I, b, c, d, a, x[9], 0xeb86d391, 21);

    // Added to the old state, not stored over it, which chains each block to those before it. The
    // sums wrap modulo 2^32, as MD5 demands.
    _nState[0] += a;
    _nState[1] += b;
    _nState[2] += c;
    _nState[3] += d;
}

#undef MD5_STEP

void KMd5::update(const unsigned char *lpData, uint32_t nCount) {
    if (nCount == 0)
        return;
    KAssert(lpData != nullptr);
    if (!lpData)
        return;

    // Bytes already waiting in _buffer, taken from the bit count, so this must be read before the
    // count is raised.
    uint32_t nUsed = (_nBitCount[0] >> 3) & 63;
    uint32_t nLowBits = _nBitCount[0] + (nCount << 3);
    // A sum smaller than before means the low word wrapped, so one is carried into the high word.
    if (nLowBits < _nBitCount[0])
        _nBitCount[1]++;
    _nBitCount[0] = nLowBits;
    // The three bits that the shift by 3 pushed out. For 2^29 bytes the low word gains 0 and this
    // adds 1, which makes 2^32 bits.
    _nBitCount[1] += nCount >> 29;

    // Complete a block left over from the previous call.
    if (nUsed) {
        uint32_t nFree = 64 - nUsed;
        // Still no full block: the bytes wait in _buffer for the next call.
        if (nCount < nFree) {
            std::memcpy(_buffer + nUsed, lpData, nCount);
            return;
        }
        std::memcpy(_buffer + nUsed, lpData, nFree);
        transform(_buffer);
        lpData += nFree;
        nCount -= nFree;
    }

    // Whole blocks straight from the caller's bytes.
    while (nCount >= 64) {
        transform(lpData);
        lpData += 64;
        nCount -= 64;
    }

    // Fewer than 64 bytes are left and _buffer holds nothing pending, so they go to its start.
    if (nCount)
        std::memcpy(_buffer, lpData, nCount);
}

void KMd5::final(unsigned char lpDigest[16]) {
    unsigned char lengthBytes[8];
    // The length is saved before padding, because the update calls below raise the bit count too.
    storeWord(lengthBytes, _nBitCount[0]);
    storeWord(lengthBytes + 4, _nBitCount[1]);

    // A single 1 bit, zeros up to 56 bytes mod 64, then the 64-bit length.
    static const unsigned char padding[64] = {0x80};
    uint32_t nUsed = (_nBitCount[0] >> 3) & 63;
    // Leaves room for the 8 length bytes. With 3 bytes used, 53 of padding fill one block; with 60
    // used, 60 more run into a second block, as 60 + 60 + 8 = 128. The result is between 1 and 64,
    // so the padding array is long enough.
    uint32_t nPad = (nUsed < 56) ? (56 - nUsed) : (120 - nUsed);
    update(padding, nPad);
    // This completes the last block, so transform has run on everything before the state is
    // written out.
    update(lengthBytes, 8);

    for (int i = 0; i < 4; i++)
        storeWord(lpDigest + 4 * i, _nState[i]);

    init();
}

std::string KMd5::hexDigest(const void *lpData, size_t nSize, bool bUpperCase) {
    KMd5 md5;
    // update counts its bytes in 32 bits: larger inputs go in pieces.
    constexpr size_t kPiece = size_t(1) << 30;
    const unsigned char *lpBytes = static_cast<const unsigned char *>(lpData);
    // For 2.5 GiB the pieces are 1, 1 and 0.5 GiB. With nSize 0 the loop is skipped and the result
    // is the digest of the empty message.
    for (size_t nAt = 0; nAt < nSize; nAt += kPiece)
        md5.update(lpBytes + nAt, uint32_t(nSize - nAt < kPiece ? nSize - nAt : kPiece));
    unsigned char digest[16];
    md5.final(digest);
    const char *lpszDigits = bUpperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string szHex;
    for (unsigned char b : digest) {
        // High half first: 0x4F gives "4f".
        szHex += lpszDigits[b >> 4];
        szHex += lpszDigits[b & 15];
    }
    return szHex;
}
