#pragma once
// A level object without a window on a straight ball path (sub-path 0 from (100, 300) along x)
// and a straight launcher path (from (0, 560) to (800, 560)), set up as a level starts, with
// the physics world running: for the launcher, its shots and the loop's tick.

#include "ChainFixture.h"
#include "LevelFixture.h"

#include <vector>

namespace leveltest {

class LauncherFixture : public LevelFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    GState &s() { return _level->state(); }
    GLauncher &launcher() { return s().launcher[0]; }
    /** A moving wave of these colours (rear to front) with its front ball at fFront. */
    int32_t addWave(const std::vector<int32_t> &colors, double fFront) { return chaintest::addMovingWave(s(), colors, fFront); }
    /** The screen point of a distance along the ball path. */
    GPoint pathPoint(double fDistance);
    /** Puts shot 0 of launcher 0 in flight at a point with a velocity, loaded with a kind. */
    void flyShot(int32_t nKind, const GPoint &at, double vx, double vy);
    /** Physics substeps with the launcher, as the loop's tick runs them. */
    void substeps(int32_t n);
};

} // namespace leveltest
