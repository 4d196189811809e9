// The JPEG codec: greyscale and colour decoding, cut files, refusals and the encoder.

#include "ImageTestSupport.h"
#include "KImageHandlerJpg.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace imgtest;

namespace {

// These tests drive the JPEG codec both ways: decodeJpeg feeds bytes from makeJpeg or encode to
// KImage, and the pixels or flags that come back are checked. JPEG is lossy, so colours are
// compared within a tolerance, between channels, or between two decodes of one file. The refusal
// tests need both a false return and, where one is due, a particular log line, so a LogCapture has
// to exist before the decode it watches.
bool decodeJpeg(KImage &image, const Bytes &file) {
    return image.decodeImage(K_IMAGE_JPG, file.data(), static_cast<uint32_t>(file.size()));
}

/** A smooth colour picture that JPEG keeps close. */
std::vector<uint32_t> smooth(uint32_t nWidth, uint32_t nHeight) {
    // Each step adds 4, so column 63 holds 252. A side longer than 64 would wrap the byte to 0 and
    // put a hard edge in the gradient.
    std::vector<uint32_t> out;
    for (uint32_t y = 0; y < nHeight; y++)
        for (uint32_t x = 0; x < nWidth; x++)
            out.push_back(px(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 128));
    return out;
}

// Walks the four bytes of each pixel, alpha included, and keeps the largest gap. The size of a
// alone bounds the loop, so b must be at least as long.
int maxDifference(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b) {
    int nMax = 0;
    for (size_t i = 0; i < a.size(); i++)
        for (int s = 0; s < 32; s += 8)
            nMax = std::max(nMax, std::abs(static_cast<int>((a[i] >> s) & 0xff) - static_cast<int>((b[i] >> s) & 0xff)));
    return nMax;
}

} // namespace

TEST(JpegDecode, GreyscaleGivesEqualChannelsAndTheFlag) {
    // 128 samples, so i * 2 ends at 254 without wrapping.
    Bytes samples(16 * 8, 0);
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = static_cast<uint8_t>(i * 2);
    KImage image;
    ASSERT_TRUE(decodeJpeg(image, makeJpeg(16, 8, 1, samples, 100)));
    EXPECT_TRUE(image.isGreyscale());
    EXPECT_FALSE(image.hasAlphaChannel());
    for (uint32_t p : pixelsOf(image)) {
        EXPECT_EQ(p & 0xff, (p >> 8) & 0xff);
        EXPECT_EQ(p & 0xff, (p >> 16) & 0xff);
        EXPECT_EQ(p >> 24, 255u);
    }
}

TEST(JpegEncode, ColourRoundTripAtQuality94) {
    std::vector<uint32_t> pixels = smooth(64, 48);
    Bytes file = encode(K_IMAGE_JPG, pixels, 64, 48, false, false, 94);
    ASSERT_GT(file.size(), 100u);
    EXPECT_EQ(file[0], 0xff);
    EXPECT_EQ(file[1], 0xd8);
    KImage back;
    ASSERT_TRUE(decodeJpeg(back, file));
    EXPECT_FALSE(back.isGreyscale());
    EXPECT_FALSE(back.hasAlphaChannel());
    // Eight levels per channel is the allowed loss.
    EXPECT_LE(maxDifference(pixelsOf(back), pixels), 8);
}

TEST(JpegEncode, GreyscaleWritesTheGreenBytesAsOneComponent) {
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 16 * 16; i++)
        pixels.push_back(px(0, 100, 255, 7)); // red and blue must not leak in
    Bytes file = encode(K_IMAGE_JPG, pixels, 16, 16, true, true, 95);
    KImage back;
    ASSERT_TRUE(decodeJpeg(back, file));
    EXPECT_TRUE(back.isGreyscale());
    // Index 17 is column 1 of row 1. The stored alpha of 7 is lost, because JPEG has no alpha, and
    // the pixel comes back opaque.
    uint32_t p = back.getPixels()[17];
    EXPECT_NEAR(static_cast<int>(p & 0xff), 100, 2);
    EXPECT_EQ(p >> 24, 255u);
}

