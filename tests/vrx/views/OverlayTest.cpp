// The screen over a real headless game window (800 x 600 game screen in a 1024 x 768 drawable,
// so one point is one drawable pixel) on both OpenGL ES versions: views drawn over the game's
// frame at the flip and read back, the game's own world view kept, cuts of a clipping view, a
// picture shown again on a new window, and touches, the mouse and keys through the window's event
// path reaching the views before the game.

#include "ViewsFixture.h"

#include "HeadlessWindow.h"
#include "KGraphic.h"
#include "KQRN.h"
#include "vrxButton.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxScreen.h"
#include "vrxScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRed = 0xff0000ffu, kGreen = 0x00ff00ffu, kBlue = 0x0000ffffu;

/** A picture word (bytes red, green, blue, alpha) from a read-back word 0xRRGGBBAA. */
constexpr uint32_t word(uint32_t nReadBack) {
    return ((nReadBack >> 24) & 0xff) | (((nReadBack >> 16) & 0xff) << 8) | (((nReadBack >> 8) & 0xff) << 16) |
           ((nReadBack & 0xff) << 24);
}

bool near(uint32_t a, uint32_t b, int32_t nTolerance = 3) {
    for (int32_t s = 8; s < 32; s += 8)
        if (std::abs(static_cast<int32_t>((a >> s) & 0xff) - static_cast<int32_t>((b >> s) & 0xff)) > nTolerance)
            return false;
    return true;
}

std::vector<KEvent> g_events;

bool recordEvent(KEvent *lpEvent) {
    g_events.push_back(*lpEvent);
    return true;
}

class Overlay : public vrxtest::ViewsFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        g_events.clear();
        open();
        vrxScreen::install();
    }
    void TearDown() override {
        _lpPicture.reset();
        _lpHeadless.reset();
        ViewsFixture::TearDown();
    }
    void open() {
        _lpHeadless = std::make_unique<orvtest::HeadlessWindow>(GetParam());
        ASSERT_TRUE(_lpHeadless->isReady());
        w = _lpHeadless->window();
        w->setMaxFrameRate(-1);
        w->setQRNCallBack(recordEvent);
    }
    /** The game's frame: blue all over. */
    void gameFrame() {
        w->setClearColor(0, 0, 1, 1);
        w->setWorldView(0, 0, 0, 1, true);
    }
    uint32_t at(int32_t x, int32_t y) { return _lpHeadless->pixelAt(x, y); }
    void click(int32_t x, int32_t y) {
        _lpHeadless->events().pushMouseButton(true, x, y);
        _lpHeadless->events().pushMouseButton(false, x, y);
        w->processEvents();
    }
    int32_t gameTouches() {
        int32_t n = 0;
        for (const KEvent &e : g_events)
            n += e.nType == K_EVENT_TOUCH || e.nType == K_EVENT_MOUSEDOWN;
        return n;
    }

    std::unique_ptr<orvtest::HeadlessWindow> _lpHeadless;
    KWindow *w = nullptr;
    std::unique_ptr<KGraphic> _lpPicture;
};

TEST_P(Overlay, ViewsAreDrawnOverTheGamesFrameAtTheFlip) {
    auto lpRed = std::make_shared<vrxImageView>(vrxRect::make(100, 100, 200, 100),
                                                vrxtest::solidImage(4, 4, word(kRed)));
    auto lpVeil = std::make_shared<vrxView>(vrxRect::make(600, 400, 100, 100));
    lpVeil->setBackgroundColor({1, 1, 1, 0.5f});
    auto lpTurned = std::make_shared<vrxImageView>(vrxRect::make(750, 150, 100, 100),
                                                   vrxtest::solidImage(2, 2, word(kGreen)));
    lpTurned->setTransform(vrxTransform::rotation(std::numbers::pi_v<float> / 4));
    auto lpFaded = std::make_shared<vrxImageView>(vrxRect::make(100, 600, 100, 100),
                                                  vrxtest::solidImage(2, 2, word(kRed)));
    lpFaded->setAlpha(0.25f);
    auto lpLabel = std::make_shared<vrxLabel>(vrxRect::make(300, 300, 400, 80));
    lpLabel->setText("HHHH");
    lpLabel->setFont({48, true});
    lpLabel->setTextColor(vrxColor::white());
    for (auto lp : std::initializer_list<std::shared_ptr<vrxView>>{lpRed, lpVeil, lpTurned, lpFaded, lpLabel})
        vrxScreen::root().addSubview(lp);

    gameFrame();
    w->flipBackBuffer();
    EXPECT_EQ(at(200, 150), kRed);
    EXPECT_EQ(at(50, 50), kBlue) << "the game's frame around the views";
    EXPECT_EQ(at(301, 150), kBlue);
    EXPECT_TRUE(near(at(650, 450), 0x7f7fffffu)) << std::hex << at(650, 450);
    EXPECT_EQ(at(800, 200), kGreen);
    EXPECT_EQ(at(800, 135), kGreen) << "a corner of the diamond, above the upright square";
    EXPECT_EQ(at(757, 157), kBlue) << "the upright square's corner, left by the turn";
    EXPECT_TRUE(near(at(150, 650), 0x3f00bfffu)) << std::hex << at(150, 650);
    int32_t nWhite = 0, nStray = 0;
    for (int32_t y = 290; y < 390; y++)
        for (int32_t x = 290; x < 710; x++) {
            const bool bWhite = near(at(x, y), 0xffffffffu, 8);
            const bool bInBox = x >= 300 && x < 700 && y >= 300 && y < 380;
            nWhite += bWhite && bInBox;
            nStray += bWhite && !bInBox;
        }
    EXPECT_GT(nWhite, 1000) << "the label's text";
    EXPECT_EQ(nStray, 0);

    // Nothing shown: the frame is the game's alone.
    for (auto &lp : std::vector<std::shared_ptr<vrxView>>(vrxScreen::root().subviews()))
        lp->setHidden(true);
    gameFrame();
    w->flipBackBuffer();
    EXPECT_EQ(at(200, 150), kBlue);
}

