#pragma once
// Writing a plain RGBA buffer (bytes red, green, blue, alpha, rows from the top) to a picture
// file in one call, for tools that make pictures without building a KImage themselves.

#include <cstdint>
#include <vector>

class KImageWriter {
public:
    /** A 32-bit uncompressed TGA file (alpha kept), bottom-up as the codec writes it. */
    static bool encodeTga32(const unsigned char *lpRgba, uint32_t nWidth, uint32_t nHeight,
                            std::vector<unsigned char> &file);
    /** A baseline JPEG at a quality of 1 to 100; greyscale writes one component of the green bytes. */
    static bool encodeJpeg(const unsigned char *lpRgba, uint32_t nWidth, uint32_t nHeight, int32_t nQuality,
                           std::vector<unsigned char> &file, bool bGreyscale = false);
    /** A PNG file, RGBA when bAlpha is set, else RGB. */
    static bool encodePng(const unsigned char *lpRgba, uint32_t nWidth, uint32_t nHeight, bool bAlpha,
                          std::vector<unsigned char> &file);
};
