// Drawing for real on both back ends, headless: clear colours, clip rectangles and the world
// view read back as pixels, and the back buffer saved to a file.

#include "HeadlessWindow.h"
#include "KImage.h"
#include "TestDraw.h"
#include "TestSupport.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff;

class Render : public ::testing::TestWithParam<int32_t> {};

// The drawable is 1024 x 768 and shows the 800 x 600 game: a game pixel is 1.28 drawable pixels.
TEST_P(Render, ClearColourAndClipRectangle) {
    orvtest::HeadlessWindow hw(GetParam());
    ASSERT_TRUE(hw.isReady());
    KWindow *w = hw.window();
    EXPECT_EQ(w->getWindowWidth(), 800);
    EXPECT_EQ(w->getWindowHeight(), 600);
    w->setClearColor(1, 0, 0, 1);
    w->setWorldView(0, 0, 0, 1, true);
    w->setClipRect(true, 100, 50, 300, 250);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    w->setClipRect(false, 0, 0, 0, 0);

    EXPECT_EQ(hw.pixelAt(5, 5), kRed);
    EXPECT_EQ(hw.pixelAt(200 * 128 / 100, 150 * 128 / 100), kGreen);
    EXPECT_EQ(hw.pixelAt(100 * 128 / 100 + 1, 50 * 128 / 100 + 1), kGreen);
    EXPECT_EQ(hw.pixelAt(100 * 128 / 100 - 2, 150 * 128 / 100), kRed);
    EXPECT_EQ(hw.pixelAt(200 * 128 / 100, 250 * 128 / 100 + 2), kRed);
}

TEST_P(Render, WorldViewPlacesTurnsAndZooms) {
    orvtest::HeadlessWindow hw(GetParam());
    ASSERT_TRUE(hw.isReady());
    KWindow *w = hw.window();
    w->setClearColor(0, 0, 0, 1);
    // A blue square at game (100..200, 100..200), drawn in window coordinates (y up).
    auto drawMarker = [&] { orvtest::drawRect(w, GetParam(), 100, 400, 200, 500, 0, 0, 1, 1); };

    w->setWorldView(0, 0, 0, 1, true);
    drawMarker();
    EXPECT_EQ(hw.pixelAt(150 * 128 / 100, 150 * 128 / 100), kBlue);
    EXPECT_EQ(hw.pixelAt(650 * 128 / 100, 450 * 128 / 100), 0x000000ffu);

    // Half a turn about the centre takes it to game (600..700, 400..500).
    w->setWorldView(0, 0, 180, 1, true);
    drawMarker();
    EXPECT_EQ(hw.pixelAt(650 * 128 / 100, 450 * 128 / 100), kBlue);
    EXPECT_EQ(hw.pixelAt(150 * 128 / 100, 150 * 128 / 100), 0x000000ffu);

    // Zoom 2 about the centre: game (150, 150) goes to (-100, 0) and (400,300) stays; the
    // square now covers game (-200..0, -100..100), off the top left.
    w->setWorldView(0, 0, 0, 2, true);
    drawMarker();
    EXPECT_EQ(hw.pixelAt(150 * 128 / 100, 150 * 128 / 100), 0x000000ffu);
}

TEST_P(Render, GammaFadeDarkensThePresentedFrame) {
    orvtest::HeadlessWindow hw(GetParam());
    ASSERT_TRUE(hw.isReady());
    KWindow *w = hw.window();
    w->setMaxFrameRate(-1);
    w->setClearColor(1, 1, 1, 1);
    w->setWorldView(0, 0, 0, 1, true);
    w->setGamma(0.5f);
    w->flipBackBuffer();
    // The offscreen surface keeps its contents across the swap.
    uint32_t nPixel = hw.pixelAt(500, 400);
    EXPECT_NEAR(static_cast<int>(nPixel >> 24), 128, 2);
    EXPECT_NEAR(static_cast<int>((nPixel >> 8) & 0xff), 128, 2);
}

std::vector<KEvent> g_touches;

bool recordTouch(KEvent *lpEvent) {
    if (lpEvent->nType == K_EVENT_TOUCH)
        g_touches.push_back(*lpEvent);
    return true;
}

// Without autorotation the window turns the picture itself, as on a tablet held in each of
// the four ways: the game's top left corner lands in the drawable corner the device puts there,
// and a touch in that corner is near the game's origin.
TEST_P(Render, EachOrientationTurnsTheGameOriginToItsCorner) {
    struct Corner {
        int32_t nOrientation;
        bool bRight, bBottom;
    };
    const Corner corners[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, false, true}};
    for (const Corner &c : corners) {
        orvtest::HeadlessWindow hw(GetParam(), {.bLandscape = false, .nOrientation = c.nOrientation});
        ASSERT_TRUE(hw.isReady());
        KWindow *w = hw.window();
        const float fGameHeight = (c.nOrientation == 1 || c.nOrientation == 3) ? 600.f : 800.f;
        w->setClearColor(0, 0, 0, 1);
        w->setWorldView(0, 0, 0, 1, true);
        orvtest::drawRect(w, GetParam(), 0, fGameHeight - 100, 100, fGameHeight, 0, 0, 1, 1);
        const int32_t x = c.bRight ? 1023 - 20 : 20, y = c.bBottom ? 767 - 20 : 20;
        EXPECT_EQ(hw.pixelAt(x, y), kBlue) << "orientation " << c.nOrientation;
        EXPECT_EQ(hw.pixelAt(1023 - x, 767 - y), 0x000000ffu) << "orientation " << c.nOrientation;

        g_touches.clear();
        w->setQRNCallBack(recordTouch);
        hw.events().pushMouseButton(true, x, y);
        w->processEvents();
        ASSERT_EQ(g_touches.size(), 1u) << "orientation " << c.nOrientation;
        EXPECT_LT(g_touches[0].nTouchPosX, 40) << "orientation " << c.nOrientation;
        EXPECT_LT(g_touches[0].nTouchPosY, 40) << "orientation " << c.nOrientation;
        w->setQRNCallBack(nullptr);
    }
}

