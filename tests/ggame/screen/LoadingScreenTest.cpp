// The loading screen on the generated data set: every start resource loaded by the worker and
// finished on the main thread, the background and balls freed at the end, the progress drawn;
// a quit in the middle returns with the worker joined and everything freeable. No run of the
// loading screen may report a broken invariant, on either thread.

#include "ScreenFixture.h"

#include "GApp.h"
#include "GFont.h"
#include "GText.h"
#include "KGraphic.h"
#include "KImage.h"
#include "KSound.h"
#include "KWindow.h"

namespace {

int32_t g_nClockCalls = 0;
int32_t g_nQuitAtCall = 0;
constexpr uint32_t kFrameMillis = 10;

/** A clock that moves 10 ms a frame, whatever the machine's speed, so that a quit at a given
 *  frame always falls at the same point of the screen (faded in after 50 frames). */
uint32_t countingClock() {
    if (++g_nClockCalls == g_nQuitAtCall)
        GGame::_lpKWindow->setQuit(true);
    return static_cast<uint32_t>(g_nClockCalls) * kFrameMillis;
}

class LoadingScreenTest : public ggametest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure())
            return;
        mountBundle();
        GApp::setLanguage("english");
        // What the game's start-up loads before the loading screen.
        for (int32_t nId = 0; nId < GResources::kFirstLoadingId; nId++)
            if (GResources::isPictureId(nId) && GGame::_gfx[nId].bStart)
                GGame::load(nId, false);
        _font.setKGraphic(GGame::_lpGfx[0], 0);
        _font.setFontTable(g_fontSmallData);
        GGame::_lpFontSmall = &_font;
        g_nClockCalls = 0;
        g_nQuitAtCall = 0;
        GGame::_lpClockSource = countingClock;
        _nAssertionsBefore = ggametest::logLinesWith(kAssertionLine);
    }
    void TearDown() override {
        EXPECT_EQ(ggametest::logLinesWith(kAssertionLine), _nAssertionsBefore) << "a loading screen broke an invariant";
        GGame::_lpFontSmall = nullptr;
        ScreenFixture::TearDown();
    }
    static constexpr const char *kAssertionLine = "System: assertion failed";
    GText _font;
    int _nAssertionsBefore = 0;
};

TEST_F(LoadingScreenTest, LoadsEveryStartResourceThenFreesItsOwnPictures) {
    GGame::showLoadingScreen();
    for (int32_t nId = GResources::kFirstLoadingId; nId <= GResources::kLastLoadingPicture; nId++) {
        bool bExpected = GResources::isPictureId(nId) && GGame::_gfx[nId].bStart;
        KGraphic *lpGraphic = GGame::_lpGfx[nId];
        EXPECT_EQ(lpGraphic != nullptr, bExpected) << "picture " << nId;
        if (lpGraphic) {
            EXPECT_GT(lpGraphic->getWidth(), 0) << nId;
            // The second stage ran: nothing decoded is left waiting.
            EXPECT_EQ(lpGraphic->getColorImage()->getPixels(), nullptr) << nId;
        }
    }
    for (int32_t nSound = 0; nSound < GResources::kSfxCount; nSound++)
        EXPECT_NE(GGame::_lpSfx[nSound], nullptr) << "sound " << nSound;
    EXPECT_EQ(GGame::_lpGfx[9], nullptr);
    EXPECT_EQ(GGame::_lpGfx[10], nullptr);
    EXPECT_NE(GGame::_lpGfx[7], nullptr);
    EXPECT_EQ(GGame::_nCursor, 3);
    // One id handed out per frame at most, one picture finished per frame.
    EXPECT_GE(g_nClockCalls, 176 + 148);
    EXPECT_FALSE(GGame::_lpKWindow->isQuit());
}

TEST_F(LoadingScreenTest, QuitInTheMiddleJoinsTheWorker) {
    g_nQuitAtCall = 200; // 150 frames after the fade-in: some resources handed out, not all
    GGame::showLoadingScreen();
    EXPECT_TRUE(GGame::_lpKWindow->isQuit());
    int32_t nLoaded = 0;
    for (int32_t nId = GResources::kFirstLoadingId; nId <= GResources::kLastLoadingPicture; nId++)
        nLoaded += GGame::_lpGfx[nId] != nullptr;
    EXPECT_GT(nLoaded, 0);
    EXPECT_LT(nLoaded, 60);
    EXPECT_EQ(GGame::_lpSfx[27], nullptr);
    EXPECT_EQ(GGame::_lpGfx[9], nullptr);
    GGame::unload(-1); // nothing is still being written: freeing everything is safe
}

TEST_F(LoadingScreenTest, DrawsTheBackgroundAndTheBalls) {
    g_nQuitAtCall = 150; // part-way through loading: screen faded in, some balls shown
    GGame::showLoadingScreen();
    // The last frame shows the loading picture behind the balls; the screen is not black.
    uint32_t nBackground = _lpWindow->pixelAt(20, 20);
    EXPECT_NE(nBackground >> 8, 0u);
}

} // namespace
