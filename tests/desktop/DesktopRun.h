#pragma once
// The fixture of the runs of the real program, one language a parameter ("en", "fr"): skipped,
// saying why, in builds where a run would take too long or where there is no virtual display of
// the test's own with its tools.

#include "DesktopGame.h"

#include <gtest/gtest.h>

#include <string>

namespace desktoptest {

class DesktopRun : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override {
#ifndef ORV_DESKTOP_RUNS
        GTEST_SKIP() << "runs of the real program take minutes: they run in optimised builds without a sanitizer";
#endif
        const std::string szWhy = whyNotRunnable();
        if (!szWhy.empty())
            GTEST_SKIP() << "the desktop tests need a virtual X display: " << szWhy;
    }
};

} // namespace desktoptest
