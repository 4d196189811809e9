#pragma once
// The legacy 52-byte "PVR!" header of compressed PVRTC texture files: recognising a file,
// checking what the back ends can upload and where its texture data lies. No GL: any thread.

#include <cstdint>

struct KPvrHeader {
    static constexpr int32_t kHeaderSize = 52;
    static constexpr uint32_t kMipmapFlag = 0x100;

    uint32_t nHeaderSize = 0;
    uint32_t nHeight = 0;
    uint32_t nWidth = 0;
    uint32_t nFlags = 0;
    uint32_t nBitsPerPixel = 0;
};

/** True when the name ends in ".pvr" (any case) and the data starts with a legacy PVR header
 *  (at least 52 bytes, header size at least 52, tag "PVR!"); fills the header. */
bool kIsPvrFile(const char *lpszName, const unsigned char *lpData, int32_t nSize, KPvrHeader &header);

/**
 * Checks that the texture can be uploaded: 2 or 4 bits a pixel, square power of two, no
 * mipmaps, and the texture data (width x width x bpp / 8 bytes) lies inside the file after the
 * header. Logs "<word>: ..." and returns false otherwise.
 */
bool kCheckPvrFile(const KPvrHeader &header, int32_t nSize, const char *lpszLogWord);

/** Reads the header words of a file of at least 52 bytes; false for a shorter one. */
bool kReadPvrHeader(const unsigned char *lpData, int32_t nSize, KPvrHeader &header);

/** Bytes of texture data the header announces (PVRTC blocks: at least 8 x 8 texels at 4 bpp, 16 x 8 at 2 bpp). */
uint32_t kPvrDataSize(const KPvrHeader &header);
