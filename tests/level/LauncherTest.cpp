// The launcher through the level object: its place under the pointer, firing, swapping, the
// shot's flight until the next ball is loaded, its colours and the magnet.

#include "GRandom.h"
#include "LauncherFixture.h"

#include <gtest/gtest.h>

using leveltest::LauncherFixture;

namespace {

// Four balls of different colours with the front one at distance 300, which is screen x 400
// because the ball path starts at x 100. No colour occurs twice, so one inserted shot can make a
// pair at most. The fixed seed makes the random draws repeat from run to run.
class Launcher : public LauncherFixture {
protected:
    void SetUp() override {
        LauncherFixture::SetUp();
        GRandom::seed(11);
        addWave({0, 1, 2, 3}, 300);
    }
};

} // namespace

TEST_F(Launcher, FollowsThePointerAlongItsPath) {
    struct Case {
        double x;
        bool bMirror;
        double fPathX;
    } cases[] = {{0, false, 0}, {800, false, 800}, {200, false, 200}, {-40, false, 0}, {0, true, 0}, {800, true, 800}, {200, true, 200}};
    // The expected x is the path point less 95, since pos is the corner of the picture and the
    // pivot lies 95 to the right of it. Pointer 200 gives 105, and pointer -40 is held at the
    // path's start and gives -95.
    for (const Case &c : cases) {
        // A mirrored level mirrors its tracks too: the pointer still finds the launcher under it.
        s().bMirror = c.bMirror;
        // The flag and the path's mirror have to change together. With both set, pointer 200
        // becomes distance 600 along the path, and the mirrored path puts that distance back at x
        // 800 - 600 = 200.
        s().launcherPath[0]._fMirrorX = c.bMirror ? 800 : 0;
        _level->_input[0].x = c.x;
        _level->moveLauncherAndFriendlyBall(0);
        EXPECT_NEAR(double(launcher().pos.x), c.fPathX - 95, 1e-6) << c.x << " " << c.bMirror;
        EXPECT_NEAR(double(launcher().pos.y), 560 - 42, 1e-6);
        EXPECT_NEAR(double(launcher().fAngle), 0, 1e-6) << "upright on a level path";
    }
}

TEST_F(Launcher, FiresTheLoadedBallUpwards) {
    _level->_input[0].x = 400;
    _level->moveLauncherAndFriendlyBall(0);
    // Slot 0 holds the loaded ball and slot 5 the next one. The wave has colours 0 to 3, so a
    // loaded colour outside that range could not match anything on the path.
    const int32_t nLoaded = launcher().nBallKind[0];
    ASSERT_GE(nLoaded, 0);
    ASSERT_LE(nLoaded, 3) << "a colour on the path";
    const int32_t nInPlay = s().nInPlay;
    _level->_input[0].bFire = true;
    _level->moveLauncherAndFriendlyBall(0);
    EXPECT_EQ(launcher().nState, 2);
    // Firing uses up the request; left set, it would ask for another shot as soon as the launcher
    // is ready again.
    EXPECT_FALSE(_level->_input[0].bFire);
    EXPECT_EQ(s().nInPlay, nInPlay + 1);
    EXPECT_DOUBLE_EQ(double(launcher().fShotAngle[0]), 270) << "straight up, as the body flies";
    // The pointer at 400 puts the picture at (305, 518), and the loaded ball of an upright
    // launcher lies (97.5, 18) from that corner, which gives (402.5, 536).
    EXPECT_NEAR(double(launcher().shotPos[0].x), 402.5, 1e-3);
    EXPECT_NEAR(double(launcher().shotPos[0].y), 518 + 18, 1e-3);
    GVector v;
    launcher().body[0].getLinearVelocity(v);
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, -launcher().fShotSpeed, 1e-6);
}

TEST_F(Launcher, FiringDuringASwapFiresTheNextBall) {
    _level->_input[0].x = 400;
    _level->moveLauncherAndFriendlyBall(0);
    const int32_t nLoaded = launcher().nBallKind[0], nNext = launcher().nBallKind[5];
    // With equal colours the checks below could not tell a finished swap from one that never took
    // place.
    ASSERT_NE(nLoaded, nNext);
    _level->_input[0].bSwap = true;
    _level->moveLauncherAndFriendlyBall(0);
    EXPECT_EQ(launcher().nState, 1);
    _level->_input[0].bFire = true;
    _level->moveLauncherAndFriendlyBall(0);
    // The shot does not wait for the swap to run out: a single call completes it, trades slots 0
    // and 5, resets fSwap and fires.
    EXPECT_EQ(launcher().nState, 2);
    EXPECT_EQ(launcher().nBallKind[0], nNext) << "the swap completed before the shot";
    EXPECT_EQ(launcher().nBallKind[5], nLoaded);
    EXPECT_DOUBLE_EQ(double(launcher().fSwap), 0);
}

