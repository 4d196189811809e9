// The encoders' shared first checks.

#include "KImageEncodeHelp.h"

#include "KImage.h"
#include "KQRN.h"

#include <new>

// Stops an encoder early when there is nothing to write or the output size would not fit in 32
// bits; each refusal is logged under the caller's module name.
bool kImageHasPixels(const KImage *lpImage, const char *lpszModule) {
    if (lpImage && lpImage->getPixels() && lpImage->getImageWidth() && lpImage->getImageHeight())
        return true;
    KQRN::logMessage("%s: no pixels to encode", lpszModule);
    return false;
}

unsigned char *kImageNewOutput(uint64_t nSize, const char *lpszModule) {
    if (nSize > UINT32_MAX) {
        KQRN::logMessage("%s: image too large to encode", lpszModule);
        return nullptr;
    }
    // The nothrow form turns exhausted memory into a null result instead of an exception.
    unsigned char *lpOut = new (std::nothrow) unsigned char[nSize];
    if (!lpOut)
        KQRN::logMessage("%s: out of memory", lpszModule);
    return lpOut;
}
