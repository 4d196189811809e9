#pragma once
// Small helpers the codecs share: building a KImage pixel from its bytes, and bounds-checked
// little-endian reads from a file held in memory.

#include <cstdint>
#include <cstring>

/** A KImage pixel: in memory the bytes red, green, blue, alpha. */
inline uint32_t kImagePixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t bytes[4] = {r, g, b, a};
    uint32_t nPixel;
    memcpy(&nPixel, bytes, sizeof(nPixel));
    return nPixel;
}

/** The bytes red, green, blue, alpha of a KImage pixel. */
inline void kImagePixelBytes(uint32_t nPixel, uint8_t bytes[4]) {
    memcpy(bytes, &nPixel, sizeof(nPixel));
}

/** A 5-5-5 word (bit 15 ignored) as an opaque pixel, each channel shifted left by 3. */
inline uint32_t kImagePixel555(uint16_t nWord) {
    return kImagePixel(static_cast<uint8_t>(((nWord >> 10) & 0x1f) << 3),
                       static_cast<uint8_t>(((nWord >> 5) & 0x1f) << 3), static_cast<uint8_t>((nWord & 0x1f) << 3),
                       255);
}

/** A view of a file's bytes; every read checks that it stays inside them. */
class KImageBytes {
public:
    KImageBytes(const unsigned char *lpData, uint32_t nSize) : _lpData(lpData), _nSize(nSize) {}

    uint32_t size() const { return _nSize; }
    const unsigned char *data() const { return _lpData; }
    /** True when nCount bytes from nOffset lie inside the data. */
    bool has(uint64_t nOffset, uint64_t nCount) const { return nOffset <= _nSize && nCount <= _nSize - nOffset; }
    uint8_t u8(uint64_t nOffset) const { return has(nOffset, 1) ? _lpData[nOffset] : 0; }
    uint16_t u16(uint64_t nOffset) const {
        return has(nOffset, 2) ? static_cast<uint16_t>(_lpData[nOffset] | (_lpData[nOffset + 1] << 8)) : 0;
    }
    uint32_t u32(uint64_t nOffset) const {
        if (!has(nOffset, 4))
            return 0;
        return static_cast<uint32_t>(_lpData[nOffset]) | (static_cast<uint32_t>(_lpData[nOffset + 1]) << 8) |
               (static_cast<uint32_t>(_lpData[nOffset + 2]) << 16) |
               (static_cast<uint32_t>(_lpData[nOffset + 3]) << 24);
    }

private:
    const unsigned char *_lpData;
    uint32_t _nSize;
};

/** Appends little-endian fields to an output array whose size was reserved up front. */
class KImageByteWriter {
public:
    explicit KImageByteWriter(unsigned char *lpOut) : _lpOut(lpOut) {}
    void u8(uint32_t nValue) { *_lpOut++ = static_cast<unsigned char>(nValue); }
    void u16(uint32_t nValue) {
        u8(nValue & 0xff);
        u8((nValue >> 8) & 0xff);
    }
    void u32(uint32_t nValue) {
        u16(nValue & 0xffff);
        u16(nValue >> 16);
    }
    unsigned char *position() const { return _lpOut; }

private:
    unsigned char *_lpOut;
};