TEST_F(Launcher, SwapTakes250Substeps) {
    _level->moveLauncherAndFriendlyBall(0);
    const int32_t nLoaded = launcher().nBallKind[0], nNext = launcher().nBallKind[5];
    _level->_input[0].bSwap = true;
    _level->moveLauncherAndFriendlyBall(0);
    // Counting starts at 1 because the call that took the swap request already advanced the swap.
    // The bound of 1000 ends the loop if the swap never finishes, and the count check then fails.
    int32_t n = 1;
    while (launcher().nState == 1 && n < 1000) {
        _level->moveLauncherAndFriendlyBall(0);
        n++;
    }
    EXPECT_NEAR(n, 250, 1);
    EXPECT_EQ(launcher().nBallKind[0], nNext);
    EXPECT_EQ(launcher().nBallKind[5], nLoaded);
}

TEST_F(Launcher, AShotThatLeavesTheScreenReloads) {
    // The front ball is at x 400 and substeps() does not move the chain, so a shot from about x
    // 750 has a free way up.
    _level->_input[0].x = 750; // no ball above it
    _level->moveLauncherAndFriendlyBall(0);
    const int32_t nInPlay = s().nInPlay;
    _level->_input[0].bFire = true;
    substeps(1);
    ASSERT_EQ(launcher().nState, 2);
    int32_t n = 0;
    while (launcher().nState == 2 && n < 5000) {
        substeps(1);
        n++;
    }
    EXPECT_EQ(launcher().nState, 0);
    // The shot was added to nInPlay when fired and is taken off again when lost, so the count
    // returns to its value before the shot.
    EXPECT_EQ(s().nInPlay, nInPlay) << "fired, then lost off the screen";
    EXPECT_GT(n, 100);
    EXPECT_LT(double(launcher().shotPos[0].y), 0);
}

TEST_F(Launcher, AShotThatHitsGoesInAndReloads) {
    _level->_input[0].x = 100 + 233; // under ball 1
    _level->moveLauncherAndFriendlyBall(0);
    _level->_input[0].bFire = true;
    int32_t n = 0;
    // The launcher is still in state 0 here and fires inside the first substep, so the state can
    // be tested only after the body has run once.
    do {
        substeps(1);
    } while (launcher().nState == 2 && ++n < 5000);
    // Four balls and the shot make five. Nothing explodes, as each colour was there once and
    // substeps() does not look for matches.
    EXPECT_EQ(s()._wave[0].nBalls, 5);
    EXPECT_EQ(launcher().nState, 0);
    EXPECT_LT(n, 400);
}

TEST_F(Launcher, FrozenOrTutorialLauncherDoesNotFire) {
    _level->moveLauncherAndFriendlyBall(0);
    s().nLauncherFrozen = 1;
    // The request is set once for the whole test. A launcher that may not fire leaves it standing,
    // which is why the last call, at tutorial step 6, fires without a new one.
    _level->_input[0].bFire = true;
    _level->moveLauncherAndFriendlyBall(0);
    EXPECT_EQ(launcher().nState, 0);
    s().nLauncherFrozen = 0;
    s().bTutorial = 1;
    for (int32_t nStep : {0, 1, 2, 4}) {
        s()._nTutorialStep = nStep;
        _level->moveLauncherAndFriendlyBall(0);
        EXPECT_EQ(launcher().nState, 0) << nStep;
    }
    s()._nTutorialStep = 6;
    _level->moveLauncherAndFriendlyBall(0);
    EXPECT_EQ(launcher().nState, 2);
}

TEST_F(Launcher, ColoursFollowThePathAndTheTutorial) {
    _level->moveLauncherAndFriendlyBall(0);
    int32_t kinds[6];
    std::copy(launcher().nBallKind, launcher().nBallKind + 6, kinds);
    _level->selectFriendlyBallColors(0, false);
    EXPECT_TRUE(std::equal(kinds, kinds + 6, launcher().nBallKind)) << "colours still on the path are kept";
    s().bTutorial = 1;
    s()._nTutorialStep = 3;
    // No ball of the wave has colour 5, so the same value serves twice: the tutorial must keep it,
    // and normal play must replace it.
    launcher().nBallKind[0] = 5;
    _level->selectFriendlyBallColors(0, true);
    EXPECT_EQ(launcher().nBallKind[0], 5) << "early in the tutorial nothing changes";
    s().bTutorial = 0;
    _level->selectFriendlyBallColors(0, false);
    EXPECT_NE(launcher().nBallKind[0], 5) << "a colour no longer on the path is replaced";
    // The pointer's picture follows the loaded ball, so a new choice of colour has to update the
    // cursor too.
    EXPECT_EQ(_level->_input[0].nCursor, GLevel::_nCursorIdx[launcher().nBallKind[0]]);
    s().bMinigame = 1;
    _level->selectFriendlyBallColors(0, false);
    EXPECT_EQ(launcher().nBallKind[0], 7);
}

