// The frame clock with an injected clock and sleep: the mean of eight frames, the 5000 ms cap,
// the pause request, the minimum frame time, and the screen fade.

#include "GGameFixture.h"

#include "FakeGraphic.h"
#include "FakeWindow.h"
#include "KWidget.h"

using ggametest::GGameFixture;

namespace {

// Drives the game's frame clock on fake time, which moves only when a test adds to it or the code
// under test sleeps. The fixture installs the clock, the sleep and a window that counts its calls,
// then resets the frame clock, so the means, sleeps and event passes come out as exact numbers.
uint32_t g_nNow = 0;
int32_t g_nSleeps = 0;

uint32_t fakeNow() { return g_nNow; }
void fakeSleep(int32_t nMillis) {
    g_nSleeps++;
    // Sleeping must move the clock itself, or the wait for a minimum frame time would never see
    // time pass.
    g_nNow += static_cast<uint32_t>(nMillis);
}

class CountingWindow : public FakeWindow {
public:
    void processEvents() override { nEvents++; }
    void flipBackBuffer(bool) override { nFlips++; }
    int32_t nEvents = 0, nFlips = 0;
};

class FrameClockTest : public GGameFixture {
protected:
    void SetUp() override {
        GGameFixture::SetUp();
        g_nNow = 100000;
        g_nSleeps = 0;
        GGame::_lpClockSource = fakeNow;
        GGame::_lpSleepFunction = fakeSleep;
        GGame::_lpKWindow = &_window;
        // Reset only once the fake clock is installed, so that the first frame is measured from
        // 100000.
        GGame::resetFrameClock();
    }
    CountingWindow _window;
};

TEST_F(FrameClockTest, FirstFrameAfterResetIsAveragedWithSevenDefaults) {
    EXPECT_DOUBLE_EQ(GGame::getElapsed(), 14);
    struct Case {
        uint32_t nFrame;
        // The means are 16, 12.25 and 637.25; the last frame of 9000 ms enters the ring as 5000.
        double fMean;
    } cases[] = {{30, (7 * 14 + 30) / 8.0}, {0, (7 * 14) / 8.0}, {9000, (7 * 14 + 5000) / 8.0}};
    for (const Case &c : cases) {
        GGame::resetFrameClock();
        g_nNow += c.nFrame;
        EXPECT_DOUBLE_EQ(GGame::beginFrame(-1), c.fMean) << c.nFrame;
        EXPECT_DOUBLE_EQ(KWidget::_fElapsedMillis, c.fMean);
    }
    EXPECT_EQ(_window.nEvents, 3);
    EXPECT_EQ(g_nSleeps, 0);
}

TEST_F(FrameClockTest, RingKeepsTheLastEightFrames) {
    for (int i = 0; i < 8; i++) {
        g_nNow += 20;
        GGame::beginFrame(0);
    }
    g_nNow += 60;
    // Eight frames of 20 have pushed out every default 14, so the mean is 200 / 8 = 25.
    EXPECT_DOUBLE_EQ(GGame::beginFrame(0), (7 * 20 + 60) / 8.0);
}

TEST_F(FrameClockTest, PauseRequestOrBackwardsClockCountsFourteen) {
    GGame::_fIdleMillis = 1234;
    GGame::_bPauseReq = true;
    g_nNow += 60000;
    // The 60000 ms gap enters as 14, not as the capped 5000, and the request is used up by this
    // one frame.
    EXPECT_DOUBLE_EQ(GGame::beginFrame(-1), 14);
    EXPECT_FALSE(GGame::_bPauseReq);
    EXPECT_EQ(GGame::_fIdleMillis, 0);
    // In unsigned arithmetic a step back of 500 wraps to a huge difference, which the cap alone
    // would turn into 5000.
    g_nNow -= 500;
    EXPECT_DOUBLE_EQ(GGame::beginFrame(-1), 14);
}

TEST_F(FrameClockTest, MinimumFrameTimeSleepsOneMillisecondAtATime) {
    for (int i = 0; i < 8; i++) {
        g_nNow += 10;
        GGame::beginFrame(-1);
    }
    int32_t nEventsBefore = _window.nEvents;
    g_nNow += 10;
    double fMean = GGame::beginFrame(30);
    EXPECT_GE(fMean, 30);
    EXPECT_LT(fMean, 30.2);
    // Only the last slot grows: (7 * 10 + t) / 8 reaches 30 at t = 170, 160 ms of sleeping.
    EXPECT_EQ(g_nSleeps, 160);
    // One pass for the frame itself and one for each of the 160 sleeps.
    EXPECT_EQ(_window.nEvents - nEventsBefore, 161);
}

TEST_F(FrameClockTest, EndFramePresentsAndYields) {
    GGame::endFrame();
    EXPECT_EQ(_window.nFlips, 1);
    EXPECT_EQ(g_nSleeps, 1);
}

TEST_F(FrameClockTest, GammaDrawsBlackBelowOne) {
    FakeGraphic fade;
    GGame::_lpGammaGraphics = &fade;
    for (float fLevel : {1.0f, 1.5f})
        GGame::setGamma(fLevel);
    EXPECT_TRUE(fade._calls.empty());
    GGame::setGamma(0.25f);
    auto rects = fade.named("drawRect");
    ASSERT_EQ(rects.size(), 1u);
    // The last value is the black's opacity, 1 - 0.25 = 0.75.
    EXPECT_EQ(rects[0].fArgs, (std::vector<float>{-1, -1, 800, 600, 0, 0, 0, 0.75f}));
}

} // namespace
