#pragma once
// The step that lets the stock PNG library read the platform's optimised "CgBI" PNG variant:
// its image data is raw deflate data, which is rewrapped as zlib data before libpng sees it.

#include <cstdint>
#include <vector>

/** Looks for a "CgBI" chunk before the image data. Without one, bCgBI is false, lpOut stays
 *  empty and the file is read as it is. With a 4-byte one, bCgBI is set and lpOut receives the
 *  file without that chunk and with the image data re-deflated as zlib data in new IDAT
 *  chunks. A chunk of another length is dropped with the warning "Incorrect CgBI chunk length"
 *  and the rest is left as it was. False (with a log line) when a CgBI file is damaged. */
bool kPngRewriteCgBI(const unsigned char *lpData, uint32_t nSize, bool &bCgBI, std::vector<unsigned char> &lpOut);
