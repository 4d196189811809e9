// Device events through the level object: touches aim and fire, two fingers, the desktop's
// right button or a shake swap, and the requests are latched once a frame.

#include "GOptions.h"
#include "LevelFixture.h"

#include "GGame.h"
#include "KEvent.h"

#include <gtest/gtest.h>

namespace {

class Input : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        GGame::_lpOptions = &_options;
        g_bWaitTouchEnd = false;
    }
    void TearDown() override {
        GGame::_lpOptions = nullptr;
        LevelFixture::TearDown();
    }
    void touch(int32_t nPhase, int32_t x, int32_t y, int32_t nCount = 1, int32_t nChanged = 1, int32_t nButton = 0) {
        KEvent event = makeKEvent(K_EVENT_TOUCH);
        event.nMouseButton = nButton;
        event.nTouchPhase = nPhase;
        event.nTouchPosX = x;
        event.nTouchPosY = y;
        event.nTouchCount = nCount;
        event.nTouchChanged = nChanged;
        _level->handleDeviceEvent(&event);
    }
    void accel(float x, float y, float z) {
        KEvent event = makeKEvent(K_EVENT_ACCELEROMETER);
        event.fAccelX = x;
        event.fAccelY = y;
        event.fAccelZ = z;
        _level->handleDeviceEvent(&event);
    }
};

} // namespace

TEST_F(Input, TwoRequestsBetweenFramesGiveOneLatch) {
    touch(K_TOUCH_BEGAN, 300, 200);
    touch(K_TOUCH_ENDED, 300, 200);
    touch(K_TOUCH_BEGAN, 320, 200);
    touch(K_TOUCH_ENDED, 320, 200);
    _level->updateInput();
    EXPECT_TRUE(_level->_input[0].bFire);
    EXPECT_DOUBLE_EQ(_level->_input[0].x, 320);
    _level->updateInput();
    EXPECT_FALSE(_level->_input[0].bFire) << "seen by exactly one frame";
}

TEST_F(Input, TouchAimsAndFiresOutsideTheCorner) {
    touch(K_TOUCH_MOVED, 250, 400);
    _level->updateInput();
    EXPECT_DOUBLE_EQ(_level->_input[0].x, 250);
    EXPECT_FALSE(_level->_input[0].bFire);
    touch(K_TOUCH_ENDED, 750, 590);
    _level->updateInput();
    EXPECT_DOUBLE_EQ(_level->_input[0].x, 250) << "the pause button's corner neither aims";
    EXPECT_FALSE(_level->_input[0].bFire) << "nor fires";
}

TEST_F(Input, TwoFingersSwapOnceUntilLifted) {
    _options.bTwoFingerSwap = true;
    touch(K_TOUCH_BEGAN, 300, 200, 2);
    touch(K_TOUCH_MOVED, 310, 200, 2);
    _level->updateInput();
    EXPECT_TRUE(_level->_input[0].bSwap);
    EXPECT_FALSE(_level->_input[0].bFire);
    // Both fingers leave in one event: the wait stays, and the next touch neither aims nor fires.
    touch(K_TOUCH_ENDED, 310, 200, 2, 2);
    _level->updateInput();
    touch(K_TOUCH_BEGAN, 500, 200);
    touch(K_TOUCH_ENDED, 500, 200);
    _level->updateInput();
    EXPECT_FALSE(_level->_input[0].bFire);
    EXPECT_FALSE(_level->_input[0].bSwap);
    EXPECT_DOUBLE_EQ(_level->_input[0].x, 0);
    // Its end cleared the wait: the next touch fires.
    touch(K_TOUCH_ENDED, 500, 200);
    _level->updateInput();
    EXPECT_TRUE(_level->_input[0].bFire);
    // Without the option two fingers aim and fire like one.
    _options.bTwoFingerSwap = false;
    touch(K_TOUCH_ENDED, 510, 200, 2);
    _level->updateInput();
    EXPECT_TRUE(_level->_input[0].bFire);
    EXPECT_FALSE(_level->_input[0].bSwap);
}

