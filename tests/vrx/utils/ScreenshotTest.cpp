// The OpenGL view's picture on both back ends, headless: a frame with a known top and bottom is
// read back upright, and without a context there is no picture.

#include "HeadlessWindow.h"
#include "KImage.h"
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

INSTANTIATE_TEST_SUITE_P(BothBackEnds, Screenshot, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int32_t> &param) { return "GLES" + std::to_string(param.param); });

} // namespace
