// KImage itself: format detection, the codec search, pixel ownership and resampling.

#include "ImageTestSupport.h"

#include <gtest/gtest.h>

using namespace imgtest;

// Puts KImage through its own operations: mapping a file name to a format id, finding a codec by
// id, swapping pixel arrays and resampling. The tests load an image with fill, which hands it a
// heap array, and read the result back with pixelsOf or getPixels. Pixels are mostly compared as
// text from str, so a failure shows channel values instead of one packed number. In the extension
// table, -1 is the answer for a missing, unknown or inexact extension.
TEST(ImageDetectFormat, ByLowerCasedExactExtension) {
    struct Case {
        const char *lpszName;
        int32_t nFormat;
    } cases[] = {
        {"Data/Logo.PNG", K_IMAGE_PNG}, {"a.jpeg", -1},       {"no_dot", -1},         {"dir.old/file", -1},
        {"x.bmp", K_IMAGE_BMP},         {"x.JpG", K_IMAGE_JPG}, {"font.tga", K_IMAGE_TGA}, {"logo.gif", K_IMAGE_GIF},
        {"a.png.bak", -1},              {"", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KImage::detectFormat(c.lpszName), c.nFormat) << c.lpszName;
}

TEST(ImageRegistry, UnknownIdLeavesTheImageUntouched) {
    KImage image;
    fill(image, 1, 1, {px(1, 2, 3)}, false);
    Bytes tga = encode(K_IMAGE_TGA, {px(9, 9, 9)}, 1, 1, false);
    // No codec has id 7, so the call must fail before it replaces the pixel already held.
    EXPECT_FALSE(image.decodeImage(7, tga.data(), static_cast<uint32_t>(tga.size())));
    EXPECT_EQ(pixelsOf(image), std::vector<uint32_t>{px(1, 2, 3)});
    unsigned char *lpBuffer = nullptr;
    uint32_t nSize = 0;
    EXPECT_FALSE(image.encodeImage(-1, lpBuffer, nSize, 0));
    EXPECT_EQ(lpBuffer, nullptr);
}

TEST(ImageRegistry, CodecsInRegistrationOrder) {
    // The result is dropped: the call is here so that the handler list is filled before the walk,
    // even when this test runs alone.
    KImage::detectFormat("x.bmp");
    std::vector<int32_t> ids;
    for (KImageHandler *h = KImage::g_lHandlers._lpHead; h; h = static_cast<KImageHandler *>(h->_lpNext))
        ids.push_back(h->getFormatId());
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(KImage::g_bHandlersInitialized);
}

TEST(ImagePixels, SetPixelsReplacesAndFreeKeepsSize) {
    KImage image;
    // Alpha and grey both start true, so the second fill shows that the flags are replaced along
    // with the pixels.
    fill(image, 2, 1, {px(1, 1, 1), px(2, 2, 2)}, true, true);
    fill(image, 1, 1, {px(3, 3, 3)}, false); // the first array is freed (the leak checker sees it)
    EXPECT_EQ(image.getImageWidth(), 1u);
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_FALSE(image.isGreyscale());
    image.freeImage();
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(image.getImageWidth(), 1u);
}

TEST(ImageResample, SamplingRules) {
    // 4 x 4 with distinct red values r = 10 * (y * 4 + x).
    std::vector<uint32_t> grid;
    for (uint8_t i = 0; i < 16; i++)
        grid.push_back(px(static_cast<uint8_t>(10 * i), 0, 0, 200));

    KImage shrink;
    fill(shrink, 4, 4, grid, true);
    shrink.resampleImage(2, 2);
    ASSERT_EQ(shrink.getImageWidth(), 2u);
    // Output (1, 1) samples (2, 2): the average of (1,1), (2,1), (1,2), (2,2) = 50, 60, 90, 100.
    EXPECT_EQ(str(shrink.getPixels()[3]), str(px(75, 0, 0, 200)));
    EXPECT_TRUE(shrink.hasAlphaChannel());

    KImage topLeft;
    fill(topLeft, 2, 2, {px(7, 8, 9), px(1, 1, 1), px(2, 2, 2), px(3, 3, 3)}, false);
    // Output (0, 0) samples source (0, 0) and takes it as it is. Averaging the four reds would
    // give 13 / 4 = 3, not 7.
    topLeft.resampleImage(1, 1);
    EXPECT_EQ(pixelsOf(topLeft), std::vector<uint32_t>{px(7, 8, 9)});

    // Averages truncate: 1, 1, 1, 2 -> 1.
    KImage trunc;
    fill(trunc, 4, 4, std::vector<uint32_t>(16, px(1, 0, 0)), false);
    trunc.getPixels()[2 * 4 + 2] = px(2, 0, 0);
    trunc.resampleImage(2, 2);
    EXPECT_EQ(str(trunc.getPixels()[3]), str(px(1, 0, 0)));
}

TEST(ImageResample, NoOpsAndWideSources) {
    KImage image;
    fill(image, 2, 2, pattern(2, 2, false), false);
    uint32_t *lpBefore = image.getPixels();
    image.resampleImage(2, 2);
    image.resampleImage(0, 1);
    // Comparing the pointer, not the pixels, shows that neither call swapped the array for an
    // equal copy.
    EXPECT_EQ(image.getPixels(), lpBefore);
    EXPECT_EQ(image.getImageWidth(), 2u);

    // A width of 32768 or more must not overflow the 16.16 step.
    KImage wide;
    std::vector<uint32_t> row(40000, px(5, 5, 5));
    // 40000 << 16 is 2621440000, above the signed 32-bit limit of 2147483647. The right step is
    // 10000 columns, so output 1 lands well clear of the single bright pixel in column 0.
    row[0] = px(200, 0, 0);
    fill(wide, 40000, 1, row, false);
    wide.resampleImage(4, 1);
    ASSERT_EQ(wide.getImageWidth(), 4u);
    EXPECT_EQ(str(wide.getPixels()[0]), str(px(200, 0, 0)));
    EXPECT_EQ(str(wide.getPixels()[1]), str(px(5, 5, 5)));
}