// A 1280 x 720 window: the game keeps 4:3 in the middle 960 x 720 (a game pixel is 1.2 drawable
// pixels), bars of 160 on the sides, and touches map through the same transform.
TEST_P(Render, WideWindowKeepsTheGameAspectAndTouchesFollow) {
    orvtest::HeadlessWindow hw(GetParam(), {.nDrawableWidth = 1280, .nDrawableHeight = 720});
    ASSERT_TRUE(hw.isReady());
    KWindow *w = hw.window();
    EXPECT_EQ(w->getWindowWidth(), 800);
    EXPECT_EQ(w->getWindowHeight(), 600);
    w->setClearColor(0, 0, 0, 1);
    w->setWorldView(0, 0, 0, 1, true);
    // Blue over game (0..100, 0..100) and (700..800, 500..600), in window coordinates (y up).
    orvtest::drawRect(w, GetParam(), 0, 500, 100, 600, 0, 0, 1, 1);
    orvtest::drawRect(w, GetParam(), 700, 0, 800, 100, 0, 0, 1, 1);
    EXPECT_EQ(hw.pixelAt(160 + 60, 60), kBlue);
    EXPECT_EQ(hw.pixelAt(160 - 10, 60), 0x000000ffu) << "left bar";
    EXPECT_EQ(hw.pixelAt(1120 - 60, 720 - 60), kBlue);
    EXPECT_EQ(hw.pixelAt(1120 + 10, 720 - 60), 0x000000ffu) << "right bar";

    g_touches.clear();
    w->setQRNCallBack(recordTouch);
    hw.events().pushMouseButton(true, 160 + 480, 360);
    hw.events().pushMouseButton(false, 160 + 120, 720 - 6);
    w->processEvents();
    ASSERT_EQ(g_touches.size(), 2u);
    EXPECT_EQ(g_touches[0].nTouchPosX, 400);
    EXPECT_EQ(g_touches[0].nTouchPosY, 300);
    EXPECT_EQ(g_touches[1].nTouchPosX, 100);
    EXPECT_EQ(g_touches[1].nTouchPosY, 595);
    w->setQRNCallBack(nullptr);
}

TEST_P(Render, SaveBackBufferWritesTheGameAreaOrFails) {
    orvtest::HeadlessWindow hw(GetParam());
    ASSERT_TRUE(hw.isReady());
    KWindow *w = hw.window();
    w->setClearColor(0, 0, 1, 1);
    w->setWorldView(0, 0, 0, 1, true);
    w->setClipRect(true, 0, 0, 200, 150); // the top left quarter of the game
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    w->setClipRect(false, 0, 0, 0, 0);

    orvtest::TempDir dir;
    const std::string szPath = dir.file("shot.png");
    ASSERT_TRUE(w->saveBackBuffer(szPath.c_str(), K_IMAGE_PNG, 400, 300));
    std::vector<uint8_t> png = orvtest::readFile(szPath);
    KImage image;
    ASSERT_TRUE(image.decodeImage(K_IMAGE_PNG, png.data(), static_cast<uint32_t>(png.size())));
    ASSERT_EQ(image.getImageWidth(), 400u);
    ASSERT_EQ(image.getImageHeight(), 300u);
    auto pixel = [&image](int32_t x, int32_t y) {
        const unsigned char *c = reinterpret_cast<const unsigned char *>(image.getPixels() + y * 400 + x);
        return (uint32_t(c[0]) << 24) | (uint32_t(c[1]) << 16) | (uint32_t(c[2]) << 8) | c[3];
    };
    EXPECT_EQ(pixel(40, 30), kGreen) << "rows come top first";
    EXPECT_EQ(pixel(300, 200), kBlue);

    orvtest::takeLogLines();
    const std::string szNoFolder = dir.file("missing/shot.png");
    EXPECT_FALSE(w->saveBackBuffer(szNoFolder.c_str(), K_IMAGE_PNG, 0, 0));
    bool bLogged = false;
    for (auto &szLine : orvtest::takeLogLines())
        bLogged = bLogged || szLine.find("cannot write '" + szNoFolder + "'") != std::string::npos;
    EXPECT_TRUE(bLogged);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, Render, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int32_t> &param) { return "GLES" + std::to_string(param.param); });

} // namespace
