// Gestures from scripted events: swipe threshold and phases, pinch scale, wheel gestures.

#include "KEventClock.h"
#include "KGestureArea.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies of the gesture events in the order they were sent. Shared by all tests in this file, so
// SetUp empties it.
std::vector<KEvent> g_received;
// The fake clock in milliseconds. It moves only when a test adds to it, which makes the time
// limits below exact.
uint32_t g_nNow = 0;

// Stores a copy of the event, so the checks made later don't depend on how long the sender keeps
// its own.
bool record(KEvent *lpEvent) {
    g_received.push_back(*lpEvent);
    return true;
}

class Gestures : public ::testing::Test {
protected:
    // The window size is set after reset() so that it holds whatever reset() does to the statics.
    // At 800 x 600 the swipe threshold is 24 px, the number the swipe tests are built on.
    void SetUp() override {
        g_received.clear();
        g_nNow = 1000;
        KEventClock::setClock([] { return g_nNow; });
        KGestureArea::reset();
        KGestureArea::g_nWindowWidth = 800;
        KGestureArea::g_nWindowHeight = 600;
    }
    // Takes the fake clock out again, so later tests in the same program don't run on a frozen
    // time.
    void TearDown() override {
        KEventClock::setClock(nullptr);
        KGestureArea::reset();
    }

    // Sends one finger's part of a system event. nCount is the number of fingers down, nChanged
    // how many of them this system event reports, and nIndex which of those this call is. The
    // defaults describe a single finger.
    static void touch(int32_t nPhase, int32_t x, int32_t y, int32_t nCount = 1, int32_t nIndex = 0,
                      int32_t nChanged = 1) {
        KEvent e = makeKEvent(K_EVENT_TOUCH);
        e.nTouchPhase = nPhase;
        e.nTouchPosX = x;
        e.nTouchPosY = y;
        e.nTouchCount = nCount;
        e.nTouchIndex = nIndex;
        e.nTouchChanged = nChanged;
        KGestureArea::generateGestureEvents(&e, record, false);
    }
};

// The first swipe event carries the whole way from the touch point, 124 - 100 = 24. Later ones
// carry only the step since the previous event: 130 - 124 = 6 across, 95 - 100 = -5 down, then 131
// - 130 = 1 on the lift. Phases run 0 for start, 1 for move, 2 for end.
TEST_F(Gestures, SwipeStartsAtTheThresholdAndEndsOnLift) {
    touch(K_TOUCH_BEGAN, 100, 100);
    touch(K_TOUCH_MOVED, 123, 100);
    EXPECT_TRUE(g_received.empty()) << "23 px is below the threshold";
    touch(K_TOUCH_MOVED, 124, 100);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].nType, K_EVENT_SWIPE);
    EXPECT_EQ(g_received[0].nGesturePhase, 0);
    EXPECT_EQ(g_received[0].nSwipeDeltaX, 24);
    EXPECT_EQ(g_received[0].nSwipeStartX, 100);
    touch(K_TOUCH_MOVED, 130, 95);
    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_EQ(g_received[1].nGesturePhase, 1);
    EXPECT_EQ(g_received[1].nSwipeDeltaX, 6);
    EXPECT_EQ(g_received[1].nSwipeDeltaY, -5);
    touch(K_TOUCH_ENDED, 131, 95);
    ASSERT_EQ(g_received.size(), 3u);
    EXPECT_EQ(g_received[2].nGesturePhase, 2);
    EXPECT_EQ(g_received[2].nSwipeDeltaX, 1);
}

// One lift yields two events, so a listener still sees a start before an end. The start takes the
// full 30 px, which leaves 0 for the end. The move is vertical, so the threshold counts on that
// axis too.
TEST_F(Gestures, LiftThatCrossesTheThresholdEndsTheSwipeAtOnce) {
    touch(K_TOUCH_BEGAN, 0, 0);
    touch(K_TOUCH_ENDED, 0, 30);
    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_EQ(g_received[0].nGesturePhase, 0);
    EXPECT_EQ(g_received[0].nSwipeDeltaY, 30);
    EXPECT_EQ(g_received[1].nGesturePhase, 2);
    EXPECT_EQ(g_received[1].nSwipeDeltaY, 0);
}

TEST_F(Gestures, TapSendsNothing) {
    touch(K_TOUCH_BEGAN, 50, 50);
    touch(K_TOUCH_ENDED, 50, 50);
    EXPECT_TRUE(g_received.empty());
}

// Three percent of the width gives 24 for 800 and 30 for 1024 (30.72, cut). The same rule would
// give 9 for 320 and 61 for 2048, where 15 and 45 are expected, so the table also covers a lower
// and an upper bound.
TEST_F(Gestures, ThresholdFollowsTheWindowSize) {
    const struct {
        int32_t w, h, nExpected;
    } cases[] = {{800, 600, 24}, {2048, 1536, 45}, {320, 240, 15}, {1024, 768, 30}};
    for (const auto &c : cases) {
        KGestureArea::g_nWindowWidth = c.w;
        KGestureArea::g_nWindowHeight = c.h;
        EXPECT_EQ(KGestureArea::getSwipeThreshold(), c.nExpected) << c.w << "x" << c.h;
    }
}

