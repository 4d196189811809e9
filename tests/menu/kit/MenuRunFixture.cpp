// The whole-run harness of the main menu tests (see MenuRunFixture.h).

#include "MenuRunFixture.h"

#include "Correlation.h"
#include "GGame.h"
#include "KEventClock.h"
#include "KImage.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "KWidget.h"
#include "SoundTestKit.h"
#include "TesselMain.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <thread>

namespace menutest {

namespace {

// Runs the whole program on a scripted clock: each read of the game's clock moves time on, and the
// steps then due run inside that read, pushing input or grabbing frames. Taps, drags, keys and
// awaited conditions all go through at(), which queues a step by its time since the menu came up.
// SetUp installs the clocks and the event source for the single run that the variables below
// describe, and TearDown takes them away again. Grabbed frames are compared with each other or
// with pictures in 800 by 600 game coordinates.
const bool g_bNullDevice = (soundtest::useOpenAlDriver("null"), true);

MenuRunFixture *g_lpRun = nullptr;
uint32_t g_nNow = 0;
// Stays -1 until the menu is up; the type is signed and wider than the clock so that no clock
// value can be mistaken for it.
int64_t g_nMenuStart = -1;
// Sorted by menu time; steps with the same time keep the order they were queued in, so a press
// queued before its release stays before it.
std::multimap<uint32_t, std::function<void()>> g_steps;

/** The menu has started once the level object exists and widgets are on the screen. */
bool isMenuUp() { return GGame::_lpLevel && GGame::_lpWidRoot && GGame::_lpWidRoot->_children._nCount > 0; }

uint32_t scriptedClock() {
    if (!g_lpRun)
        return g_nNow;
    // Time moves only here, by a fixed step per read: from 1000 with a step of 10, the first read
    // returns 1010.
    g_nNow += g_lpRun->_nClockStep;
    if (g_nMenuStart < 0 && isMenuUp())
        g_nMenuStart = g_nNow;
    if (g_nMenuStart >= 0) {
        const auto nMenuTime = static_cast<uint32_t>(g_nNow - g_nMenuStart);
        while (!g_steps.empty() && g_steps.begin()->first <= nMenuTime) {
            // The step is taken out of the map before it runs because it may queue further steps
            // itself; one queued for a time already reached runs in this same loop.
            auto step = std::move(g_steps.begin()->second);
            g_steps.erase(g_steps.begin());
            step();
        }
    }
    return g_nNow;
}

// Gives up the processor without waiting, since sleeping would not move the scripted time.
void yieldOnly(int32_t) { std::this_thread::yield(); }

/** The window is 1024 by 768 window units over the 800 by 600 game screen. */
int32_t windowUnits(float f) { return static_cast<int32_t>(f * 1.28f); }

// Mean difference of the three colour channels, 0 to 255, with alpha left out: channels apart by
// 30, 0 and 0 give 10. The casts come first because unsigned subtraction would wrap.
double pixelDistance(uint32_t a, uint32_t b) {
    double fSum = 0;
    for (int32_t nShift : {0, 8, 16})
        fSum += std::abs(static_cast<double>(channel(a, nShift)) - static_cast<double>(channel(b, nShift)));
    return fSum / 3;
}

} // namespace

uint32_t channel(uint32_t nPixel, int32_t nShift) { return (nPixel >> nShift) & 0xFF; }

// Takes the drawable's pixel under the centre of a game pixel: at 1024 wide, x = 100 gives 100.5 *
// 1.28 = 128.64, so column 128. Coordinates off the screen read the nearest edge; the frame must
// not be empty.
uint32_t Frame::at(int32_t x, int32_t y) const {
    const auto dx = static_cast<int32_t>((x + 0.5) * nWidth / 800);
    const auto dy = static_cast<int32_t>((y + 0.5) * nHeight / 600);
    return pixels[static_cast<size_t>(std::clamp(dy, 0, nHeight - 1)) * nWidth + std::clamp(dx, 0, nWidth - 1)];
}

Frame grabFrame() {
    Frame frame;
    SDL_Window *lpWindow = SDL_GL_GetCurrentWindow();
    if (!lpWindow)
        return frame;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(lpWindow, &w, &h);
    std::vector<uint32_t> rows(static_cast<size_t>(w) * h);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    frame.nWidth = w;
    frame.nHeight = h;
    frame.pixels.resize(rows.size());
    // OpenGL hands over the bottom row first, so the rows are turned over to make row 0 the top,
    // as in game coordinates.
    for (int y = 0; y < h; y++)
        memcpy(&frame.pixels[static_cast<size_t>(y) * w], &rows[static_cast<size_t>(h - 1 - y) * w], w * 4u);
    return frame;
}

double distance(const Frame &a, const Frame &b, int32_t x, int32_t y, int32_t w, int32_t h) {
    double fSum = 0;
    for (int32_t j = y; j < y + h; j++)
        for (int32_t i = x; i < x + w; i++)
            fSum += pixelDistance(a.at(i, j), b.at(i, j));
    return fSum / (w * h);
}

// (px, py) is where the picture's top left corner lies on the screen: with a picture 200 wide at
// (100, 50), screen pixel (110, 52) is compared with picture pixel 2 * 200 + 10 = 410. The
// rectangle must lie inside the picture, as the index is not checked.
double distance(const Frame &frame, const KImage &picture, int32_t px, int32_t py, int32_t x, int32_t y, int32_t w,
                int32_t h) {
    double fSum = 0;
    const uint32_t *lpPixels = picture.getPixels();
    for (int32_t j = y; j < y + h; j++)
        for (int32_t i = x; i < x + w; i++)
            fSum += pixelDistance(frame.at(i, j), lpPixels[static_cast<size_t>(j - py) * picture.getImageWidth() + (i - px)]);
    return fSum / (w * h);
}

// Places the picture as the distance above does, but pairs up brightness, the plain mean of red,
// green and blue, so hue alone does not count.
double correlation(const Frame &frame, const KImage &picture, int32_t px, int32_t py, int32_t x, int32_t y, int32_t w,
                   int32_t h) {
    auto brightness = [](uint32_t nPixel) {
        return (channel(nPixel, 0) + channel(nPixel, 8) + channel(nPixel, 16)) / 3.0;
    };
    const uint32_t *lpPixels = picture.getPixels();
    orvtest::Correlation correlation;
    for (int32_t j = y; j < y + h; j++)
        for (int32_t i = x; i < x + w; i++)
            correlation.add(brightness(frame.at(i, j)),
                            brightness(lpPixels[static_cast<size_t>(j - py) * picture.getImageWidth() + (i - px)]));
    return correlation.value();
}

void MenuRunFixture::SetUp() {
    FlowFixture::SetUp();
    ASSERT_TRUE(g_bNullDevice);
    orvtest::setEnv("SDL_VIDEODRIVER", "offscreen");
    // A default that a test can replace after SetUp, before it runs the program.
    orvtest::setEnv("LANGUAGE", "en");
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    KRunLoop::setEventSource(&_script);
    g_lpRun = this;
    g_nNow = 1000;
    g_nMenuStart = -1;
    g_steps.clear();
    GGame::_lpClockSource = scriptedClock;
    GGame::_lpSleepFunction = yieldOnly;
    // The run loop's timers and the window's event clock (the pointer's release after a lifted
    // finger, double taps, frame pacing) keep the game's time too, so that a run goes the same
    // whatever the machine's speed and load.
    KRunLoop::setClock([] { return g_nNow / 1000.0; });
    // These clocks only read the counter; they neither advance it nor run steps.
    KEventClock::setClock([] { return g_nNow; });
    KEventClock::setSleep([](int64_t) {});
}

void MenuRunFixture::TearDown() {
    GGame::_lpClockSource = nullptr;
    GGame::_lpSleepFunction = nullptr;
    KEventClock::setClock(nullptr);
    KEventClock::setSleep(nullptr);
    // Queued steps hold pointers to this fixture, so none may outlive it.
    g_steps.clear();
    g_lpRun = nullptr;
    KRunLoop::reset();
    KQRN::disableLog();
    FlowFixture::TearDown();
}

// Returns only when the program ends, so the first steps, and some way to quit, must be queued
// beforehand.
int MenuRunFixture::runProgram() { return tesselRunProcess(0, nullptr, tesselMain); }

void MenuRunFixture::at(uint32_t nMenuMillis, std::function<void()> lpStep) {
    g_steps.emplace(nMenuMillis, std::move(lpStep));
}

uint32_t MenuRunFixture::menuMillis() { return g_nMenuStart < 0 ? 0 : static_cast<uint32_t>(g_nNow - g_nMenuStart); }

// The condition is first tried at nFromMillis, then again on later clock reads until it holds;
// lpStep runs once and receives the menu time of that moment.
void MenuRunFixture::when(uint32_t nFromMillis, uint32_t nUntilMillis, std::function<bool()> lpCondition,
                          std::function<void(uint32_t)> lpStep) {
    at(nFromMillis, [this, nUntilMillis, lpCondition, lpStep] { poll(nUntilMillis, lpCondition, lpStep); });
}

void MenuRunFixture::poll(uint32_t nUntilMillis, std::function<bool()> lpCondition, std::function<void(uint32_t)> lpStep) {
    const uint32_t nNow = menuMillis();
    // Tested before the deadline, so a condition that comes true on the last poll still counts.
    if (lpCondition()) {
        lpStep(nNow);
    } else if (nNow >= nUntilMillis) {
        ADD_FAILURE() << "the awaited moment did not come by menu time " << nUntilMillis;
        // Ends the run, which might otherwise wait for input that lpStep would have pushed.
        _script.pushQuit();
    } else {
        // The next read of the clock.
        at(nNow + 1, [this, nUntilMillis, lpCondition, lpStep] { poll(nUntilMillis, lpCondition, lpStep); });
    }
}

void MenuRunFixture::grab(uint32_t nMenuMillis, const std::string &szName) {
    at(nMenuMillis, [this, szName] { grabNow(szName); });
}

void MenuRunFixture::grabNow(const std::string &szName) {
    // Kept for the test under its name; a second grab with the same name replaces the first.
    const Frame &frame = _frames[szName] = grabFrame();
    const char *lpszFolder = getenv("ORV_MENU_FRAMES");
    if (!lpszFolder || frame.pixels.empty())
        return;
    KImage image;
    auto *lpPixels = new uint32_t[frame.pixels.size()];
    std::copy(frame.pixels.begin(), frame.pixels.end(), lpPixels);
    image.setPixels(frame.nWidth, frame.nHeight, true, lpPixels, false);
    unsigned char *lpBuffer = nullptr;
    uint32_t nSize = 0;
    if (image.encodeImage(K_IMAGE_PNG, lpBuffer, nSize, 0))
        orvtest::writeFile(std::string(lpszFolder) + "/" + szName + ".png",
                           std::string(reinterpret_cast<const char *>(lpBuffer), nSize));
    delete[] lpBuffer;
}

// Finger positions are fractions of the screen: (400, 300) becomes (0.5, 0.5).
void MenuRunFixture::fingerDown(float x, float y) { _script.pushFinger(SDL_FINGERDOWN, 0, x / 800, y / 600); }
void MenuRunFixture::fingerMove(float x, float y) { _script.pushFinger(SDL_FINGERMOTION, 0, x / 800, y / 600); }
void MenuRunFixture::fingerUp(float x, float y) { _script.pushFinger(SDL_FINGERUP, 0, x / 800, y / 600); }
// Mouse positions are in window units instead: x = 400 becomes 512.
void MenuRunFixture::mouseDown(float x, float y) { _script.pushMouseButton(true, windowUnits(x), windowUnits(y)); }
void MenuRunFixture::mouseUp(float x, float y) { _script.pushMouseButton(false, windowUnits(x), windowUnits(y)); }

void MenuRunFixture::tap(uint32_t nMenuMillis, float x, float y, uint32_t nHoldMillis) {
    at(nMenuMillis, [this, x, y] { fingerDown(x, y); });
    at(nMenuMillis + nHoldMillis, [this, x, y] { fingerUp(x, y); });
}

// Eight evenly spaced moves, the last already at the end point, then the lift: over 900 ms they
// fall at 100 to 800 and the finger lifts at 900.
void MenuRunFixture::drag(uint32_t nMenuMillis, float x1, float y1, float x2, float y2, uint32_t nMillis) {
    at(nMenuMillis, [this, x1, y1] { fingerDown(x1, y1); });
    constexpr int32_t kSteps = 8;
    for (int32_t i = 1; i <= kSteps; i++) {
        const float f = static_cast<float>(i) / kSteps;
        const float x = x1 + (x2 - x1) * f, y = y1 + (y2 - y1) * f;
        at(nMenuMillis + nMillis * i / (kSteps + 1), [this, x, y] { fingerMove(x, y); });
    }
    at(nMenuMillis + nMillis, [this, x2, y2] { fingerUp(x2, y2); });
}

// Press and release are pushed in one step, so no game time passes between them.
void MenuRunFixture::touchpadTap(uint32_t nMenuMillis, float x, float y) {
    at(nMenuMillis, [this, x, y] {
        mouseDown(x, y);
        mouseUp(x, y);
    });
}

void MenuRunFixture::escape(uint32_t nMenuMillis) { pressKey(nMenuMillis, SDLK_ESCAPE); }

void MenuRunFixture::pressKey(uint32_t nMenuMillis, int32_t nKey) {
    at(nMenuMillis, [this, nKey] { _script.pushKey(nKey); });
}

void MenuRunFixture::hover(uint32_t nMenuMillis, float x, float y) {
    at(nMenuMillis, [this, x, y] { _script.pushMouseMotion(windowUnits(x), windowUnits(y), 0); });
}

} // namespace menutest
