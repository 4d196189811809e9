#pragma once
// Decoder for the first frame of a GIF file (format id 4, "gif") with an LZW decoder of its
// own; the result is opaque. GIF is not written.

#include "KImageHandler.h"

#include <cstdint>

/** The state of one LZW decode; every call has its own, so decodes may overlap. */
struct KGifLzwState {
    bool _bError = false;
    int32_t _nInitCodeSize = 0;
    int32_t _nClearCode = 0;
    int32_t _nBitCount = 0;
    uint32_t _nBitBuffer = 0;
    int32_t _nCodeSize = 0;
    int32_t _nCodeMask = 0;
    int32_t _nBlockLeft = 0;
    const unsigned char *_lpData = nullptr;
    const unsigned char *_lpDataEnd = nullptr;
    uint32_t _nPrefix[4096] = {};
    uint8_t _nSuffix[4096] = {};
};

/** Where one frame goes in the picture. */
struct KGifFrame {
    uint32_t *lpCanvas;
    int64_t nCanvasWidth;
    int64_t nLeft, nTop, nWidth, nHeight;
    bool bInterlaced;
    const uint32_t *lpTable;
};

class KImageHandlerGif : public KImageHandler {
public:
    const char *const *getExtensions() const override;
    int32_t getFormatId() const override { return K_IMAGE_GIF; }
    bool decode(const unsigned char *lpData, uint32_t nSize, KImage *lpImage) const override;
    bool encode(unsigned char *&lpBuffer, uint32_t &nSize, KImage *lpImage, int32_t nParam) const override;

private:
    /** Decodes one frame's image data; false only for a code size the tables cannot hold. */
    static bool decodeImage(KGifLzwState &state, const KGifFrame &frame);
    static int32_t readLzwCode(KGifLzwState &state);
    static uint8_t readSubBlockByte(KGifLzwState &state);
    /** Pushes the string of a code, last byte first, from nStart; returns the place of its first
     *  byte, or -1 when the stack would overflow. */
    static int32_t decodeLzwString(KGifLzwState &state, uint8_t *lpStack, int32_t nStart, int32_t nCode);
};
