// The picture of a view over a real headless game window (800 x 600 game screen in a 1024 x 768
// drawable, one point a drawable pixel) on both OpenGL ES versions: with the game's OpenGL view
// up, the picture is the whole frame as drawn, the game's and the views' over it, upright.

#include "ViewsFixture.h"

#include "HeadlessWindow.h"
#include "KImage.h"
#include "vrxImageView.h"
#include "vrxScreen.h"
#include "vrxView.h"
#include "vrxViewUtils.h"

#include <gtest/gtest.h>

namespace {

/** Picture words (bytes red, green, blue, alpha). */
using vrxtest::kRed;
using vrxtest::kBlue;

class WindowPicture : public vrxtest::ViewsFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(WindowPicture, IsTheFrameWithTheViewsOverTheGame) {
    orvtest::HeadlessWindow headless(GetParam());
    ASSERT_TRUE(headless.isReady());
    KWindow *w = headless.window();
    w->setMaxFrameRate(-1);
    vrxScreen::install();
    auto lpRed = std::make_shared<vrxImageView>(vrxRect::make(100, 100, 200, 100), vrxtest::solidImage(4, 4, kRed));
    vrxScreen::root().addSubview(lpRed);
    w->setClearColor(0, 0, 1, 1);
    w->setWorldView(0, 0, 0, 1, true);
    w->flipBackBuffer();

    const std::unique_ptr<KImage> lpPicture = vrxViewUtils::createImageFromView(*lpRed);
    ASSERT_NE(lpPicture, nullptr);
    ASSERT_EQ(lpPicture->getImageWidth(), 1024u) << "the whole frame, not the view";
    ASSERT_EQ(lpPicture->getImageHeight(), 768u);
    const uint32_t *lpPixels = lpPicture->getPixels();
    auto at = [lpPixels](uint32_t x, uint32_t y) { return lpPixels[y * 1024 + x]; };
    EXPECT_EQ(at(100, 100), kRed);
    EXPECT_EQ(at(299, 199), kRed);
    EXPECT_EQ(at(300, 150), kBlue);
    EXPECT_EQ(at(150, 99), kBlue);
    EXPECT_EQ(at(150, 200), kBlue);
    EXPECT_EQ(at(150, 600), kBlue) << "upright: where the view would lie upside down";
    EXPECT_EQ(at(1023, 767), kBlue);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, WindowPicture, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int32_t> &param) { return "GLES" + std::to_string(param.param); });

} // namespace
