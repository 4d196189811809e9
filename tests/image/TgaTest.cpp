// The TGA codec: orientation bits, depths, colour maps, run-length rows and the writer.

#include "ImageTestSupport.h"

#include <gtest/gtest.h>

using namespace imgtest;

namespace {

// makeTga writes the 18-byte header, then the id field, the colour map and the pixel data, with no
// checks, so the same helper makes valid and broken files. decodeTga runs them through KImage, and
// the tests compare pixels or look for the exact refusal in the log. Pixels are stored blue first,
// while the expected values are built with px, red first. The writer is checked byte by byte at
// fixed header offsets and then by decoding its output.
Bytes makeTga(uint8_t nImageType, int16_t nWidth, int16_t nHeight, uint8_t nDepth, uint8_t nDescriptor,
              const Bytes &data, const Bytes &colourMap = {}, uint8_t nMapEntrySize = 24, uint8_t nIdLength = 0,
              uint16_t nFirstMapIndex = 0) {
    Bytes out = {nIdLength, static_cast<uint8_t>(colourMap.empty() ? 0 : 1), nImageType};
    putLe16(out, nFirstMapIndex);
    // Counts entries of three bytes whatever nMapEntrySize says, so a map of 4 bytes declares one
    // entry.
    putLe16(out, static_cast<uint32_t>(colourMap.size() / 3));
    out.push_back(nMapEntrySize);
    putLe32(out, 0);
    // The cast keeps the bit pattern: -2 is stored as 0xfffe, which the decoder reports as -2
    // again.
    putLe16(out, static_cast<uint16_t>(nWidth));
    putLe16(out, static_cast<uint16_t>(nHeight));
    out.push_back(nDepth);
    out.push_back(nDescriptor);
    // The id bytes are filler that the decoder has to step over.
    out.insert(out.end(), nIdLength, 'i');
    out.insert(out.end(), colourMap.begin(), colourMap.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

bool decodeTga(KImage &image, const Bytes &file) {
    return image.decodeImage(K_IMAGE_TGA, file.data(), static_cast<uint32_t>(file.size()));
}

// Four 32-bit pixels stored B, G, R, A: (1,2,3,4) (5,6,7,8) / (9,10,11,12) (13,14,15,16) as red values 1, 5, 9, 13.
const Bytes kFour = {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 16};

} // namespace

TEST(TgaDecode, OrientationBits) {
    // Bit 0x20 means the top row is stored first, bit 0x10 that rows run right to left, and the
    // low 8 is the number of alpha bits. With 0x08 the first stored row, 1 5, is therefore the
    // bottom one, giving 9 13 1 5.
    struct Case {
        uint8_t nDescriptor;
        std::vector<uint8_t> reds; // red values of the image, top-left first
    } cases[] = {
        {0x28, {1, 5, 9, 13}},
        {0x08, {9, 13, 1, 5}},
        {0x38, {5, 1, 13, 9}},
        {0x18, {13, 9, 5, 1}},
    };
    for (const Case &c : cases) {
        KImage image;
        ASSERT_TRUE(decodeTga(image, makeTga(2, 2, 2, 32, c.nDescriptor, kFour)));
        std::vector<uint8_t> reds;
        for (uint32_t p : pixelsOf(image))
            reds.push_back(static_cast<uint8_t>(p));
        EXPECT_EQ(reds, c.reds) << std::hex << int(c.nDescriptor);
        EXPECT_TRUE(image.hasAlphaChannel());
    }
    // The loop looks at red alone; this checks the order of all four channels.
    KImage image;
    ASSERT_TRUE(decodeTga(image, makeTga(2, 2, 2, 32, 0x28, kFour)));
    EXPECT_EQ(str(image.getPixels()[0]), str(px(1, 2, 3, 4)));
}

TEST(TgaDecode, PixelRulesByDepth) {
    // Five-bit channels are shifted left by 3 and not stretched, so 31 becomes 248 and not 255.
    // The bytes 0x1f, 0x80 form 0x801f: full blue plus the ignored top bit. Mapped index 1 picks
    // the second triple, 30, 20, 10, which is blue first.
    struct Case {
        const char *lpszName;
        uint8_t nDepth;
        Bytes data;
        Bytes map;
        uint32_t nExpected;
    } cases[] = {
        {"16-bit 0x7fff", 16, {0xff, 0x7f}, {}, px(248, 248, 248)},
        {"15-bit, bit 15 ignored", 15, {0x1f, 0x80}, {}, px(0, 0, 248)},
        {"24-bit", 24, {3, 2, 1}, {}, px(1, 2, 3)},
        {"8-bit mapped", 8, {1}, {0, 0, 0, 30, 20, 10}, px(10, 20, 30)},
        {"8-bit without a map is a grey ramp", 8, {77}, {}, px(77, 77, 77)},
    };
    for (const Case &c : cases) {
        KImage image;
        // A case with a map is written as type 1 (mapped), the others as type 2, including the
        // 8-bit one without a map.
        ASSERT_TRUE(decodeTga(image, makeTga(c.map.empty() ? 2 : 1, 1, 1, c.nDepth, 0x20, c.data, c.map))) << c.lpszName;
        EXPECT_EQ(str(image.getPixels()[0]), str(c.nExpected)) << c.lpszName;
        EXPECT_FALSE(image.hasAlphaChannel()) << c.lpszName;
    }
}

TEST(TgaDecode, AColourMapStartsAtItsFirstIndex) {
    // Two entries that stand for indexes 5 and 6; the indexes before them keep the grey ramp.
    const Bytes map = {30, 20, 10, 60, 50, 40};
    KImage image;
    ASSERT_TRUE(decodeTga(image, makeTga(1, 3, 1, 8, 0x20, {5, 6, 4}, map, 24, 0, 5)));
    EXPECT_EQ(pixelsOf(image), (std::vector<uint32_t>{px(10, 20, 30), px(40, 50, 60), px(4, 4, 4)}));
    // A map that runs past index 255 keeps the entries that fit.
    ASSERT_TRUE(decodeTga(image, makeTga(9, 1, 1, 8, 0x20, {0x80, 255}, map, 24, 0, 255)));
    // The first entry lands on index 255 and the second would be 256, so it is dropped. Packet
    // 0x80 is a run of one pixel.
    EXPECT_EQ(pixelsOf(image), std::vector<uint32_t>{px(10, 20, 30)});
}

TEST(TgaDecode, RunLengthRowsAndIdField) {
    // Row 0: a run of 2 of (1,2,3); row 1: a raw packet of 2. Bottom-up, so row 0 is the image's bottom.
    Bytes data = {0x81, 3, 2, 1, 0x01, 6, 5, 4, 9, 8, 7};
    KImage image;
    // The five id bytes come before the first packet; reading them as packets would spoil both
    // rows.
    ASSERT_TRUE(decodeTga(image, makeTga(10, 2, 2, 24, 0x00, data, {}, 24, 5)));
    EXPECT_EQ(pixelsOf(image), (std::vector<uint32_t>{px(4, 5, 6), px(7, 8, 9), px(1, 2, 3), px(1, 2, 3)}));
}

TEST(TgaDecode, RefusalsAreLogged) {
    // In the first case a raw packet fills pixels 0 to 2 of a row of 5, then 0x85 asks for a run
    // of 6 at pixel 3, where only 2 fit. The raw 4 x 4 case needs 64 bytes and has 16. The file
    // with the overlong id is spelled out by hand, because makeTga would append the 200 bytes it
    // announces.
    struct Case {
        const char *lpszName;
        Bytes file;
        const char *lpszLog;
    } cases[] = {
        {"run across the row", makeTga(10, 5, 1, 24, 0x20, {0x02, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0x85, 9, 9, 9}),
         "TGA: decompressing past the end of the current scanline at 3,0; length was 6"},
        {"run past the data", makeTga(10, 2, 1, 24, 0x20, {0x81, 1}), "TGA: end of file met while decompressing"},
        {"map entry 32", makeTga(1, 1, 1, 8, 0, {0}, Bytes(4, 0), 32), "TGA: unsupported color map entry size of 32 bits"},
        {"map past the data", withoutTail(makeTga(1, 1, 1, 8, 0, {}, Bytes(30, 0)), 10), "TGA: file is too short"},
        {"depth 12", makeTga(2, 1, 1, 12, 0, {0, 0}), "TGA: unsupported pixel depth of 12"},
        {"raw past the data", makeTga(2, 4, 4, 32, 0, kFour), "TGA: file is too short"},
        {"negative size", makeTga(2, -2, 2, 32, 0, kFour), "TGA: image size -2x2 is out of range"},
        {"short header", Bytes(10, 0), "TGA: file is too short"},
        {"type 0: no image data", makeTga(0, 1, 1, 24, 0, {1, 2, 3}), "TGA: unsupported image type 0"},
        {"a type the format does not define", makeTga(32, 1, 1, 24, 0, {1, 2, 3}), "TGA: unsupported image type 32"},
        {"type 8 (a run-length flag on nothing)", makeTga(8, 1, 1, 24, 0, {0x80, 1, 2, 3}), "TGA: unsupported image type 8"},
        {"id past the data", Bytes{200, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0}, "TGA: file is too short"},
    };
    for (const Case &c : cases) {
        LogCapture log;
        KImage image;
        EXPECT_FALSE(decodeTga(image, c.file)) << c.lpszName;
        EXPECT_TRUE(log.contains(c.lpszLog)) << c.lpszName << ": " << log.text();
        EXPECT_EQ(image.getPixels(), nullptr);
    }
}

TEST(TgaEncode, RoundTripsWithAndWithoutAlpha) {
    for (bool bAlpha : {true, false}) {
        std::vector<uint32_t> pixels = pattern(5, 3, bAlpha);
        Bytes file = encode(K_IMAGE_TGA, pixels, 5, 3, bAlpha);
        // Header and pixels only: 18 + 60 = 78 bytes with alpha, 18 + 45 = 63 without.
        ASSERT_EQ(file.size(), 18u + 5 * 3 * (bAlpha ? 4 : 3));
        EXPECT_EQ(file[2], 2);
        EXPECT_EQ(file[16], bAlpha ? 32 : 24);
        // Descriptor 0 means bottom row first, and it stays 0 for 32-bit files too.
        EXPECT_EQ(file[17], 0);
        // The first stored pixel is the bottom-left one.
        uint32_t nBottomLeft = pixels[2 * 5];
        // Blue is the first byte of a stored pixel and sits in bits 16 to 23 of the value.
        EXPECT_EQ(file[18], static_cast<uint8_t>(nBottomLeft >> 16));
        KImage back;
        ASSERT_TRUE(decodeTga(back, file));
        EXPECT_EQ(pixelsOf(back), pixels);
        EXPECT_EQ(back.hasAlphaChannel(), bAlpha);
    }
}
