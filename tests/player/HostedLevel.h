#pragma once
// A test suite's one headless level host on the build's generated data set, made before the
// suite's first test and deleted after its last (only one host may live at a time).

#include "LevelHost.h"

#include <gtest/gtest.h>

class HostedLevel : public ::testing::Test {
protected:
    static void SetUpTestSuite() { g_lpHost = new levelplayer::LevelHost(ORV_BUNDLE_DIR); }
    static void TearDownTestSuite() {
        delete g_lpHost;
        g_lpHost = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(host().ok()) << host().error(); }

    static levelplayer::LevelHost &host() { return *g_lpHost; }

private:
    static inline levelplayer::LevelHost *g_lpHost = nullptr;
};
