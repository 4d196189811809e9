// The window of a desktop game: when it is resized or switched to the desktop's full screen, the
// game's 4:3 area, its black bars and the touch mapping follow at once; F11 and Alt+Enter switch
// full screen; the window keeps a minimum size. Headless on SDL's offscreen driver, whose
// drawable keeps the size it was made with, so the window starts large and changes within it.
// With ORV_SHOT_DIR set, the wide window is also saved there as a PNG picture.

#include "HeadlessWindow.h"
#include "KDesktopWindowSize.h"
#include "KImageWriter.h"
#include "TestDraw.h"
#include "TestSupport.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kBlackPixel = 0x000000ffu, kRedPixel = 0xff0000ffu, kBluePixel = 0x0000ffffu;

std::vector<std::pair<int32_t, int32_t>> g_presses;

bool recordPress(KEvent *lpEvent) {
    if (lpEvent->nType == K_EVENT_TOUCH && lpEvent->nTouchPhase == K_TOUCH_BEGAN)
        g_presses.emplace_back(lpEvent->nTouchPosX, lpEvent->nTouchPosY);
    return true;
}

/** The windowing system's own size of the window, as a test sets it. */
int32_t g_nRealWidth = 0, g_nRealHeight = 0;

bool realWindowSize(SDL_Window *, int32_t &nWidth, int32_t &nHeight) {
    nWidth = g_nRealWidth;
    nHeight = g_nRealHeight;
    return true;
}

SDL_Event keyDown(SDL_Keycode nKey, uint16_t nMod = KMOD_NONE, uint8_t nRepeat = 0) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = nKey;
    event.key.keysym.mod = nMod;
    event.key.repeat = nRepeat;
    return event;
}

class WindowResize : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        g_presses.clear();
        _lpHeadless = std::make_unique<orvtest::HeadlessWindow>(
            GetParam(), orvtest::HeadlessOptions{.nDrawableWidth = 1600, .nDrawableHeight = 1200});
        ASSERT_TRUE(_lpHeadless->isReady());
        w = _lpHeadless->window();
        w->setQRNCallBack(recordPress);
    }
    void TearDown() override { kSetDesktopWindowSizeSource(nullptr); }

    KScriptedEventSource &events() { return _lpHeadless->events(); }
    SDL_Window *sdlWindow() { return _lpHeadless->view()->getSDLWindow(); }

    /** A new window size as the desktop gives one: the size, then its notice. */
    void resizeTo(int32_t nWidth, int32_t nHeight) {
        SDL_SetWindowSize(sdlWindow(), nWidth, nHeight);
        events().pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    }
    /** Queues a press and lift at a window point. */
    void queuePress(int32_t x, int32_t y) {
        events().pushMouseButton(true, x, y);
        events().pushMouseButton(false, x, y);
    }
    /** The game point of one press, delivered by one pump. */
    std::pair<int32_t, int32_t> pressAt(int32_t x, int32_t y) {
        queuePress(x, y);
        w->processEvents();
        return g_presses.empty() ? std::make_pair(-9999, -9999) : g_presses.back();
    }
    /** A frame: the game's area red, with a blue square in its top left corner. */
    void drawFrame() {
        w->flipBackBuffer();
        w->setClearColor(1, 0, 0, 1);
        w->setWorldView(0, 0, 0, 1, true);
        orvtest::drawRect(w, GetParam(), 0, 500, 100, 600, 0, 0, 1, 1);
    }

    std::unique_ptr<orvtest::HeadlessWindow> _lpHeadless;
    KWindow *w = nullptr;
};

