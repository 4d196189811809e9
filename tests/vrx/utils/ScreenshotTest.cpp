// Pictures: the OpenGL view's on both back ends, headless (a frame with a known top and bottom
// is read back upright; without a context there is none), and a zip's at the scale asked.

#include "HeadlessWindow.h"
#include "KImage.h"
#include "VrxZipBuilder.h"
#include "ZipLoaderVM.h"
#include "vrxutils.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

namespace {

class Screenshot : public ::testing::TestWithParam<int32_t> {};

/** RGBA of one pixel of the picture, (0, 0) at the top left. */
uint32_t pixelOf(const KImage &image, uint32_t x, uint32_t y) {
    const unsigned char *c = reinterpret_cast<const unsigned char *>(image.getPixels() + y * image.getImageWidth() + x);
    return (uint32_t(c[0]) << 24) | (uint32_t(c[1]) << 16) | (uint32_t(c[2]) << 8) | c[3];
}

TEST_P(Screenshot, ReadsTheFrameUpright) {
    orvtest::HeadlessWindow hw(GetParam());
    ASSERT_TRUE(hw.isReady());
    int32_t viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int32_t w = viewport[2], h = viewport[3];
    ASSERT_GT(h, 8);
    // Red above, blue below (the framebuffer counts its rows from the bottom).
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1] + h / 2, w, h - h / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const std::unique_ptr<KImage> lpShot = vrxutils::createImageFromOpenGLView();
    ASSERT_NE(lpShot, nullptr);
    ASSERT_EQ(lpShot->getImageWidth(), uint32_t(w));
    ASSERT_EQ(lpShot->getImageHeight(), uint32_t(h));
    EXPECT_EQ(pixelOf(*lpShot, 0, 0), 0xFF0000FFu) << "the top row first";
    EXPECT_EQ(pixelOf(*lpShot, uint32_t(w - 1), uint32_t(h / 2 - 1)), 0xFF0000FFu);
    EXPECT_EQ(pixelOf(*lpShot, uint32_t(w - 1), uint32_t(h / 2 + 1)), 0x0000FFFFu);
    EXPECT_EQ(pixelOf(*lpShot, 0, uint32_t(h - 1)), 0x0000FFFFu);
}

TEST(ScreenshotWithoutContext, GivesNoPicture) {
    EXPECT_EQ(vrxutils::createImageFromOpenGLView(), nullptr);
}

TEST(ZipPicture, ComesAtTheScaleAskedOrNotAtAll) {
    // Two pixels, red then blue.
    const std::string szPng("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
                            "\x00\x01\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63"
                            "\xf8\xcf\xc0\x00\x42\xff\x01\x0f\xf9\x03\xfd\x85\x11\x99\x76\x00\x00\x00\x00\x49\x45\x4e"
                            "\x44\xae\x42\x60\x82",
                            71);
    const std::string szZip = vrxtest::ZipBuilder().add("nag_brimmel-ipad.png", szPng).build();
    auto lpZip = ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "pictures.zip");
    ASSERT_TRUE(lpZip);
    for (float fScale : {1.0f, 2.0f}) {
        const vrxZipPicture picture = vrxutils::loadImageFromZipFile(*lpZip, "nag_brimmel", fScale);
        ASSERT_TRUE(picture) << "the tablet's variant";
        EXPECT_EQ(picture.fScale, fScale);
        EXPECT_EQ(pixelOf(*picture.lpImage, 1, 0), 0x0000FFFFu);
    }
    EXPECT_FALSE(vrxutils::loadImageFromZipFile(*lpZip, "missing"));
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, Screenshot, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int32_t> &param) { return "GLES" + std::to_string(param.param); });

} // namespace
