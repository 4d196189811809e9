// The PNG codec: colour types and transforms, the CgBI variant and the writer.

#include "ImageTestSupport.h"
#include "KImageHandlerPng.h"

#include <gtest/gtest.h>

using namespace imgtest;

namespace {

// Most PNG files here are built chunk by chunk with makePng, decoded through decodePng and
// compared pixel by pixel, with str making failures readable. A CgBI chunk of length 4 selects the
// variant whose pixels are stored blue first and premultiplied; the same bytes without it are
// plain RGBA. The writer is tested by decoding its output again, which must match exactly because
// PNG is lossless. Refusals are recognised by their log text.
bool decodePng(KImage &image, const Bytes &file) {
    return image.decodeImage(K_IMAGE_PNG, file.data(), static_cast<uint32_t>(file.size()));
}

// Makes an image one row high, four bytes to a pixel, so the byte count should be a multiple of
// four. The bytes are stored as given: the flag only decides whether the CgBI chunk is present,
// and with it how the decoder reads the order.
PngSpec rgbaPixels(const Bytes &bgra, bool bCgBI) {
    PngSpec spec;
    spec.nWidth = static_cast<uint32_t>(bgra.size() / 4);
    spec.rows = bgra;
    spec.nCgBILength = bCgBI ? 4 : -1;
    return spec;
}

} // namespace

TEST(PngDecode, ColourTypesAndFlags) {
    struct Case {
        const char *lpszName;
        PngSpec spec;
        std::vector<uint32_t> expected;
        bool bAlpha, bGrey;
    };
    PngSpec rgba;
    rgba.nWidth = 2;
    rgba.rows = {1, 2, 3, 4, 250, 251, 252, 0};
    PngSpec rgb16;
    rgb16.nWidth = 1, rgb16.nBitDepth = 16, rgb16.nColourType = 2;
    // Samples are big-endian, and each comes back as its high byte: 0x1234 gives 0x12.
    rgb16.rows = {0x12, 0x34, 0xab, 0xcd, 0xff, 0xff};
    PngSpec palette;
    palette.nWidth = 3, palette.nColourType = 3;
    palette.palette = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    // Two alphas for three palette entries: the entry without one is opaque, hence 255 for the
    // third pixel.
    palette.transparency = {0, 128};
    palette.rows = {0, 1, 2};
    PngSpec grey;
    grey.nWidth = 2, grey.nColourType = 0;
    grey.rows = {7, 200};
    PngSpec grey2;
    grey2.nWidth = 4, grey2.nColourType = 0, grey2.nBitDepth = 2;
    // 0x1b is 00 01 10 11 in binary. Two-bit samples are stretched by 255 / 3 = 85, giving 0, 85,
    // 170 and 255.
    grey2.rows = {0x1b}; // 0, 1, 2, 3
    PngSpec greyAlpha;
    greyAlpha.nWidth = 1, greyAlpha.nColourType = 4;
    greyAlpha.rows = {9, 99};

    Case cases[] = {
        {"RGBA", rgba, {px(1, 2, 3, 4), px(250, 251, 252, 0)}, true, false},
        {"16-bit RGB", rgb16, {px(0x12, 0xab, 0xff)}, false, false},
        {"palette + tRNS", palette, {px(10, 20, 30, 0), px(40, 50, 60, 128), px(70, 80, 90, 255)}, true, false},
        {"grey", grey, {px(7, 7, 7), px(200, 200, 200)}, false, true},
        {"2-bit grey", grey2, {px(0, 0, 0), px(85, 85, 85), px(170, 170, 170), px(255, 255, 255)}, false, true},
        {"grey + alpha", greyAlpha, {px(9, 9, 9, 99)}, true, true},
    };
    for (const Case &c : cases) {
        KImage image;
        ASSERT_TRUE(decodePng(image, makePng(c.spec))) << c.lpszName;
        std::vector<uint32_t> got = pixelsOf(image);
        ASSERT_EQ(got.size(), c.expected.size()) << c.lpszName;
        for (size_t i = 0; i < got.size(); i++)
            EXPECT_EQ(str(got[i]), str(c.expected[i])) << c.lpszName << " pixel " << i;
        EXPECT_EQ(image.hasAlphaChannel(), c.bAlpha) << c.lpszName;
        EXPECT_EQ(image.isGreyscale(), c.bGrey) << c.lpszName;
    }
}

