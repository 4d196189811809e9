// Fuzz target of one decoder, chosen by ORV_FUZZ_FORMAT (the format id): decodes the input
// and touches every pixel, so that a short pixel array shows up under the sanitizers.

#include "KImage.h"
#include "KQRN.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    static bool bQuiet = [] {
        // Log lines would otherwise pile up in the early buffer and on the console.
        KQRN::enableLog("/dev/null", "fuzz", "1", false);
        return true;
    }();
    (void)bQuiet;
    if (nSize > UINT32_MAX)
        return 0;
    KImage image;
    if (image.decodeImage(ORV_FUZZ_FORMAT, lpData, static_cast<uint32_t>(nSize))) {
        uint32_t nSum = 0;
        const uint32_t *lpPixels = image.getPixels();
        size_t nCount = static_cast<size_t>(image.getImageWidth()) * image.getImageHeight();
        for (size_t i = 0; i < nCount; i++)
            nSum += lpPixels[i];
        volatile uint32_t nSink = nSum;
        (void)nSink;
    }
    return 0;
}