TEST_F(Launcher, MagnetDrawsAFallingItem) {
    s().nUpgrade[2] = 1;
    // The launcher's catch rectangle is then centred on x 400. At magnet level 1 an item 120 to
    // the side is within reach and one 160 away is not. The second call also shows that bMagnet is
    // worked out anew and does not stay set.
    _level->_input[0].x = 400;
    GCatchable &item = s()._catchable[0];
    item.nState = 1;
    item.fSpeedY = 1;
    item.pos = GPoint{400 + 120, 400};
    _level->moveLauncherAndFriendlyBall(0);
    EXPECT_TRUE(item.bMagnet);
    EXPECT_LT(double(item.fMagnetAccel), 0);
    item.pos = GPoint{400 + 160, 400};
    _level->moveLauncherAndFriendlyBall(0);
    EXPECT_FALSE(item.bMagnet);
}

TEST_F(LauncherFixture, ExplosionsMakeBothLaunchersPickTheirColoursAgain) {
    // Colour 1 lies on the path only in the run that a shot completes.
    const int32_t w = addWave({-1, 0, 1, 1, 2, 0}, 600);
    GBall shot = chaintest::makeBall(s(), 1, s()._wave[w].ball[3].fDistance);
    shot.nKind = 3;
    _level->insertBall(&shot, w, 3, false);
    // The shot joins the two balls of colour 1, all three explode, and colours 0 and 2 remain.
    // Launcher 0 loses its loaded ball and moves its next one up; launcher 1 keeps its 2 and needs
    // a new next ball.
    const int32_t kLoaded[2] = {1, 2}, kNext[2] = {0, 1};
    for (int32_t l = 0; l < 2; l++) {
        s().launcher[l].nState = 0;
        s().launcher[l].nBallKind[0] = kLoaded[l];
        s().launcher[l].nBallKind[5] = kNext[l];
    }
    _level->matchBallsOnPath();
    ASSERT_EQ(s().nExploded, 3);
    for (int32_t l = 0; l < 2; l++) {
        const GLauncher &launcher = s().launcher[l];
        SCOPED_TRACE(l);
        for (int32_t nSlot : {0, 5}) {
            const int32_t nKind = launcher.nBallKind[nSlot];
            EXPECT_TRUE(nKind == 0 || nKind == 2) << "slot " << nSlot << " holds " << nKind << ", not on the path";
        }
        EXPECT_NE(launcher.nBallKind[0], launcher.nBallKind[5]);
    }
    EXPECT_EQ(s().launcher[0].nBallKind[0], 0) << "the next ball moved up";
    EXPECT_EQ(_level->_input[0].nCursor, GLevel::_nCursorIdx[0]);
}

TEST_F(LauncherFixture, ALauncherWhoseShotFliesKeepsItsBallsThroughExplosions) {
    // A soul in flight while a run of colour 1, the launcher's next ball, explodes.
    const int32_t w = addWave({-1, 0, 1, 1, 2, 0}, 600);
    GBall shot = chaintest::makeBall(s(), 1, s()._wave[w].ball[3].fDistance);
    shot.nKind = 3;
    _level->insertBall(&shot, w, 3, false);
    // State 2 marks the launcher as busy, so the explosion must leave both of its slots alone,
    // even the next ball whose colour has just gone from the path.
    flyShot(7, GPoint{400, 450}, 0, -10);
    launcher().nBallKind[5] = 1;
    _level->matchBallsOnPath();
    ASSERT_EQ(s().nExploded, 3);
    EXPECT_EQ(launcher().nBallKind[0], 7) << "what was fired flies on";
    EXPECT_EQ(launcher().nBallKind[5], 1) << "picked when the shot ends";
    // The soul ends its flight off the screen and the launcher is ready with fresh colours.
    for (int32_t i = 0; i < 200 && launcher().nState == 2; i++)
        substeps(10);
    EXPECT_EQ(launcher().nState, 0);
    for (int32_t nSlot : {0, 5})
        EXPECT_TRUE(launcher().nBallKind[nSlot] == 0 || launcher().nBallKind[nSlot] == 2) << nSlot;
}
