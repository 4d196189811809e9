#include "GWaveSpeedRules.h"

#include <gtest/gtest.h>

using namespace GWaveSpeedRules;

TEST(WaveSpeedRules, FrictionNeverCrossesZero) {
    EXPECT_DOUBLE_EQ(friction(1.0), 0.9875);
    EXPECT_DOUBLE_EQ(friction(-1.0), -0.9875);
    EXPECT_EQ(friction(0.01), 0);
    EXPECT_EQ(friction(-0.01), 0);
    EXPECT_EQ(friction(0), 0);
}

TEST(WaveSpeedRules, DriveTable) {
    const Drive own{1.0, 0.75, 1.0};
    const Drive slowed{1.0, 0.75, 0.5};
    struct Case {
        double v;
        Drive d;
        double expected;
    } cases[] = {
        {0.0, own, 0.04},          // accelerates by 0.04 a tick
        {0.74, own, 0.75},         // reaches its speed and stops there
        {0.75, own, 0.75},         // at its speed: unchanged
        {0.9, own, 0.9},           // faster than its speed: friction slows it, not the drive
        {0.5, slowed, 0.5},        // the factor lowers the speed it drives to
        {0.3, slowed, 0.34},       //
        {0.0, kPullBack, -0.16},   // the pull back reverses the wave
        {-7.9, kPullBack, -8.0},   // down to its speed backwards
        {-8.5, kPullBack, -8.0},   // beyond it: held at it
        {-8.5, own, -8.46},        // a positive drive always works
        {-0.5, {0, 0.75, 1}, -0.5},
        {-0.9, {0, 0.75, 1}, -0.75},       // a stopped drive still holds its speed backwards
        {-3.0, {0, 0, 0}, -3.0},           // a drive that is off changes nothing
        {2.0, {0, 0, 0}, 2.0},
    };
    for (const Case &c : cases) EXPECT_NEAR(drive(c.v, c.d), c.expected, 1e-12) << c.v;
}

TEST(WaveSpeedRules, TimeBonusesChangeTheOwnDrive) {
    const Drive d{1.0, 0.8, 1.0};
    EXPECT_DOUBLE_EQ(underTimeBonus(d, TimeBonus::Slow).fMax, 0.4);
    EXPECT_DOUBLE_EQ(underTimeBonus(d, TimeBonus::Stop).fAccel, 0);
    EXPECT_DOUBLE_EQ(underTimeBonus(d, TimeBonus::Rewind).fAccel, -1.0);
    EXPECT_DOUBLE_EQ(underTimeBonus(d, TimeBonus::None).fMax, 0.8);
}

TEST(WaveSpeedRules, RewindBrakesOnceFastBackwards) {
    bool bBacking = false;
    EXPECT_DOUBLE_EQ(brake(-4.0, true, 0.8, bBacking), -4.0);
    EXPECT_FALSE(bBacking);
    EXPECT_DOUBLE_EQ(brake(-5.5, false, 0.8, bBacking), -5.5);  // not a time drive
    EXPECT_FALSE(bBacking);
    EXPECT_DOUBLE_EQ(brake(-5.5, true, 0.8, bBacking), -5.5);
    EXPECT_TRUE(bBacking);
    EXPECT_DOUBLE_EQ(brake(-5.5, true, 0.8, bBacking), -5.4625);
    EXPECT_TRUE(bBacking);
    EXPECT_DOUBLE_EQ(brake(-1.5, true, 0.8, bBacking), -1.5);
    EXPECT_FALSE(bBacking);
}
