#pragma once
// Codec for PNG pictures (format id 3, "png") through libpng, also reading the platform's
// "CgBI" variant (raw deflate data, blue-green-red order, premultiplied colour).

#include "KImageHandler.h"

class KImageHandlerPng : public KImageHandler {
public:
    const char *const *getExtensions() const override;
    int32_t getFormatId() const override { return K_IMAGE_PNG; }
    bool decode(const unsigned char *lpData, uint32_t nSize, KImage *lpImage) const override;
    bool encode(unsigned char *&lpBuffer, uint32_t &nSize, KImage *lpImage, int32_t nParam) const override;
    /** Encodes into an output array of nCapacity bytes; a file that does not fit is refused with
     *  a log line and false. encode passes 6 x width x height + 4096. */
    static bool encodeInto(unsigned char *&lpBuffer, uint32_t &nSize, const KImage *lpImage, uint64_t nCapacity);
};
