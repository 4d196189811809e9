// The minigame tests' set-up.

#include "MinigameFixture.h"

#include "FakeGraphic.h"
#include "GBody.h"
#include "GGame.h"
#include "GLevel.h"
#include "GRandom.h"
#include "GVrxLib.h"
#include "KEvent.h"
#include "KWidget.h"

#include <cstring>

namespace minigametest {

// Builds the surroundings the minigame tests run in and gives them helpers to place balloons,
// shots and input. Time is g_nNow alone: the clock returns it, and sleeping or frame() moves it
// on, so nothing waits in real time. SetUp enters the level and the minigame in GGame's global
// pointers, and TearDown clears these before the minigame is destroyed. Some helpers write
// straight into the active state, while others send events as a device would.
uint32_t g_nNow = 0;

namespace {

uint32_t clock() { return g_nNow; }
// A negative time is dropped, because as an unsigned number -1 would throw the clock far ahead.
void sleepFor(int32_t nMillis) { g_nNow += nMillis > 0 ? uint32_t(nMillis) : 0; }

struct FakePicture {
    int32_t nId;
    float fWidth, fHeight;
};
/** The coin sheet, the minigame's background and the balloon sheet. */
constexpr FakePicture kPictures[] = {{130, 512, 512}, {147, 800, 600}, {148, 336, 208}};

} // namespace

void MinigameFixture::SetUp() {
    InterfaceFixture::SetUp();
    for (const FakePicture &picture : kPictures)
        GGame::_lpGfx[picture.nId] = new FakeGraphic(picture.fWidth, picture.fHeight);
    for (int32_t w = 0; w < 10; w++)
        GGame::_mapWorld[w].nLevels = 10;
    g_nNow = 1000;
    GGame::_lpClockSource = clock;
    GGame::_lpSleepFunction = sleepFor;
    // A fixed seed gives each test the same random numbers, in whatever order the tests run.
    GRandom::seed(7);
    g_bTouchFire = g_bColorSwap = g_bWaitTouchEnd = false;
    _level->_nActiveState = 1;
    _level->resetState(1);
    GGame::_lpLevel = _level.get();
    _minigame = std::make_unique<GMinigame>(nullptr);
    _minigame->_nActiveState = 1;
    GGame::_lpMinigame = _minigame.get();
    GVrxLib::setBackend(&_spy);
}

void MinigameFixture::TearDown() {
    GVrxLib::setBackend(nullptr);
    GGame::_lpMinigame = nullptr;
    GGame::_lpLevel = nullptr;
    _minigame.reset();
    g_bPlaying = false;
    InterfaceFixture::TearDown();
}

// World 4 becomes level (4 - 1) * 10 + 1 = 31.
void MinigameFixture::setWorld(int32_t nWorld) { level().nLevel = (nWorld - 1) * 10 + 1; }

int32_t MinigameFixture::addBalloon(int32_t nType, double x, double y, float fScale) {
    const int32_t nIndex = _minigame->allocateBalloon();
    if (nIndex < 0)
        return nIndex;
    GMinigameState &s = balloons();
    GMinigameBalloon &b = s.balloons[nIndex];
    b.nState = 1;
    b.nType = nType;
    b.nHitBy = -1;
    b.fX = x;
    b.fY = y;
    b.fAngle = b.fSpeed = b.fVX = b.fVY = 0;
    b.fAlpha = 1;
    b.fGlow = 0;
    b.fScale = fScale;
    b.bRing = 0;
    b.fRingRadius = b.fRingSpeed = b.fRingTimer = 0;
    // Keeps the unused ring far off the field.
    b.fRingX = b.fRingY = -10000;
    // Mines stay out of these counts. For a colour balloon they must grow together, or the gauge
    // and the clearing of the field would not match the balloons placed.
    if (nType != GMinigameState::kMine) {
        s.nColorLeft++;
        s.nColorTotal++;
        s.nStat[5]++;
    }
    return nIndex;
}

void MinigameFixture::flyShotAt(double x, double y) {
    GLauncher &launcher = level().launcher[0];
    launcher.nState = 2;
    launcher.shotPos[0] = GPoint{x, y};
}

void MinigameFixture::frame(double &fLag, uint32_t nMillis) {
    g_nNow += nMillis;
    _minigame->runFrame(fLag);
}

void MinigameFixture::settle(double &fLag) {
    // 300 frames of 16 ms are 4.8 seconds; the limit ends the wait if an animation never does.
    for (int32_t i = 0; i < 300 && KWidget::_nAnimCount != 0; i++)
        frame(fLag);
    // One more frame lets the minigame act on the animations having ended.
    frame(fLag);
}

void MinigameFixture::click(KWidget *lpWidget) {
    // A failure here leaves only this helper, and the calling test goes on.
    ASSERT_NE(lpWidget, nullptr);
    float x = lpWidget->_fWidth / 2, y = lpWidget->_fHeight / 2;
    for (const KWidget *lp = lpWidget; lp; lp = lp->_lpParent) {
        x += lp->_fX;
        y += lp->_fY;
    }
    for (int32_t nType : {K_EVENT_MOUSEMOVE, K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP}) {
        KEvent event = makeKEvent(nType);
        event.nMouseX = int32_t(x);
        event.nMouseY = int32_t(y);
        KWidget::dispatchEvent(&event);
    }
}

void MinigameFixture::fireAt(double x) {
    // The event goes straight to the level's handler, past the widget tree that click() uses.
    KEvent event = makeKEvent(K_EVENT_TOUCH);
    event.nTouchPhase = K_TOUCH_ENDED;
    event.nTouchPosX = int32_t(x);
    event.nTouchPosY = 300;
    event.nTouchCount = event.nTouchChanged = 1;
    _level->handleDeviceEvent(&event);
}

} // namespace minigametest
