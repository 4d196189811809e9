#pragma once
// The interface every picture codec implements, so that KImage can pick one by format id.
// Codecs keep no state between calls: one codec object serves every thread at once.

#include "KObjectBase.h"

#include <cstdint>

class KImage;

/** Format ids of the codecs; -1 is no known format. */
enum : int32_t {
    K_IMAGE_UNKNOWN = -1,
    K_IMAGE_BMP = 0,
    K_IMAGE_JPG = 1,
    K_IMAGE_TGA = 2,
    K_IMAGE_PNG = 3,
    K_IMAGE_GIF = 4,
};

class KImageHandler : public KObjectListable {
public:
    ~KImageHandler() override = default;

    /** Null-terminated array of lower-case extensions without the dot. */
    virtual const char *const *getExtensions() const = 0;
    virtual int32_t getFormatId() const = 0;
    /** Decodes a whole file held in memory; on failure logs a line, leaves the image as it was
     *  and returns false. */
    virtual bool decode(const unsigned char *lpData, uint32_t nSize, KImage *lpImage) const = 0;
    /** Writes a whole file into a new[] array the caller deletes with delete[]. */
    virtual bool encode(unsigned char *&lpBuffer, uint32_t &nSize, KImage *lpImage, int32_t nParam) const = 0;
};
