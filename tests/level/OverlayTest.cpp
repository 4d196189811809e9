// Overlays while a level runs: the steam cycle and its push on flying shots, bumpers following
// their bodies, switch arrows, the drawing by layer and the sparks of a shot at a tunnel. The
// overlays are read from level-file sections each test writes.

#include "FakeGraphic.h"
#include "GBody.h"
#include "GOverlayRules.h"
#include "GParticleSystem.h"
#include "KIniReader.h"
#include "LauncherFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

using namespace leveltest;

namespace {

// Each vent is a timer that counts down from its period and starts again at the full period. It
// puffs from 2000 ms left down to 250 and pushes from 1750 down, so a period of 2000 has no gap
// and anything longer is silent until 2000 ms are left.
TEST(OverlayRules, ASteamVentsCycle) {
    // Ticks of 10 ms from a fresh vent: a 2000 ms vent always pushes or puffs; a 5000 ms vent
    // is silent for the first 3000 ms of each period.
    struct Case {
        double fPeriod;
        int32_t nLongestSilence;
        // For 5000, tick 300 brings the timer to 5000 - 3000 = 2000, the first puff. That first
        // silence is only 299 ticks long; later periods also pass through 5000 itself, so theirs
        // last 300, from 5000 down to 2010.
        int32_t nFirstSound;
    } cases[] = {{2000, 0, 1}, {5000, 300, 300}, {2500, 50, 50}};
    for (const Case &c : cases) {
        double t = c.fPeriod;
        int32_t nSilence = 0, nLongest = 0, nFirst = -1;
        // 2000 ticks are 20 seconds, enough for four whole periods of 5000 ms, so the silences
        // after a restart are measured too.
        for (int32_t nTick = 1; nTick <= 2000; nTick++) {
            t = GOverlayRules::steamTimer(t, 10, c.fPeriod);
            const bool bSound = GOverlayRules::steamPushes(t) || GOverlayRules::steamPuffs(t);
            if (bSound && nFirst < 0)
                nFirst = nTick;
            nSilence = bSound ? 0 : nSilence + 1;
            nLongest = std::max(nLongest, nSilence);
        }
        EXPECT_EQ(nLongest, c.nLongestSilence) << c.fPeriod;
        EXPECT_EQ(nFirst, c.nFirstSound) << c.fPeriod;
    }
    // A timer that reaches 0 restarts at the full period at once, and one that is not a number
    // recovers the same way.
    EXPECT_DOUBLE_EQ(GOverlayRules::steamTimer(10, 10, 2000), 2000);
    EXPECT_DOUBLE_EQ(GOverlayRules::steamTimer(NAN, 10, 2000), 2000);
    EXPECT_DOUBLE_EQ(GOverlayRules::steamTimer(500, 0, 2000), 500) << "later ticks of a frame see no time";

    // The push grows with the time left, 500 * t / 1750: 875 gives 250. The puff rises from 0.1 at
    // 2000 to full strength at 1750, so 1875, halfway, gives 0.55. At 240 the puffs have ended
    // while the push still fades.
    struct Strength {
        double t, fPush, fPuff;
        bool bPuffs;
    } strengths[] = {
        {2000, 0, 0.1, true}, {1875, 0, 0.55, true}, {1750, 500, 1, true},
        {875, 250, 1, true},  {250, 500.0 / 7, 1, true}, {240, 240 * 500 / 1750.0, 1, false},
    };
    for (const Strength &c : strengths) {
        EXPECT_EQ(GOverlayRules::steamPushes(c.t), c.fPush > 0) << c.t;
        if (c.fPush > 0) {
            EXPECT_NEAR(GOverlayRules::steamForce(c.t), c.fPush, 1e-9) << c.t;
        }
        EXPECT_EQ(GOverlayRules::steamPuffs(c.t), c.bPuffs) << c.t;
        EXPECT_NEAR(GOverlayRules::puffStrength(c.t), c.fPuff, 1e-9) << c.t;
    }

    // The countdown loses the elapsed time and gains 33 for each puff: 5 - 100 = -95, and three
    // puffs bring it to 4. A frame of 500 ms gives what 100 ms would, -100 + 4 * 33 = 32, so a
    // long stall cannot release a burst.
    struct Puffs {
        double fCountdown, fElapsed;
        int32_t nPuffs;
        double fAfter;
    } puffs[] = {{0, 10, 1, 23}, {5, 100, 3, 4}, {0, 500, 4, 32}, {20, 10, 0, 10}, {NAN, 10, 0, NAN}};
    for (const Puffs &c : puffs) {
        double fCountdown = c.fCountdown;
        EXPECT_EQ(GOverlayRules::duePuffs(fCountdown, c.fElapsed), c.nPuffs) << c.fCountdown << " " << c.fElapsed;
        // NaN compares false with everything, so EXPECT_NEAR could not accept it; it needs a check
        // of its own.
        if (std::isnan(c.fAfter)) {
            EXPECT_TRUE(std::isnan(fCountdown));
        } else {
            EXPECT_NEAR(fCountdown, c.fAfter, 1e-9);
        }
    }
}

// The steam point turns about the centre of the picture: the centre is (125, 220), the point lies
// 25 to its right, and 90 degrees put it 25 above, at (125, 195). The steam's direction for the
// same 90 degrees is down the screen, y growing downwards.
TEST(OverlayRules, WhereTheSteamBlows) {
    GOverlay o{};
    o.ptScreen = GPoint{100, 200};
    o.rcSrc = GRectangle{0, 0, 50, 40};
    o.ptSteam = GPoint{150, 220};
    o.fAngle = 90;
    const GPoint vent = GOverlayRules::ventPoint(o);
    EXPECT_NEAR(vent.x, 125, 1e-9);
    EXPECT_NEAR(vent.y, 195, 1e-9);
    const GVector down = GOverlayRules::steamDirection(90);
    EXPECT_NEAR(down.x, 0, 1e-12);
    EXPECT_NEAR(down.y, 1, 1e-12);

    // With the vent at (100, 100), a point counts up to somewhere between 42 and 43.5 to the side,
    // and 10 behind the vent still counts while 130 ahead does not. The cases at 90 and 180
    // degrees show that the box turns with the angle.
    struct Case {
        double fAngle, x, y;
        bool bIn;
    } cases[] = {
        {0, 150, 100, true},  {0, 150, 142, true}, {0, 150, 143.5, false}, {0, 90, 100, true},
        {0, 230, 100, false}, {90, 150, 100, false}, {90, 100, 150, true}, {180, 50, 100, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GOverlayRules::inSteam(GPoint{100, 100}, c.fAngle, GPoint{c.x, c.y}), c.bIn)
            << c.fAngle << ": " << c.x << "," << c.y;
}

TEST(OverlayRules, BumpersArrowsSparksAndMasks) {
    // The target is the middle of the way plus the sine of the phase times half its length, less
    // half the bumper's size: 200 + 0 - 20 = 180, and 200 + 100 - 20 = 280 at 90 degrees.
    EXPECT_DOUBLE_EQ(GOverlayRules::bumperTarget(0, 100, 300, 40), 180);
    EXPECT_DOUBLE_EQ(GOverlayRules::bumperTarget(90, 100, 300, 40), 280);
    EXPECT_NEAR(GOverlayRules::bumperTarget(270, 100, 300, 40), 80, 1e-9);
    // Each call covers a tenth of the distance left, here 10 of 100.
    EXPECT_DOUBLE_EQ(GOverlayRules::easeTowards(400, 300), 390);

    // An arrow turns one degree a call and lands exactly on its target when less than a degree is
    // left. A negative angle or NaN means no angle yet, and the arrow jumps straight to the
    // target.
    struct Turn {
        double fAngle, fTarget, fAfter;
    } turns[] = {{-1, 90, 90}, {0, 90, 1}, {89.5, 90, 90}, {100, 90, 99}, {90.9, 90, 90}, {NAN, 45, 45}};
    for (const Turn &c : turns)
        EXPECT_DOUBLE_EQ(GOverlayRules::turnArrow(c.fAngle, c.fTarget), c.fAfter) << c.fAngle;

    // A spark adds 100 to the timer: 0 - 10 + 100 = 90. At -100 a spark is still due, but a timer
    // further behind, as -50 - 60 = -110, restarts at 100 without one. No elapsed time gives no
    // spark, even at 0.
    struct Sparks {
        double fTimer, fElapsed;
        int32_t nSparks;
        double fAfter;
    } sparks[] = {{0, 10, 1, 90}, {0, 0, 0, 0}, {-50, 60, 0, 100}, {50, 10, 0, 40}, {-90, 10, 1, 0}};
    for (const Sparks &c : sparks) {
        double fTimer = c.fTimer;
        EXPECT_EQ(GOverlayRules::dueSparks(fTimer, c.fElapsed), c.nSparks) << c.fTimer << " " << c.fElapsed;
        EXPECT_DOUBLE_EQ(fTimer, c.fAfter);
    }

    // Masks 0 to 10 map to pictures 110 to 120 and the rest to -1. The range has to be checked
    // before adding, since 110 + INT32_MAX overflows.
    struct Mask {
        int32_t nMask, nPicture;
    } masks[] = {{0, 110}, {1, 111}, {10, 120}, {11, -1}, {-5, -1}, {INT32_MIN, -1}, {INT32_MAX, -1}};
    for (const Mask &c : masks)
        EXPECT_EQ(GOverlayRules::maskPicture(c.nMask), c.nPicture) << c.nMask;
}

class OverlayTest : public LauncherFixture {
protected:
    /** Reads overlay sections into the level. */
    void readOverlays(const std::string &szText) {
        writeConfig("overlays.ini", szText);
        KIniReader reader;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(reader.setIni(GGame::getPath("overlays.ini", G_PATH_CONFIG)));
        ASSERT_TRUE(_level->readLevelOverlays(&reader, "overlays.ini"));
    }
    /** One tick of the overlays with 10 ms elapsed, and the world's substeps. */
    void tick() {
        // The elapsed time is set by hand because no level loop runs here. The overlays move
        // first, so what they do to a body shows in the substeps of the same tick.
        _level->_fElapsedMillis = 10;
        _level->moveOverlays();
        for (int32_t i = 0; i < 10; i++)
            GBody::moveAll();
    }
    GVector shotVelocity() {
        GVector v;
        launcher().body[0].getLinearVelocity(v);
        return v;
    }
};

/** A steam vent at (300, 220) blowing along +x (its box from x 300 to 400, y 195 to 245). */
std::string steam(double fPeriod) {
    // The source corners are inclusive, so 0 to 39 makes a picture 40 wide. The steam offset (0,
    // 20) puts the vent halfway down its left edge. The cast keeps the period a whole number in
    // the text.
    return "[overlay1]\ntype=steam\nmask=1\nxsrctopleft=0\nysrctopleft=0\nxsrcbottomright=39\nysrcbottomright=39\n"
           "xscreen=300\nyscreen=200\nxsteamoffs=0\nysteamoffs=20\nsteamperiod=" +
           std::to_string(int(fPeriod)) + "\n";
}

TEST_F(OverlayTest, SteamPushesAFlyingShotAlongItsWay) {
    readOverlays(steam(2000));
    flyShot(0, GPoint{350, 220}, 0, 0);
    // 2000 ms into the period the vent only puffs; from 1750 on (the 25th tick) it pushes.
    for (int32_t i = 0; i < 24; i++)
        tick();
    // After 24 ticks 1760 ms are left, one tick short of the push, so the speed is still exactly
    // 0.
    EXPECT_EQ(shotVelocity().x, 0);
    EXPECT_GT(_level->_particles[2]._nCount, 0) << "it puffs from the start";
    tick();
    const GVector v = shotVelocity();
    EXPECT_GT(v.x, 0);
    EXPECT_NEAR(v.y, 0, 1e-6);
}

TEST_F(OverlayTest, SteamLeavesSoulsAndShotsOutsideItsBoxAlone) {
    // The first case differs from a pushed shot only in its kind, the last only in its state. The
    // other two are 80 to the side of the steam and 50 behind the vent.
    struct Case {
        int32_t nKind;
        GPoint at;
        int32_t nState;
    } cases[] = {{7, {350, 220}, 2}, {0, {350, 300}, 2}, {0, {250, 220}, 2}, {0, {350, 220}, 0}};
    for (const Case &c : cases) {
        readOverlays(steam(2000));
        flyShot(c.nKind, c.at, 0, 0);
        launcher().nState = c.nState;
        // 100 ticks go well past the 25th, where the push begins, so a shot wrongly included would
        // have gained speed.
        for (int32_t i = 0; i < 100; i++)
            tick();
        EXPECT_EQ(shotVelocity().x, 0) << c.nKind << " at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(OverlayTest, ALongPeriodVentIsSilentForItsFirst3000Ms) {
    readOverlays(steam(5000));
    flyShot(0, GPoint{350, 220}, 0, 0);
    // 299 ticks leave 2010 ms; the 300th reaches 2000 and puffs, and 25 more reach 1750, where the
    // push starts.
    for (int32_t i = 0; i < 299; i++)
        tick();
    EXPECT_EQ(_level->_particles[2]._nCount, 0);
    EXPECT_EQ(shotVelocity().x, 0);
    tick();
    EXPECT_GT(_level->_particles[2]._nCount, 0);
    for (int32_t i = 0; i < 25; i++)
        tick();
    EXPECT_GT(shotVelocity().x, 0);
}

TEST_F(OverlayTest, ABumperFollowsItsBodyAndSlidesBackToItsPlace) {
    readOverlays("[overlay1]\ntype=bumper\nmask=1\nxsrcbottomright=39\nysrcbottomright=39\nxscreen=300\n"
                 "yscreen=200\n[overlay2]\ntype=bumper\nmask=1\nxsrcbottomright=39\nysrcbottomright=39\n"
                 "xscreen=500\nanimtype=vertical\nanimmin=100\nanimmax=300\nanimspeed=360\n");
    GOverlay &fixed = s().overlay[0];
    GOverlay &animated = s().overlay[1];
    EXPECT_NEAR(double(animated.ptScreen.y), 180, 1e-4) << "it starts in the middle of its way";
    // The body's position is its centre, so (360, 220) puts the 40 wide picture at x 340, 40 away
    // from its place. One tick takes back a tenth of that, 4.
    fixed.body.setPosition(360, 220);
    tick();
    EXPECT_NEAR(double(fixed.ptScreen.x), 340 - 4, 1e-4);
    GPoint centre;
    fixed.body.getPosition(centre);
    EXPECT_NEAR(centre.x, 356, 1e-4);
    // The animated one jumps 90 degrees a tick: its place is now 100 further, and it slides a
    // tenth of the way there.
    EXPECT_NEAR(double(animated.fAnimPhase), 90, 1e-9);
    // ptPos is the place the bumper is heading for, ptScreen where it is now: 180 + (280 - 180) /
    // 10 = 190.
    EXPECT_NEAR(double(animated.ptPos.y), 280, 1e-9);
    EXPECT_NEAR(double(animated.ptScreen.y), 190, 1e-4);
    for (int32_t i = 0; i < 40; i++)
        tick();
    // 36 were left after the first tick and each further tick keeps nine tenths, so about 0.53
    // remains after 40: the bumper nears its place without quite landing on it.
    EXPECT_NEAR(double(fixed.ptScreen.x), 300 + 36 * std::pow(0.9, 40), 1e-3);
    EXPECT_NEAR(double(fixed.ptScreen.y), 200, 1e-3);
}

TEST_F(OverlayTest, ArrowsTurnWithTheirSwitchAndAreDrawnWithTheirOverlay) {
    // Switch numbers in the level file count from 1, so switch=1 is _switch[0]. Its kind picks the
    // arrow's angle: 1 the main one, 2 the alternative.
    s()._nSwitchCount = 1;
    s()._switch[0].nKind = 1;
    const std::string szArrow = "xarrowtopleft=40\nyarrowtopleft=0\nxarrowbottomright=49\nyarrowbottomright=9\n"
                                "xarrowscreenoffs=5\nyarrowscreenoffs=6\narrowmainangle=90\narrowaltangle=180\n";
    readOverlays("[overlay1]\ntype=mask\nmask=2\nxsrcbottomright=39\nysrcbottomright=39\nxscreen=300\nyscreen=200\n"
                 "switch=1\n" + szArrow +
                 "[overlay2]\ntype=tunnel\nmask=2\nxsrcbottomright=39\nysrcbottomright=39\nswitch=2\n" + szArrow +
                 "[overlay3]\ntype=mask\nmask=2\nlayer=1\nxsrcbottomright=39\nysrcbottomright=39\n");
    tick();
    EXPECT_DOUBLE_EQ(double(s().overlay[0].fArrowAngle), 90) << "the first tick jumps";
    EXPECT_DOUBLE_EQ(double(s().overlay[1].fArrowAngle), -1) << "switch 2 does not exist";
    s()._switch[0].nKind = 2;
    tick();
    EXPECT_DOUBLE_EQ(double(s().overlay[0].fArrowAngle), 91);
    // 89 ticks are enough from 91 to 180; the rest show that the arrow stops there.
    for (int32_t i = 0; i < 100; i++)
        tick();
    EXPECT_DOUBLE_EQ(double(s().overlay[0].fArrowAngle), 180);
    EXPECT_DOUBLE_EQ(double(s().overlay[1].fArrowAngle), -1);

    auto *lpPicture = new FakeGraphic();
    // Picture 112 is the one for mask 2, which all three overlays use, so this one fake sees every
    // blit.
    GGame::_lpGfx[112] = lpPicture;
    _level->blitOverlays(0);
    const auto blits = lpPicture->named("blitAlphaRectFxF");
    ASSERT_EQ(blits.size(), 3u) << "the mask with its arrow, the tunnel without one";
    // The second blit is the arrow: its source starts at x 40, it lands at the overlay's (300,
    // 200) plus the offset (5, 6), and its angle is passed negated.
    EXPECT_EQ(blits[1].fArgs[0], 40);
    EXPECT_EQ(blits[1].fArgs[4], 305);
    EXPECT_EQ(blits[1].fArgs[5], 206);
    EXPECT_EQ(blits[1].fArgs[6], -180);
    lpPicture->clear();
    _level->blitOverlays(1);
    EXPECT_EQ(lpPicture->named("blitAlphaRectFxF").size(), 1u);

    // A mask number out of the pictures' range (a damaged record) draws nothing.
    lpPicture->clear();
    s().overlay[0].nMask = 1000;
    // 110 - 110 is 0, an index that looks valid, so the mask itself has to be checked and not only
    // the sum.
    s().overlay[1].nMask = -110;
    _level->blitOverlays(0);
    EXPECT_EQ(lpPicture->named("blitAlphaRectFxF").size(), 0u);
}

TEST_F(OverlayTest, AShotAtATunnelSparks) {
    flyShot(0, GPoint{350, 220}, 0, 0);
    launcher().fSparkTimer[0] = 0;
    _level->_fElapsedMillis = 10;
    _level->showFriendlyBallTunnelCollision(0, 0);
    EXPECT_EQ(_level->_particles[1]._nCount, 1);
    EXPECT_DOUBLE_EQ(double(launcher().fSparkTimer[0]), 90);
    _level->showFriendlyBallTunnelCollision(0, 7);
    _level->showFriendlyBallTunnelCollision(2, 0);
    launcher().nState = 0;
    // The timer is made due again, so only the launcher's state can hold the spark back.
    launcher().fSparkTimer[0] = 0;
    _level->showFriendlyBallTunnelCollision(0, 0);
    EXPECT_EQ(_level->_particles[1]._nCount, 1);
}

} // namespace
