#pragma once
// Codec for JPEG pictures (format id 1, "jpg") through libjpeg: greyscale and colour files
// decode to opaque pixels; encodes baseline JPEG at a quality (the encode parameter).

#include "KImageHandler.h"

class KImageHandlerJpg : public KImageHandler {
public:
    const char *const *getExtensions() const override;
    int32_t getFormatId() const override { return K_IMAGE_JPG; }
    bool decode(const unsigned char *lpData, uint32_t nSize, KImage *lpImage) const override;
    bool encode(unsigned char *&lpBuffer, uint32_t &nSize, KImage *lpImage, int32_t nParam) const override;
    /** Encodes at a quality into an output array of nCapacity bytes; any library error (a full
     *  array included) is logged and gives false. encode passes components x width x height x 2
     *  + 4096. */
    static bool encodeInto(unsigned char *&lpBuffer, uint32_t &nSize, const KImage *lpImage, int32_t nQuality,
                           uint64_t nCapacity);
};