TEST_P(Overlay, TheGameKeepsItsOwnWorldViewAcrossTheFlip) {
    vrxScreen::root().addSubview(
        std::make_shared<vrxImageView>(vrxRect::make(0, 0, 50, 50), vrxtest::solidImage(1, 1, word(kRed))));
    w->setClearColor(0, 0, 1, 1);
    w->setWorldView(0, 0, 0, 2, true); // zoom 2 about the game screen's centre
    w->flipBackBuffer();
    EXPECT_EQ(at(25, 25), kRed) << "the views ignore the game's world view";
    // The game draws on with its zoom: game (250, 200) lands at game (100, 100), pixel (128, 128).
    const std::vector<uint32_t> green(100, word(kGreen));
    _lpPicture.reset(KQRN::createKGraphic());
    ASSERT_TRUE(_lpPicture->makePictureFromArray(green.data(), 10, 10, true, true));
    _lpPicture->blitAlphaRect(0, 0, 10, 10, 250, 200);
    EXPECT_EQ(at(140, 140), kGreen);
    EXPECT_EQ(at(325, 262), kBlue);
}

TEST_P(Overlay, AScreenSizedPictureLiesExactlyOverTheScreen) {
    // 1000 x 700: neither side a power of two; green on the left half, red on the right, with a
    // one-pixel white frame.
    std::vector<uint32_t> pixels(1000 * 700);
    for (int32_t y = 0; y < 700; y++)
        for (int32_t x = 0; x < 1000; x++) {
            const bool bEdge = x == 0 || y == 0 || x == 999 || y == 699;
            pixels[static_cast<size_t>(y) * 1000 + x] = bEdge ? 0xffffffffu : x < 500 ? word(kGreen) : word(kRed);
        }
    vrxScreen::root().addSubview(std::make_shared<vrxImageView>(vrxRect::make(12, 34, 1000, 700),
                                                                vrxImage::fromPixels(std::move(pixels), 1000, 700)));
    gameFrame();
    w->flipBackBuffer();
    EXPECT_EQ(at(11, 300), kBlue);
    EXPECT_EQ(at(12, 300), 0xffffffffu);
    EXPECT_EQ(at(13, 300), kGreen);
    EXPECT_EQ(at(511, 300), kGreen);
    EXPECT_EQ(at(512, 300), kRed);
    EXPECT_EQ(at(1010, 732), kRed);
    EXPECT_EQ(at(1011, 733), 0xffffffffu);
    EXPECT_EQ(at(1012, 733), kBlue);
    EXPECT_EQ(at(600, 734), kBlue);
}

TEST_P(Overlay, AClippingViewCutsWhatLiesOutsideIt) {
    auto lpStrip = std::make_shared<vrxScrollView>(vrxRect::make(200, 200, 300, 100));
    lpStrip->setContentSize({900, 100});
    lpStrip->setContentOffset({150, 0}, false);
    lpStrip->addSubview(std::make_shared<vrxImageView>(vrxRect::make(0, 0, 600, 100), vrxtest::solidImage(1, 1, word(kRed))));
    vrxScreen::root().addSubview(lpStrip);
    gameFrame();
    w->flipBackBuffer();
    EXPECT_EQ(at(210, 250), kRed);
    EXPECT_EQ(at(490, 250), kRed);
    EXPECT_EQ(at(190, 250), kBlue) << "left of the strip, where the scrolled picture would be";
    EXPECT_EQ(at(510, 250), kBlue) << "right of the strip";
    EXPECT_EQ(at(300, 310), kBlue);
}