TEST(PngCgBI, SwapsAndUnpremultipliesWithClamping) {
    // Stored blue, green, red, alpha: premultiplied; alpha 0 only swaps; 200 at alpha 100 clamps to 255.
    Bytes stored = {64, 32, 16, 128, 1, 2, 3, 0, 200, 50, 10, 100, 9, 8, 7, 255};
    KImage image;
    LogCapture log;
    ASSERT_TRUE(decodePng(image, makePng(rgbaPixels(stored, true)))) << log.text();
    std::vector<uint32_t> got = pixelsOf(image);
    ASSERT_EQ(got.size(), 4u);
    // Each colour becomes value * 255 / alpha, rounded down: 16 * 255 / 128 = 31.875 gives 31, and
    // 64 gives 127. In the third pixel 200 * 255 / 100 = 510 is clamped to 255.
    EXPECT_EQ(str(got[0]), str(px(31, 63, 127, 128)));
    EXPECT_EQ(str(got[1]), str(px(3, 2, 1, 0)));
    EXPECT_EQ(str(got[2]), str(px(25, 127, 255, 100)));
    EXPECT_EQ(str(got[3]), str(px(7, 8, 9, 255)));
    EXPECT_TRUE(image.hasAlphaChannel());

    // The same bytes in a standard file are taken as they are.
    ASSERT_TRUE(decodePng(image, makePng(rgbaPixels(stored, false))));
    EXPECT_EQ(str(image.getPixels()[0]), str(px(64, 32, 16, 128)));
}

TEST(PngCgBI, ThreeChannelsSwapOnlyAndLargeImagesSurviveTheRewrite) {
    PngSpec spec;
    // 300 x 200 pixels of three bytes make 180,000 bytes of image data. The index stays below
    // 65536, so its two low bytes make every pixel unique and a shifted row would show.
    spec.nWidth = 300, spec.nHeight = 200, spec.nColourType = 2, spec.nCgBILength = 4;
    for (uint32_t i = 0; i < spec.nWidth * spec.nHeight; i++)
        spec.rows.insert(spec.rows.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 77});
    KImage image;
    ASSERT_TRUE(decodePng(image, makePng(spec)));
    EXPECT_FALSE(image.hasAlphaChannel());
    // 29905, which is row 99, column 205: far from the start and not at a row edge.
    uint32_t i = 299 * 200 / 2 + 5;
    EXPECT_EQ(str(image.getPixels()[i]), str(px(77, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i))));
}

TEST(PngCgBI, WrongChunkLengthWarnsAndThenFails) {
    PngSpec spec = rgbaPixels({1, 2, 3, 4}, true);
    spec.nCgBILength = 4;
    Bytes rawFile = makePng(spec);          // raw deflate data
    spec.nCgBILength = 8;
    Bytes file = makePng(spec);             // zlib data, chunk of 8 bytes
    // Put the raw deflate data behind a CgBI chunk of length 8: read as standard PNG, it fails.
    Bytes hostile(file.begin(), file.begin() + 8 + 20); // signature + the 8-byte CgBI chunk
    // A chunk is length, type, data and CRC, 12 bytes around its data. That makes 16 bytes for the
    // 4-byte CgBI chunk skipped here and 20 for the 8-byte one kept above.
    hostile.insert(hostile.end(), rawFile.begin() + 8 + 16, rawFile.end());
    LogCapture log;
    KImage image;
    EXPECT_FALSE(decodePng(image, hostile));
    // Both lines are expected: the wrong length only warns and turns the CgBI reading off, then
    // the raw deflate data fails for want of a zlib header.
    EXPECT_TRUE(log.contains("PNG: library warning: Incorrect CgBI chunk length")) << log.text();
    EXPECT_TRUE(log.contains("PNG: library error:")) << log.text();
    EXPECT_EQ(image.getPixels(), nullptr);

    // With standard image data behind it, the file reads as a standard PNG after the warning.
    ASSERT_TRUE(decodePng(image, file));
    // Neither swapped nor divided by alpha, so the CgBI rules were not applied.
    EXPECT_EQ(str(image.getPixels()[0]), str(px(1, 2, 3, 4)));
}

