// Text and a button drawn for real on the offscreen window, read back by pixels; scripted
// touches press the button through the window's event path and the game's event callback.

#include "GGame.h"
#include "GText.h"
#include "GfxWindow.h"
#include "HeadlessWindow.h"
#include "KBatch.h"
#include "KEventClock.h"
#include "KGraphic.h"
#include "KQRN.h"
#include "KWidget.h"
#include "KWidgetButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using gfxtest::rgba;

/** A glyph page: a 4 x 6 white block at (8, 2) and a white pixel column at x 20 of rows 0-3. */
std::vector<uint32_t> glyphPage() {
    std::vector<uint32_t> pixels(32 * 16, rgba(0, 0, 0, 0));
    for (int32_t y = 2; y < 8; y++)
        for (int32_t x = 8; x < 12; x++)
            pixels[y * 32 + x] = rgba(255, 255, 255);
    return pixels;
}

const GFont g_blockFont[] = {
    {'I', 8, 2, 11, 7, 6, 6, 0, 0, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

bool isWhite(uint32_t nPixel) { return gfxtest::channelDistance(nPixel, rgba(255, 255, 255)) <= 2; }

} // namespace

TEST(OnscreenText, GlyphsLandWhereTheBatchPlacesThem) {
    std::vector<uint32_t> page = glyphPage();
    auto frames = gfxtest::drawOnBoth([&](gfxtest::GfxWindow &gw) {
        GText font;
        font.setFontTable(g_blockFont);
        font.setKGraphic(gfxtest::makePicture(gw, page, 32, 16), 0);
        GGame::_lpBatch = gw.batch();
        GGame::_lpBatch->allocateBuffer(250);
        // Kerning 1 starts each source and destination one pixel left: the first glyph's white
        // columns land on x 100-103, the pen moves 6 + 1, the second's land on 107-110.
        font.drawStringFromLeft("II", 100, 50, 1, 1, false);
        GGame::_lpBatch = nullptr;
        font.setKGraphic(nullptr, 0);
    });
    for (const gfxtest::Frame &frame : frames) {
        if (frame.pixels.empty())
            continue;
        // The source starts one column left of the glyph: that column is transparent.
        EXPECT_FALSE(isWhite(frame.at(99, 54)));
        EXPECT_TRUE(isWhite(frame.at(100, 54)));
        EXPECT_TRUE(isWhite(frame.at(103, 51)));
        EXPECT_TRUE(isWhite(frame.at(103, 56)));
        EXPECT_FALSE(isWhite(frame.at(103, 57)));
        EXPECT_FALSE(isWhite(frame.at(106, 54)));
        EXPECT_TRUE(isWhite(frame.at(107, 54)));
        EXPECT_TRUE(isWhite(frame.at(110, 54)));
        EXPECT_FALSE(isWhite(frame.at(111, 54)));
    }
}

namespace {

int g_nClicks = 0;

/** Five 100 x 50 state frames of one colour each: grey, red, green, blue, yellow. */
std::vector<uint32_t> stateStrip() {
    const uint32_t colours[5] = {rgba(128, 128, 128), rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255),
                                 rgba(255, 255, 0)};
    std::vector<uint32_t> pixels(100 * 250);
    for (int32_t y = 0; y < 250; y++)
        for (int32_t x = 0; x < 100; x++)
            pixels[y * 100 + x] = colours[y / 50];
    return pixels;
}

class OnscreenButton : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        KEventClock::setClock([this] { return _nNow; });
        KEventClock::setSleep([this](int64_t nMicros) { _nNow += static_cast<uint32_t>(nMicros / 1000); });
        _lpHeadless = std::make_unique<orvtest::HeadlessWindow>(GetParam());
        ASSERT_TRUE(_lpHeadless->isReady());
        _lpWindow = _lpHeadless->window();
        _lpWindow->setMaxFrameRate(-1);
        _lpRoot = std::make_unique<KWidget>(_lpWindow);
        _lpWindow->setQRNCallBack(KWidget::dispatchEvent);
        g_nClicks = 0;
        KWidgetButton::_lpOnClick = [] { g_nClicks++; };
    }
    void TearDown() override {
        KWidgetButton::_lpOnClick = nullptr;
        _lpRoot.reset();
        _lpPicture.reset();
        _lpHeadless.reset();
        KEventClock::setClock(nullptr);
        KEventClock::setSleep(nullptr);
    }
    /** Draws the tree and reads the game pixel back (the drawable is 1024 x 768). */
    uint32_t drawAndRead(int32_t x, int32_t y) {
        _lpWindow->setClearColor(0, 0, 0, 1);
        _lpWindow->setWorldView(0, 0, 0, 1, true);
        KWidget::_fElapsedMillis = 17;
        KWidget::blitAllWidgets(0);
        uint32_t nPixel = _lpHeadless->pixelAt(x * 1024 / 800, y * 768 / 600);
        _nNow += 17;
        _lpWindow->flipBackBuffer();
        return nPixel;
    }

    uint32_t _nNow = 1000;
    std::unique_ptr<orvtest::HeadlessWindow> _lpHeadless;
    KWindow *_lpWindow = nullptr;
    std::unique_ptr<KWidget> _lpRoot;
    std::unique_ptr<KGraphic> _lpPicture;
};

/** A pixel word read back as 0xRRGGBBAA. */
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF;

} // namespace

TEST_P(OnscreenButton, ScriptedTouchPressesARealButton) {
    std::vector<uint32_t> strip = stateStrip();
    _lpPicture.reset(KQRN::createKGraphic());
    ASSERT_TRUE(_lpPicture->makePictureFromArray(strip.data(), 100, 250, true, true, false, nullptr));
    auto *lpButton = new KWidgetButton(_lpRoot.get(), 300, 200, 100, 50, 1);
    lpButton->setGraphic(_lpPicture.get(), 0, 0, 0, 0);
    EXPECT_EQ(drawAndRead(350, 225), kRed);
    EXPECT_NE(drawAndRead(350, 260), kRed) << "nothing below the button";

    // Window units: the 800 x 600 game screen fills the 1024 x 768 window.
    _lpHeadless->events().pushMouseButton(true, 350 * 1024 / 800, 225 * 768 / 600);
    _lpWindow->processEvents();
    EXPECT_EQ(g_nClicks, 1);
    EXPECT_EQ(drawAndRead(350, 225), kBlue);

    _lpHeadless->events().pushMouseButton(false, 350 * 1024 / 800, 225 * 768 / 600);
    _lpWindow->processEvents();
    // The window sends the button-up 30 ms after the lift, on a later flip.
    for (int32_t i = 0; i < 4 && !lpButton->_bClicked; i++)
        drawAndRead(0, 0);
    EXPECT_TRUE(lpButton->isClicked());
    EXPECT_EQ(g_nClicks, 1);
    uint32_t nAfter = drawAndRead(350, 225);
    EXPECT_TRUE(nAfter == kGreen || nAfter == kRed) << std::hex << nAfter;
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, OnscreenButton, ::testing::Values(1, 2));