// The scale is the relative change of the finger distance: 110 px, then 121 px, gives 121 / 110 -
// 1 = 0.1. The first event has nothing to compare with and reports 0.
TEST_F(Gestures, PinchReportsTheChangeSinceThePreviousScaleEvent) {
    // Both fingers move in each system event: index 0 then index 1 of two changed touches.
    touch(K_TOUCH_MOVED, 100, 100, 2, 0, 2);
    // The event goes out once the second of the two changed touches is in. Sending it after the
    // first would measure one new position against one old one. The centre is (100 + 210) / 2 =
    // 155.
    touch(K_TOUCH_MOVED, 210, 100, 2, 1, 2);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].nType, K_EVENT_SCALE);
    EXPECT_EQ(g_received[0].nGesturePhase, 0);
    EXPECT_FLOAT_EQ(g_received[0].fScale, 0);
    EXPECT_EQ(g_received[0].nScaleCenterX, 155);
    touch(K_TOUCH_MOVED, 100, 100, 2, 0, 2);
    touch(K_TOUCH_MOVED, 221, 100, 2, 1, 2);
    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_EQ(g_received[1].nGesturePhase, 1);
    EXPECT_NEAR(g_received[1].fScale, 0.1, 1e-5);
    // Lifting one finger is enough to end the pinch, and the end event carries no further change.
    touch(K_TOUCH_ENDED, 221, 100, 1, 0, 1);
    ASSERT_EQ(g_received.size(), 3u);
    EXPECT_EQ(g_received[2].nGesturePhase, 2);
    EXPECT_FLOAT_EQ(g_received[2].fScale, 0);
}

// One notch of 120 scales by 0.1 about the mouse position. A wheel has no lift, so the end comes
// from updateAllAreas once 250 ms have passed since the last notch.
TEST_F(Gestures, WheelNotchScalesAndEndsAfterAQuarterSecond) {
    KEvent wheel = makeKEvent(K_EVENT_WHEEL);
    wheel.nWheelDelta = 120;
    wheel.nMouseX = 10;
    wheel.nMouseY = 20;
    KGestureArea::generateGestureEvents(&wheel, record, false);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_NEAR(g_received[0].fScale, 0.1, 1e-6);
    EXPECT_EQ(g_received[0].nGesturePhase, 0);
    EXPECT_EQ(g_received[0].nScaleCenterY, 20);

    // One millisecond short of the limit: nothing is sent, and the next notch continues the same
    // gesture with phase 1.
    g_nNow += 249;
    KGestureArea::updateAllAreas(record);
    EXPECT_EQ(g_received.size(), 1u);
    KGestureArea::generateGestureEvents(&wheel, record, false);
    EXPECT_EQ(g_received.back().nGesturePhase, 1);

    // The second notch came at 1249, so 1499 is exactly 250 ms later; the limit itself already
    // ends the gesture.
    g_nNow += 250;
    KGestureArea::updateAllAreas(record);
    ASSERT_EQ(g_received.size(), 3u);
    EXPECT_EQ(g_received[2].nGesturePhase, 2);
    KGestureArea::generateGestureEvents(&wheel, record, false);
    EXPECT_EQ(g_received.back().nGesturePhase, 0) << "a new wheel gesture after the old one ended";
}

// The view is 400 px wide and its content 800 px, which leaves 400 px to scroll across. The height
// of the content equals that of the view, so only the horizontal axis matters.
TEST_F(Gestures, AreaFollowsASwipeAndEasesBackInsideItsLimits) {
    KGestureArea area;
    area.bEnabled = true;
    area.fX2 = 400;
    area.fY2 = 300;
    area.fContentWidth = 800;
    area.fContentHeight = 300;
    KGestureArea::g_lAreas.addToTail(&area);

    touch(K_TOUCH_BEGAN, 200, 100);
    touch(K_TOUCH_MOVED, 150, 100); // crosses the threshold: drags the content left by 50
    EXPECT_FLOAT_EQ(area.fScrollX, 50);
    EXPECT_TRUE(area.bDragging);
    // Undamped, the scroll would be 50 - 200 = -150. The two checks ask only for a value between
    // that and 0, so the damping curve can change without breaking the test.
    touch(K_TOUCH_MOVED, 350, 100); // 200 right: past the left end, damped by the margin
    EXPECT_LT(area.fScrollX, 0);
    EXPECT_GT(area.fScrollX, -150);
    touch(K_TOUCH_ENDED, 350, 100);
    EXPECT_FALSE(area.bDragging);
    // 60 steps of 16 ms give the easing 960 ms, after which the scroll must rest on the limit.
    for (int i = 0; i < 60; i++) {
        g_nNow += 16;
        KGestureArea::updateAllAreas(record);
    }
    EXPECT_FLOAT_EQ(area.fScrollX, 0);
    // The area is a local variable, so it has to leave the global list before the test returns.
    KGestureArea::g_lAreas.remove(&area);
}

} // namespace
