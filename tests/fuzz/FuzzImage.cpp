// Fuzz target of one image decoder, chosen by ORV_FUZZ_FORMAT (the format id): decodes the input
// and touches every pixel, so that a short pixel array shows up under the sanitizers.

#include "FuzzSupport.h"
#include "KImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    if (nSize > UINT32_MAX)
        return 0;
    KImage image;
    if (image.decodeImage(ORV_FUZZ_FORMAT, lpData, static_cast<uint32_t>(nSize)))
        orvfuzz::touch(image.getPixels(),
                       static_cast<size_t>(image.getImageWidth()) * image.getImageHeight() * sizeof(uint32_t));
    return 0;
}