TEST_P(Overlay, APictureIsShownAgainOnANewWindow) {
    auto lpImage = vrxtest::solidImage(8, 8, word(kRed));
    vrxScreen::root().addSubview(std::make_shared<vrxImageView>(vrxRect::make(100, 100, 100, 100), lpImage));
    gameFrame();
    w->flipBackBuffer();
    ASSERT_EQ(at(150, 150), kRed);
    // The window goes with its pictures; the same image on the next window is made again.
    _lpHeadless.reset();
    open();
    gameFrame();
    w->flipBackBuffer();
    EXPECT_EQ(at(150, 150), kRed);
}

TEST_P(Overlay, TouchesAndTheMouseReachTheViewsBeforeTheGame) {
    auto lpButton = std::make_shared<vrxButton>(vrxRect::make(100, 100, 200, 100));
    int32_t nTaps = 0;
    lpButton->addTarget(VRX_CONTROL_TOUCH_UP_INSIDE, [&](vrxControl &) { nTaps++; });
    vrxScreen::root().addSubview(lpButton);

    click(200, 150);
    EXPECT_EQ(nTaps, 1);
    EXPECT_EQ(gameTouches(), 0) << "the game saw nothing of the tap";

    click(600, 600);
    EXPECT_EQ(nTaps, 1);
    ASSERT_GE(gameTouches(), 2);
    EXPECT_EQ(g_events.front().nType, K_EVENT_TOUCH);
    EXPECT_EQ(g_events.front().nTouchPosX, 468) << "game coordinates";

    // A drag that begins on the game stays the game's over the button.
    g_events.clear();
    _lpHeadless->events().pushMouseButton(true, 600, 600);
    _lpHeadless->events().pushMouseMotion(200, 150);
    _lpHeadless->events().pushMouseButton(false, 200, 150);
    w->processEvents();
    EXPECT_EQ(nTaps, 1);
    int32_t nGameTouches = 0;
    for (const KEvent &e : g_events)
        nGameTouches += e.nType == K_EVENT_TOUCH;
    EXPECT_EQ(nGameTouches, 3);

    // A modal view keeps every finger from the game, on it or beside it.
    vrxScreen::presentModal(std::make_shared<vrxView>(vrxRect::make(400, 300, 200, 200)), false);
    g_events.clear();
    click(500, 400);
    click(900, 700);
    EXPECT_EQ(gameTouches(), 0);
}

TEST_P(Overlay, EscIsTheTopmostModalViewsAndEveryKeyStaysFromTheGameUnderIt) {
    auto pressEscape = [this] {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        _lpHeadless->events().push(key);
        w->processEvents();
    };
    auto gameKeys = [] {
        return std::count_if(g_events.begin(), g_events.end(), [](const KEvent &e) { return e.nType == K_EVENT_KEYDOWN; });
    };
    // Nothing up: the game's.
    g_events.clear();
    pressEscape();
    EXPECT_EQ(gameKeys(), 1);

    // Two modal views, each with its Esc: the topmost one's runs, the game sees no key.
    std::vector<std::string> ran;
    auto lpLower = std::make_shared<vrxView>(vrxRect::make(0, 0, 1024, 768));
    auto lpUpper = std::make_shared<vrxView>(vrxRect::make(400, 300, 200, 200));
    vrxScreen::presentModal(lpLower, false);
    vrxScreen::setEscapeAction(lpLower, [&] { ran.push_back("lower"); });
    vrxScreen::presentModal(lpUpper, false);
    vrxScreen::setEscapeAction(lpUpper, [&] {
        ran.push_back("upper");
        vrxScreen::dismissModal(false); // its Esc may take it away
    });
    g_events.clear();
    pressEscape();
    pressEscape();
    EXPECT_EQ(ran, (std::vector<std::string>{"upper", "lower"}));
    EXPECT_EQ(gameKeys(), 0);
    // A modal view without an Esc of its own keeps the key too; gone, the key is the game's.
    vrxScreen::setEscapeAction(lpLower, nullptr);
    pressEscape();
    EXPECT_EQ(gameKeys(), 0);
    vrxScreen::dismissModal(false);
    pressEscape();
    EXPECT_EQ(gameKeys(), 1);
    EXPECT_EQ(ran.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, Overlay, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int32_t> &param) {
                             return param.param == 1 ? "ES1" : "ES2";
                         });

} // namespace