/** Saves the whole drawable (bars included) as a PNG picture when ORV_SHOT_DIR names a folder. */
void saveShot(SDL_Window *lpWindow, const std::string &szName) {
    const char *lpszDir = getenv("ORV_SHOT_DIR");
    if (!lpszDir || !*lpszDir)
        return;
    int nWidth = 0, nHeight = 0;
    SDL_GL_GetDrawableSize(lpWindow, &nWidth, &nHeight);
    const size_t nRow = static_cast<size_t>(nWidth) * 4;
    std::vector<unsigned char> bottomUp(nRow * static_cast<size_t>(nHeight)), topDown(bottomUp.size());
    glReadPixels(0, 0, nWidth, nHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = 0; y < nHeight; y++)
        std::copy_n(bottomUp.begin() + static_cast<long>(nRow * static_cast<size_t>(nHeight - 1 - y)), nRow,
                    topDown.begin() + static_cast<long>(nRow * static_cast<size_t>(y)));
    std::vector<unsigned char> png;
    ASSERT_TRUE(KImageWriter::encodePng(topDown.data(), static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight),
                                        false, png));
    EXPECT_TRUE(orvtest::writeFile(std::string(lpszDir) + "/" + szName, png.data(), png.size()));
}

TEST_P(WindowResize, AWideWindowShowsTheGameBetweenBlackBars) {
    orvtest::takeLogLines();
    resizeTo(1600, 600);
    // The notice and a press in one pump: the press already maps through the new area.
    EXPECT_EQ(pressAt(800, 300), std::make_pair(400, 300));
    EXPECT_EQ(pressAt(400, 0), std::make_pair(0, 0));
    EXPECT_EQ(pressAt(1199, 599), std::make_pair(799, 599));
    EXPECT_EQ(w->getWindowWidth(), 800);
    EXPECT_EQ(w->getWindowHeight(), 600);
    // The log gives the area width by height, as every other size in it.
    int32_t nFollowLines = 0;
    for (const std::string &szLine : orvtest::takeLogLines()) {
        if (szLine.find("the game area follows the window") == std::string::npos)
            continue;
        nFollowLines++;
        EXPECT_NE(szLine.find(": 800x600 at 400,0"), std::string::npos) << szLine;
    }
    EXPECT_EQ(nFollowLines, 1);

    drawFrame();
    auto &hw = *_lpHeadless;
    EXPECT_EQ(hw.pixelAt(200, 300), kBlackPixel) << "left bar";
    EXPECT_EQ(hw.pixelAt(398, 300), kBlackPixel) << "left bar's edge";
    EXPECT_EQ(hw.pixelAt(1401, 300), kBlackPixel) << "right bar";
    EXPECT_EQ(hw.pixelAt(402, 2), kBluePixel) << "the game's top left corner";
    EXPECT_EQ(hw.pixelAt(800, 300), kRedPixel);
    EXPECT_EQ(hw.pixelAt(1198, 598), kRedPixel);
    saveShot(sdlWindow(), "wide-window-gles" + std::to_string(GetParam()) + ".png");
}

TEST_P(WindowResize, ATallWindowHasBarsAboveAndBelow) {
    drawFrame();
    resizeTo(800, 1000);
    queuePress(400, 500);
    drawFrame(); // the frame's own pump brings the notice and the press
    ASSERT_EQ(g_presses.size(), 1u);
    EXPECT_EQ(g_presses[0], std::make_pair(400, 300));
    auto &hw = *_lpHeadless;
    EXPECT_EQ(hw.pixelAt(400, 100), kBlackPixel) << "top bar";
    EXPECT_EQ(hw.pixelAt(400, 900), kBlackPixel) << "bottom bar";
    EXPECT_EQ(hw.pixelAt(20, 220), kBluePixel);
    EXPECT_EQ(hw.pixelAt(400, 500), kRedPixel);
    EXPECT_EQ(pressAt(0, 200), std::make_pair(0, 0));
}

