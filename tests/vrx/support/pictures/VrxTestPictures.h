#pragma once
// PNG files of one colour, written by the engine's writer, for tests that put pictures into the
// library's zips or serve them from the loopback server.

#include "KImageWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vrxtest {

/** A PNG of nWidth x nHeight pixels of the colour 0xRRGGBBAA. */
inline std::string pngBytes(uint32_t nWidth, uint32_t nHeight, uint32_t nRgba) {
    std::vector<unsigned char> rgba;
    rgba.reserve(size_t(nWidth) * nHeight * 4);
    for (uint32_t i = 0; i < nWidth * nHeight; i++)
        for (int nShift : {24, 16, 8, 0})
            rgba.push_back(static_cast<unsigned char>(nRgba >> nShift));
    std::vector<unsigned char> file;
    EXPECT_TRUE(KImageWriter::encodePng(rgba.data(), nWidth, nHeight, true, file));
    return std::string(file.begin(), file.end());
}

} // namespace vrxtest
