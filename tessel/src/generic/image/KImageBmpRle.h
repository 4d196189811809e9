#pragma once
// Run-length decoding of 8- and 4-bit bitmaps, kept apart from the header handling.

#include "KImagePixel.h"

#include <cstdint>

/** Where the run-length data lies and where its pixels go. */
struct KBmpRleTarget {
    uint32_t *lpPixels;     // nWidth x nHeight, rows from the top
    const uint32_t *lpTable; // 256 colour-table entries
    int64_t nWidth;
    int64_t nHeight;
    bool bTopDown;
    bool bFourBits;
};

/** Decodes the run-length stream at nOffset; false (with a log line) when the data ends early
 *  or a run, absolute run or delta leaves the picture. */
bool kBmpDecodeRle(const KImageBytes &in, uint64_t nOffset, const KBmpRleTarget &target);
