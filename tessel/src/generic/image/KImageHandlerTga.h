#pragma once
// Codec for Truevision TGA pictures (format id 2, "tga"): 8-bit colour-mapped, 15/16, 24 and
// 32 bits, raw or run-length; writes uncompressed 24- or 32-bit files. Most pictures of the
// game with transparency come through here.

#include "KImageHandler.h"

class KImageHandlerTga : public KImageHandler {
public:
    const char *const *getExtensions() const override;
    int32_t getFormatId() const override { return K_IMAGE_TGA; }
    bool decode(const unsigned char *lpData, uint32_t nSize, KImage *lpImage) const override;
    bool encode(unsigned char *&lpBuffer, uint32_t &nSize, KImage *lpImage, int32_t nParam) const override;
};
