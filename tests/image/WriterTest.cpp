// KImageWriter: an RGBA buffer to TGA, JPEG and PNG files that decode back.

#include "ImageTestSupport.h"

#include "KImageWriter.h"

#include <gtest/gtest.h>

using namespace imgtest;

// Sends one RGBA buffer through each KImageWriter encoder and decodes the result into the same
// KImage. TGA and PNG must return the exact pixels; for the lossy JPEG only width and missing
// alpha are checked.
TEST(ImageWriter, RgbaBufferToFiles) {
    std::vector<uint32_t> pixels = pattern(9, 4, true);
    // Works as RGBA because px keeps red in the lowest byte, which comes first in little-endian
    // memory.
    const unsigned char *lpRgba = reinterpret_cast<const unsigned char *>(pixels.data());

    Bytes tga;
    ASSERT_TRUE(KImageWriter::encodeTga32(lpRgba, 9, 4, tga));
    EXPECT_EQ(tga[16], 32);
    KImage back;
    ASSERT_TRUE(back.decodeImage(K_IMAGE_TGA, tga.data(), static_cast<uint32_t>(tga.size())));
    EXPECT_EQ(pixelsOf(back), pixels);

    Bytes png;
    ASSERT_TRUE(KImageWriter::encodePng(lpRgba, 9, 4, true, png));
    ASSERT_TRUE(back.decodeImage(K_IMAGE_PNG, png.data(), static_cast<uint32_t>(png.size())));
    EXPECT_EQ(pixelsOf(back), pixels);

    Bytes jpg;
    ASSERT_TRUE(KImageWriter::encodeJpeg(lpRgba, 9, 4, 90, jpg));
    ASSERT_TRUE(back.decodeImage(K_IMAGE_JPG, jpg.data(), static_cast<uint32_t>(jpg.size())));
    EXPECT_EQ(back.getImageWidth(), 9u);
    EXPECT_FALSE(back.hasAlphaChannel());

    // A null buffer or a zero width is refused.
    EXPECT_FALSE(KImageWriter::encodeTga32(nullptr, 9, 4, tga));
    EXPECT_FALSE(KImageWriter::encodeJpeg(lpRgba, 0, 4, 90, jpg));
}
