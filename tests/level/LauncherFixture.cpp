/*
 * Puts a launcher and its shots into a level that runs without a window. SetUp() fills the state
 * and both paths before the level's own setup() runs, and TearDown() cleans the level up before
 * the base fixture goes. Tests then place a shot with flyShot() and advance it with substeps(),
 * which moves the bodies before the launcher each time.
 */
#include "LauncherFixture.h"

#include "GBody.h"

namespace leveltest {

void LauncherFixture::SetUp() {
    LevelFixture::SetUp();
    _level->_nActiveState = 1;
    s() = *chaintest::makeState();
    chaintest::setStraightPath(s(), 0, 100, 300, 1000);
    GSegment seg;
    // Inner control points at the thirds make x grow evenly along the curve: a quarter of the way
    // is x 200.
    seg._p[0] = GPoint{0, 560};
    seg._p[1] = GPoint{800.0 / 3, 560};
    seg._p[2] = GPoint{1600.0 / 3, 560};
    seg._p[3] = GPoint{800, 560};
    for (GBezier &path : s().launcherPath)
        path.setSegments(0, 1, &seg, false);
    _level->setup();
    _level->_nPhase = 3;
}

void LauncherFixture::TearDown() {
    _level->cleanup();
    LevelFixture::TearDown();
}

GPoint LauncherFixture::pathPoint(double fDistance) {
    GPoint point;
    GVector tangent;
    int32_t nSegment = 0;
    s().ballPath.computeFromLength(point, tangent, nSegment, 0, fDistance);
    return point;
}

void LauncherFixture::flyShot(int32_t nKind, const GPoint &at, double vx, double vy) {
    GLauncher &l = launcher();
    l.nState = 2;
    l.nBallKind[0] = nKind;
    l.shotPos[0] = at;
    l.bShotDone[0] = 0;
    l.fShotFade[0] = 1;
    l.bOutOfReach = 1;
    l.body[0].initialize();
    l.body[0].setShape(0.25, G_GEOM_CIRCLE, 14, 0, 0);
    l.body[0].setPosition(at.x, at.y);
    l.body[0].setLinearVelocity(vx, vy);
    s().nInPlay++;
}

void LauncherFixture::substeps(int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        GBody::moveAll();
        _level->moveLauncherAndFriendlyBall(0);
    }
}

} // namespace leveltest