TEST_F(Input, TheRightButtonSwapsAndNeverAimsOrFires) {
    // With either swap option: the mouse has no shake to fall back on.
    for (bool bTwoFingerSwap : {true, false}) {
        SCOPED_TRACE(bTwoFingerSwap ? "two-finger swap" : "shake swap");
        _options.bTwoFingerSwap = bTwoFingerSwap;
        g_bWaitTouchEnd = false;
        _level->_input[0].x = 100;
        _level->updateInput();
        // Alone: one swap, no aim, no shot, however it moves.
        touch(K_TOUCH_BEGAN, 600, 300, 1, 1, K_MOUSE_RIGHT);
        touch(K_TOUCH_MOVED, 650, 300, 1, 1, K_MOUSE_RIGHT);
        touch(K_TOUCH_ENDED, 650, 300, 1, 1, K_MOUSE_RIGHT);
        _level->updateInput();
        EXPECT_TRUE(_level->_input[0].bSwap);
        EXPECT_FALSE(_level->_input[0].bFire);
        EXPECT_DOUBLE_EQ(_level->_input[0].x, 100);
        // Beside the held left button: one swap; the left button's aim waits until the right is
        // lifted, then it aims and fires again.
        touch(K_TOUCH_BEGAN, 300, 300, 1, 1, K_MOUSE_LEFT);
        _level->updateInput();
        EXPECT_DOUBLE_EQ(_level->_input[0].x, 300);
        touch(K_TOUCH_BEGAN, 500, 300, 2, 1, K_MOUSE_RIGHT);
        touch(K_TOUCH_MOVED, 320, 300, 2, 1, K_MOUSE_LEFT);
        _level->updateInput();
        EXPECT_TRUE(_level->_input[0].bSwap);
        EXPECT_DOUBLE_EQ(_level->_input[0].x, 300);
        touch(K_TOUCH_ENDED, 500, 300, 2, 1, K_MOUSE_RIGHT);
        touch(K_TOUCH_ENDED, 340, 300, 1, 1, K_MOUSE_LEFT);
        _level->updateInput();
        EXPECT_FALSE(_level->_input[0].bSwap) << "one swap for one press";
        EXPECT_TRUE(_level->_input[0].bFire);
        EXPECT_DOUBLE_EQ(_level->_input[0].x, 340);
        // On the pause button's corner it does nothing.
        touch(K_TOUCH_BEGAN, 750, 590, 1, 1, K_MOUSE_RIGHT);
        touch(K_TOUCH_ENDED, 750, 590, 1, 1, K_MOUSE_RIGHT);
        _level->updateInput();
        EXPECT_FALSE(_level->_input[0].bSwap);
    }
}

TEST_F(Input, ShakeSwapsOnceWhileItLasts) {
    _options.bTwoFingerSwap = false;
    accel(0, 0, -1);
    accel(0.3f, 0.3f, -1); // 0.3 g on two axes: a shake starts
    _level->updateInput();
    EXPECT_TRUE(_level->_input[0].bSwap);
    accel(0, 0, -1);      // still shaking (above 0.1 g): no new request
    EXPECT_FALSE(g_bColorSwap);
    _level->updateInput();
    accel(0.05f, 0, -1);  // calm: the shake ends
    EXPECT_FALSE(g_bIsShaking);
    accel(0.4f, 0.4f, -1);
    EXPECT_TRUE(g_bColorSwap);
    _level->updateInput();
    // While a shot flies, shaking does not swap, but the reading is kept.
    _level->state().launcher[0].nState = 2;
    accel(0, 0, -1);
    accel(0.5f, 0.5f, -1);
    EXPECT_FALSE(g_bColorSwap);
    EXPECT_FLOAT_EQ(g_fAccelPos[0], 0.5f);
    // With the two-finger option shaking never swaps.
    _level->state().launcher[0].nState = 0;
    _options.bTwoFingerSwap = true;
    g_bIsShaking = false;
    accel(0, 0, -1);
    EXPECT_FALSE(g_bColorSwap);
}
