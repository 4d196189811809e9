#pragma once
// Codec for Windows and OS/2 bitmaps (format id 0, "bmp"): uncompressed 1 to 32 bits,
// run-length 8 and 4 bits, 16- and 32-bit bitfields; writes 24- or 32-bit files.

#include "KImageHandler.h"

class KImageHandlerBmp : public KImageHandler {
public:
    const char *const *getExtensions() const override;
    int32_t getFormatId() const override { return K_IMAGE_BMP; }
    bool decode(const unsigned char *lpData, uint32_t nSize, KImage *lpImage) const override;
    bool encode(unsigned char *&lpBuffer, uint32_t &nSize, KImage *lpImage, int32_t nParam) const override;
};
