// The shake test and its thresholds.

#include "GInputRules.h"

#include <gtest/gtest.h>

using namespace GInputRules;

TEST(InputRules, ShakeNeedsTwoAxesStrictlyAboveTheThreshold) {
    const float t = shakeStartThreshold(87);
    EXPECT_FLOAT_EQ(t, 0.165f);
    const float zero[3] = {0, 0, 0};
    struct Case {
        float reading[3];
        bool bShaking;
    } cases[] = {
        {{2.0f, 0, 0}, false},     // one axis, however strongly
        {{0, 0, -3.0f}, false},    // one axis
        {{0.2f, 0.2f, 0}, true},   // x and y
        {{0.2f, 0, 0.2f}, true},   // x and z
        {{0, 0.2f, 0.2f}, true},   // y and z
        {{t, t, t}, false},        // equal to the threshold on every axis
        {{0.16f, 0.2f, 0}, false}, // one axis above, one below
    };
    for (const Case &c : cases)
        EXPECT_EQ(isDeviceShaking(zero, c.reading, t), c.bShaking) << c.reading[0] << " " << c.reading[1] << " " << c.reading[2];
    // The difference counts, not the readings.
    const float before[3] = {1.0f, -1.0f, 0.5f};
    const float after[3] = {1.3f, -1.3f, 0.5f};
    EXPECT_TRUE(isDeviceShaking(before, after, t));
    EXPECT_TRUE(isDeviceShaking(after, before, t));
}

TEST(InputRules, ThresholdStaysPositiveWhateverTheOption) {
    EXPECT_FLOAT_EQ(shakeStartThreshold(100), 0.1f);
    EXPECT_FLOAT_EQ(shakeStartThreshold(0), 0.6f);
    // Out of range: the nearest end, never zero or below (where every reading would shake).
    EXPECT_FLOAT_EQ(shakeStartThreshold(500), 0.1f);
    EXPECT_FLOAT_EQ(shakeStartThreshold(-40), 0.6f);
}

TEST(InputRules, ReservedCorner) {
    EXPECT_TRUE(isInReservedCorner(698, 570));
    EXPECT_FALSE(isInReservedCorner(697, 570));
    EXPECT_FALSE(isInReservedCorner(698, 569));
}