TEST(PngCgBI, DamagedFilesAreRefused) {
    Bytes good = makePng(rgbaPixels({1, 2, 3, 4, 5, 6, 7, 8}, true));
    Bytes badCrc = good;
    badCrc[8 + 8 + 4 - 1] ^= 1; // last CRC byte of the CgBI chunk
    Bytes badData = good;
    // The offset passes the signature (8), the CgBI chunk (16), IHDR (25) and the length and type
    // of IDAT (8). The two type bits of 0x07 are both set, which deflate reserves.
    badData[8 + 16 + 25 + 8] = 0x07; // first byte of the first IDAT: a reserved block type
    // The last 12 bytes are the empty IEND chunk, so the third file has all its pixel data and is
    // still refused.
    for (const Bytes &file : {badCrc, badData, withoutTail(good, 12)}) {
        // A new capture for each file, so that an error logged for an earlier one cannot satisfy
        // the check.
        LogCapture log;
        KImage image;
        EXPECT_FALSE(decodePng(image, file));
        EXPECT_TRUE(log.contains("PNG: library error:")) << log.text();
    }
}

TEST(PngEncode, RoundTripsOfTheFourColourTypes) {
    struct Case {
        bool bAlpha, bGrey;
        int nColourType;
    } cases[] = {{false, false, 2}, {true, false, 6}, {false, true, 0}, {true, true, 4}};
    for (const Case &c : cases) {
        std::vector<uint32_t> pixels = pattern(7, 5, c.bAlpha);
        // A grey file keeps one value per pixel, so green is copied into red and blue first;
        // otherwise the exact comparison below could not hold. Alpha stays.
        if (c.bGrey)
            for (uint32_t &p : pixels)
                p = px(static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 24));
        Bytes file = encode(K_IMAGE_PNG, pixels, 7, 5, c.bAlpha, c.bGrey);
        ASSERT_GT(file.size(), 33u);
        // The colour type follows the signature (8), the length and type of IHDR (8), and width,
        // height and bit depth (9). The size check above keeps this index in range.
        EXPECT_EQ(file[8 + 8 + 9], c.nColourType);
        KImage back;
        ASSERT_TRUE(decodePng(back, file)) << c.nColourType;
        EXPECT_EQ(pixelsOf(back), pixels) << c.nColourType;
        EXPECT_EQ(back.hasAlphaChannel(), c.bAlpha);
        EXPECT_EQ(back.isGreyscale(), c.bGrey);
    }
}

TEST(PngDecode, HostileHeadersAreRefused) {
    PngSpec huge = rgbaPixels({1, 2, 3, 4}, false);
    huge.nWidth = 65535;
    huge.nHeight = 1;
    // The row data matches the header, so the width is the only reason to refuse the file.
    huge.rows = Bytes(65535 * 4, 0);
    LogCapture log;
    KImage image;
    EXPECT_FALSE(decodePng(image, makePng(huge)));
    EXPECT_TRUE(log.contains("PNG: library error:")) << log.text();

    PngSpec cgbiHuge = huge;
    cgbiHuge.nCgBILength = 4;
    // The CgBI file is refused with a message of its own, so the line already logged for the
    // standard file cannot pass for it.
    EXPECT_FALSE(decodePng(image, makePng(cgbiHuge)));
    EXPECT_TRUE(log.contains("PNG: image size 65535x1 is out of range")) << log.text();
    EXPECT_EQ(image.getPixels(), nullptr);
}

TEST(PngEncode, AFileThatOutgrowsItsBufferIsRefused) {
    KImage image;
    fill(image, 16, 16, pattern(16, 16, true), true);
    unsigned char *lpBuffer = nullptr;
    uint32_t nSize = 0;
    LogCapture log;
    EXPECT_FALSE(KImageHandlerPng::encodeInto(lpBuffer, nSize, &image, 200));
    EXPECT_EQ(lpBuffer, nullptr);
    EXPECT_TRUE(log.contains("PNG: library error: the output buffer is full")) << log.text();

    // The same image fits the buffer encode gives it, and a buffer of exactly the file's size.
    Bytes file = encode(K_IMAGE_PNG, pattern(16, 16, true), 16, 16, true);
    ASSERT_FALSE(file.empty());
    // The limit is inclusive: a buffer with no byte to spare must work. On success the caller owns
    // the array and frees it with delete[].
    ASSERT_TRUE(KImageHandlerPng::encodeInto(lpBuffer, nSize, &image, file.size()));
    EXPECT_EQ(Bytes(lpBuffer, lpBuffer + nSize), file);
    delete[] lpBuffer;
}
