// Fades: the step table with a delay, a zero duration, and the finished state.

#include "GFade.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Fade, DelayThenLinearStepsLaggingOneStep) {
    GFade fade;
    fade.startFade(0, 1, 100, 400);
    EXPECT_EQ(fade._fFadeValue, 0);
    EXPECT_FALSE(fade._bFadeDone);
    // The delay ends on step 2 and its 50 ms count; each value comes from the time before.
    const float expected[] = {0, 0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1, 1};
    for (int i = 0; i < 11; i++) {
        fade.update(50);
        EXPECT_FLOAT_EQ(fade._fFadeValue, expected[i]) << "step " << i + 1;
        EXPECT_EQ(fade._bFadeDone, i + 1 >= 9) << "step " << i + 1;
    }
}

TEST(Fade, ZeroDurationJumpsOnceTheDelayIsOver) {
    GFade fade;
    fade.startFade(0.2f, 0.8f, 100, 0);
    // 60 ms is still within the delay of 100; the second 60 passes it.
    fade.update(60);
    EXPECT_FLOAT_EQ(fade._fFadeValue, 0.2f);
    EXPECT_FALSE(fade._bFadeDone);
    fade.update(60);
    EXPECT_FLOAT_EQ(fade._fFadeValue, 0.8f);
    EXPECT_TRUE(fade._bFadeDone);

    // With no delay, no duration and no time passed, one update must still reach the end value.
    fade.startFade(0.5f, 0, 0, 0);
    fade.update(0);
    EXPECT_EQ(fade._fFadeValue, 0);
    EXPECT_TRUE(fade._bFadeDone);
}

TEST(Fade, NewAndInitialisedFadesAreFinishedAtOne) {
    GFade fade;
    EXPECT_TRUE(fade._bFadeDone);
    fade.update(10);
    EXPECT_EQ(fade._fFadeValue, 1);
    fade.startFade(0, 0.5f, 10, 10);
    fade.initialize();
    EXPECT_EQ(fade._fFadeFrom, 1);
    EXPECT_EQ(fade._fFadeTo, 1);
    EXPECT_EQ(fade._fFadeValue, 1);
    EXPECT_EQ(fade._fFadeDelay, 0);
    EXPECT_EQ(fade._fFadeDuration, 0);
    EXPECT_TRUE(fade._bFadeDone);
}

TEST(Fade, ClockWithoutANumberMovesNothing) {
    GFade fade;
    fade.startFade(0, 1, 0, 100);
    // Neither call may count. Had the -20 counted, the last update would show 30 / 100 = 0.3 and
    // not 50 / 100 = 0.5.
    fade.update(std::nan(""));
    fade.update(-20);
    fade.update(50);
    EXPECT_EQ(fade._fFadeValue, 0);
    fade.update(50);
    EXPECT_FLOAT_EQ(fade._fFadeValue, 0.5f);
    EXPECT_TRUE(fade._bFadeDone);
}
