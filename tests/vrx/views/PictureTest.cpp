// The kit's pictures from file bytes: PNG through the engine's codecs, pictures without an alpha
// channel made opaque, and bytes that are no picture refused with a log line.

#include "GfxWindow.h"
#include "HeadlessWindow.h"
#include "vrxImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Matches szText anywhere inside a line. The lines are taken from the log, not just looked at, so
// check one message per call.
bool logHas(const std::string &szText) {
    for (const std::string &sz : orvtest::takeLogLines())
        if (sz.find(szText) != std::string::npos)
            return true;
    return false;
}

TEST(Picture, PngBytesGiveTheirPixelsAndAnOpaqueAlphaWhenTheyHaveNone) {
    // The third pixel is blue with alpha 0: its colour must survive decoding even though nothing
    // of it would show.
    const std::vector<uint32_t> pixels = {gfxtest::rgba(255, 0, 0, 128), gfxtest::rgba(0, 255, 0),
                                          gfxtest::rgba(0, 0, 255, 0), gfxtest::rgba(10, 20, 30)};
    const auto png = gfxtest::encodePng(pixels, 2, 2, true);
    auto lpImage = vrxImage::fromBytes(png.data(), png.size());
    ASSERT_NE(lpImage, nullptr);
    EXPECT_EQ(lpImage->width(), 2);
    EXPECT_EQ(lpImage->pixels(), pixels);

    // The same four pixels, now written without alpha. Pixel (0, 1) is index 1 * 2 + 0 = 2, the
    // one that had alpha 0 above, so it proves that alpha is filled in.
    const auto opaque = gfxtest::encodePng(pixels, 2, 2, false);
    lpImage = vrxImage::fromBytes(opaque.data(), opaque.size());
    ASSERT_NE(lpImage, nullptr);
    EXPECT_EQ(lpImage->pixelAt(0, 1), gfxtest::rgba(0, 0, 255)) << "no alpha channel: opaque";
}

TEST(Picture, BytesThatAreNoPictureAreRefused) {
    // Drops lines logged earlier, so the matches below can only come from this test.
    orvtest::takeLogLines();
    const std::vector<uint32_t> pixels(16, gfxtest::rgba(1, 2, 3));
    const auto png = gfxtest::encodePng(pixels, 4, 4);
    // The first half still holds the PNG signature, so the bytes are recognised and fail in
    // decoding, which logs a different message from unknown bytes.
    EXPECT_EQ(vrxImage::fromBytes(png.data(), png.size() / 2), nullptr);
    EXPECT_TRUE(logHas("cannot decode a PNG picture"));
    const std::string szText = "GIF89a, not ours";
    EXPECT_EQ(vrxImage::fromBytes(reinterpret_cast<const uint8_t *>(szText.data()), szText.size()), nullptr);
    EXPECT_TRUE(logHas("not a PNG or JPEG picture"));
    EXPECT_EQ(vrxImage::fromBytes(nullptr, 0), nullptr);
    // Just the opening JPEG markers: enough to be recognised, with no picture behind them.
    const uint8_t jpegStart[] = {0xff, 0xd8, 0xff, 0xe0, 0, 0};
    EXPECT_EQ(vrxImage::fromBytes(jpegStart, sizeof(jpegStart)), nullptr);
    EXPECT_TRUE(logHas("cannot decode a JPEG picture"));
    // Pixels that do not match their size make no picture.
    EXPECT_EQ(vrxImage::fromPixels(std::vector<uint32_t>(5), 2, 2), nullptr);
    // Here the pixel count does match the size, 0 for 0 x 0, so an empty picture has to be refused
    // in its own right.
    EXPECT_EQ(vrxImage::fromPixels({}, 0, 0), nullptr);
}

} // namespace