TEST(JpegDecode, CutFileStillDecodesTheSameEveryTime) {
    Bytes file = encode(K_IMAGE_JPG, pattern(64, 64, false), 64, 64, false, false, 80);
    Bytes cut(file.begin(), file.begin() + static_cast<long>(file.size() / 2));
    Bytes copy = cut;
    KImage first, second;
    ASSERT_TRUE(decodeJpeg(first, cut));
    ASSERT_TRUE(decodeJpeg(second, cut));
    // Comparing two decodes shows whether the rows after the cut get fixed values; leftover memory
    // there could differ between runs.
    EXPECT_EQ(pixelsOf(first), pixelsOf(second));
    // The decoder must leave the caller's input bytes unchanged.
    EXPECT_EQ(cut, copy);
    EXPECT_EQ(first.getImageWidth(), 64u);
}

TEST(JpegDecode, RefusalsLeaveTheImageUntouched) {
    LogCapture log;
    KImage image;
    // This single pixel is the marker that both refusals below must leave in place.
    fill(image, 1, 1, {px(1, 1, 1)}, false);

    Bytes cmyk = makeJpeg(8, 8, 4, Bytes(8 * 8 * 4, 60));
    EXPECT_FALSE(decodeJpeg(image, cmyk));
    EXPECT_TRUE(log.contains("Jpeg: unsupported number of color components (4)")) << log.text();
    size_t nLines = log.lineCount();

    // Not a JPEG at all: refused without a log line, so that a caller may try another format.
    Bytes png = encode(K_IMAGE_PNG, {px(1, 2, 3)}, 1, 1, false);
    EXPECT_FALSE(decodeJpeg(image, png));
    EXPECT_EQ(log.lineCount(), nLines) << log.text();
    EXPECT_EQ(pixelsOf(image), std::vector<uint32_t>{px(1, 1, 1)});
}

TEST(JpegDecode, HugeHeaderIsRefusedBeforeAllocating) {
    Bytes file = makeJpeg(8, 8, 3, Bytes(8 * 8 * 3, 90));
    // Patch the frame header's height and width (SOF0: FF C0, length, precision, height, width).
    for (size_t i = 0; i + 9 < file.size(); i++) {
        if (file[i] == 0xff && file[i + 1] == 0xc0) {
            // 0x7530 is 30000. At four bytes a pixel the claimed picture would need 3.6 billion
            // bytes, while the file really holds 8 x 8.
            file[i + 5] = 0x75, file[i + 6] = 0x30, file[i + 7] = 0x75, file[i + 8] = 0x30; // 30000 x 30000
            break;
        }
    }
    LogCapture log;
    KImage image;
    EXPECT_FALSE(decodeJpeg(image, file));
    EXPECT_TRUE(log.contains("Jpeg: image size 30000x30000 is out of range")) << log.text();
}

TEST(JpegEncode, ALibraryErrorReturnsFalseInsteadOfEndingTheProcess) {
    KImage image;
    fill(image, 64, 48, smooth(64, 48), false);
    unsigned char *lpBuffer = nullptr;
    uint32_t nSize = 0;
    LogCapture log;
    // The last argument limits the output to 300 bytes. The size check at the end of the test
    // shows that the same picture at the same quality needs more.
    EXPECT_FALSE(KImageHandlerJpg::encodeInto(lpBuffer, nSize, &image, 94, 300));
    EXPECT_EQ(lpBuffer, nullptr);
    EXPECT_TRUE(log.contains("Jpeg: encoding failed:")) << log.text();

    // The codec is usable again right after.
    Bytes file = encode(K_IMAGE_JPG, smooth(64, 48), 64, 48, false, false, 94);
    EXPECT_GT(file.size(), 300u);
}