TEST_P(WindowResize, F11AndAltEnterSwitchFullScreenAndBack) {
    resizeTo(1600, 600);
    w->processEvents();
    events().push(keyDown(SDLK_F11));
    queuePress(512, 384);
    w->processEvents();
    EXPECT_TRUE(_lpHeadless->view()->isFullScreen());
    // The offscreen driver's desktop is 1024 x 768: the game fills it, without bars.
    ASSERT_EQ(g_presses.size(), 1u);
    EXPECT_EQ(g_presses[0], std::make_pair(400, 300));
    drawFrame();
    EXPECT_EQ(_lpHeadless->pixelAt(2, 2), kBluePixel);
    EXPECT_EQ(_lpHeadless->pixelAt(1020, 764), kRedPixel);

    // A held key repeats nothing; Enter without Alt is no switch.
    events().push(keyDown(SDLK_F11, KMOD_NONE, 1));
    events().push(keyDown(SDLK_RETURN));
    w->processEvents();
    EXPECT_TRUE(_lpHeadless->view()->isFullScreen());

    events().push(keyDown(SDLK_RETURN, KMOD_LALT));
    w->processEvents();
    EXPECT_FALSE(_lpHeadless->view()->isFullScreen());
    int nWidth = 0, nHeight = 0;
    SDL_GetWindowSize(sdlWindow(), &nWidth, &nHeight);
    EXPECT_EQ(pressAt(nWidth / 2, nHeight / 2), std::make_pair(400, 300)) << "in a window again";
}

TEST_P(WindowResize, TheWindowKeepsAMinimumSize) {
    resizeTo(200, 100);
    w->processEvents();
    int nWidth = 0, nHeight = 0;
    SDL_GetWindowSize(sdlWindow(), &nWidth, &nHeight);
    EXPECT_EQ(nWidth, EAGLView::kMinWidth);
    EXPECT_EQ(nHeight, EAGLView::kMinHeight);
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow()) & SDL_WINDOW_RESIZABLE);
    EXPECT_EQ(pressAt(400, 300), std::make_pair(800, 600)) << "the game's far corner";
}

TEST_P(WindowResize, AFullScreenThatNoWindowManagerCarriedOutKeepsTheGameInTheRealWindow) {
    // SDL takes the desktop's size at once; the windowing system still has the window at
    // 1024 x 768 (a bare X server has no window manager to make it full screen).
    g_nRealWidth = 1024;
    g_nRealHeight = 768;
    kSetDesktopWindowSizeSource(realWindowSize);
    resizeTo(1280, 960);
    EXPECT_EQ(pressAt(512, 384), std::make_pair(400, 300)) << "the pointer is read in the real window";
    EXPECT_EQ(pressAt(0, 0), std::make_pair(0, 0));
    EXPECT_EQ(pressAt(1023, 767), std::make_pair(799, 599));
    // A finger is given in parts of the real window too.
    events().pushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    events().pushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    w->processEvents();
    ASSERT_FALSE(g_presses.empty());
    EXPECT_EQ(g_presses.back(), std::make_pair(400, 300)) << "a finger in the middle of the real window";

    drawFrame();
    // The drawable's rows are counted from SDL's height; the real window is its lower 768 rows.
    const int32_t nTop = 960 - 768;
    EXPECT_EQ(_lpHeadless->pixelAt(2, nTop + 2), kBluePixel) << "the game's top left corner in the real window";
    EXPECT_EQ(_lpHeadless->pixelAt(1020, nTop + 764), kRedPixel);
    EXPECT_EQ(_lpHeadless->pixelAt(512, nTop + 384), kRedPixel);
}

TEST_P(WindowResize, FullScreenFollowsTheWindowManagerThatResizesLater) {
    // The window manager has not resized the window yet when SDL announces full screen ...
    g_nRealWidth = 800;
    g_nRealHeight = 600;
    kSetDesktopWindowSizeSource(realWindowSize);
    events().push(keyDown(SDLK_F11));
    w->processEvents();
    ASSERT_TRUE(_lpHeadless->view()->isFullScreen());
    EXPECT_EQ(pressAt(400, 300), std::make_pair(400, 300));
    // ... and does it after, with no new size from SDL: the next frame follows.
    g_nRealWidth = 1024;
    g_nRealHeight = 768;
    drawFrame();
    EXPECT_EQ(pressAt(512, 384), std::make_pair(400, 300));
    EXPECT_EQ(pressAt(1023, 767), std::make_pair(799, 599));
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, WindowResize, ::testing::Values(1, 2));

} // namespace
