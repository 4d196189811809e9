// Path switches on small level files: where a side path's ends are found on the main path, the
// five-switch table, and a train of three waves crossing a switch as one, backing out of it and
// coming back onto the main path after it.

#include "ChainFixture.h"
#include "GBallPath.h"
#include "GSwitchHandOver.h"
#include "LevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace leveltest;

namespace {

/** A main path from (0, 300) to (800, 300) and a side path from (400 + dx, 300 + dy) that
 *  bulges below it and ends at (600 + ex, 300 + ey). */
std::string switchPaths(double dx = 0, double dy = 0, double ex = 0, double ey = 0) {
    char szText[400];
    snprintf(szText, sizeof(szText),
             "*V2,2\n"
             "*P,#ff0000\nM,0,0,300\nC,0,150,300,250,300,400,300\nC,0,550,300,650,300,800,300\n"
             "*P,#00ff00\nM,0,%g,%g\nC,0,400,460,600,460,%g,%g\n",
             400 + dx, 300 + dy, 600 + ex, 300 + ey);
    return szText;
}

const char *const kSwitchSection = "[switch1]\nmain=#ff0000\nalt=#00ff00\ndefault=alt\n";

class SwitchTest : public LevelFixture {
protected:
    GState &slot() { return _level->state(); }

    /** Reads a level of the two paths and the given sections into a fresh slot. */
    void readSwitchLevel(const std::string &szPaths, const std::string &szSections) {
        _level->setup();
        writeConfig("switch.fpt", szPaths);
        writeLevel(szSections, "background=1\npath=switch.fpt\n");
        ASSERT_EQ(readLevel(), "");
    }

    /** The train keeps to one way: on the side path (no ball on the main path between the
     *  switch's two points) or on the main path (no ball on the side path). */
    void expectOneWay(bool bSide, const char *lpszWhen) {
        const GState &s = slot();
        const GSwitch &sw = s._switch[0];
        for (int32_t w = 0; w < s._nWaveCount; w++)
            for (int32_t i = 0; i < s._wave[w].nBalls; i++) {
                const GBall &b = s._wave[w].ball[i];
                const double d = b.fDistance;
                const bool bBetween = b.nPath == sw.nMainPath && d > double(sw.fEntry) + 1 && d < double(sw.fExit) - 1;
                EXPECT_FALSE(bSide ? bBetween : b.nPath == sw.nSidePath)
                    << lpszWhen << ": wave " << w << " ball " << i << " on " << b.nPath << " at " << d;
            }
    }

    int32_t ballsOn(int32_t nPath) {
        int32_t n = 0;
        const GState &s = slot();
        for (int32_t w = 0; w < s._nWaveCount; w++)
            for (int32_t i = 0; i < s._wave[w].nBalls; i++)
                n += s._wave[w].ball[i].nPath == nPath;
        return n;
    }

    int32_t totalBalls() {
        int32_t n = 0;
        for (int32_t w = 0; w < slot()._nWaveCount; w++)
            n += slot()._wave[w].nBalls;
        return n;
    }

    /** A pushing wave and two pushed waves ahead of it, 80 apart, the front ball at 360. */
    void placeTrain() {
        GState &s = slot();
        chaintest::addMovingWave(s, {-1, 0, 1}, 134);
        chaintest::addMovingWave(s, {2, 3}, 247);
        chaintest::addMovingWave(s, {0, 1}, 360);
        for (int32_t w = 0; w < 3; w++)
            s._wave[w].fSpeed = 2;
    }
};

TEST_F(SwitchTest, TheSidePathsEndsAreFoundWithinTwoPixels) {
    struct Case {
        double dx, dy, ex, ey;
        double fEntry, fExit;
    } cases[] = {
        {0, 0, 0, 0, 400, 600},
        {0, 2, 0, -2, 400, 600},    // 2 pixels off on one axis still meet the path
        {2, 2, -2, 2, 402, 598},
        {0, 3, 0, 0, -1, 600},      // 3 pixels off: no point of the main path is close enough
        {0, 0, 0, -3, 400, -1},
        {0.4, 0, 0, 0, 400, 600},   // the nearest whole-unit sample wins
        {0.6, 0, 0, 0, 401, 600},
    };
    for (const Case &c : cases) {
        readSwitchLevel(switchPaths(c.dx, c.dy, c.ex, c.ey), kSwitchSection);
        const GSwitch &sw = slot()._switch[0];
        EXPECT_EQ(slot()._nSwitchCount, 1);
        EXPECT_NEAR(double(sw.fEntry), c.fEntry, 1e-6) << c.dx << "," << c.dy;
        EXPECT_NEAR(double(sw.fExit), c.fExit, 1e-6) << c.ex << "," << c.ey;
    }
}

TEST_F(SwitchTest, ASixthSwitchFindsNoRoom) {
    readSwitchLevel(switchPaths(), kSwitchSection);
    GState &s = slot();
    for (int32_t i = 1; i < GState::kMaxSwitches; i++)
        EXPECT_TRUE(_level->addSwitch(0, 1, i % 2 == 0));
    ASSERT_EQ(s._nSwitchCount, 5);
    const GSwitch last = s._switch[4];
    const GPuzzle firstPuzzle = s.puzzle[0];
    EXPECT_FALSE(_level->addSwitch(1, 0, true));
    EXPECT_EQ(s._nSwitchCount, 5);
    EXPECT_EQ(s._switch[4].nMainPath, last.nMainPath);
    EXPECT_EQ(s.nPuzzles, 0) << "the word after the table is left alone";
    EXPECT_EQ(memcmp(&s.puzzle[0], &firstPuzzle, sizeof(GPuzzle)), 0);

    // A damaged count refuses as well.
    s._nSwitchCount = -3;
    EXPECT_FALSE(_level->addSwitch(0, 1, true));
    s._nSwitchCount = 77;
    EXPECT_FALSE(_level->addSwitch(0, 1, true));
}

TEST(SwitchHandOverLength, ABallLeavingASidePathIsMeasuredOnThePathItIsOnNow) {
    // Switch 0 brings a ball past the end of side path 1 back onto path 0; a second switch of
    // which path 0 is the side path must measure it against path 0's length, not path 1's, and
    // so leave it there.
    auto s = chaintest::makeState();
    chaintest::setStraightPath(*s, 0, 0, 300, 800);
    chaintest::addSideSwitch(*s, 200, 600, 2);
    GSwitch &back = s->_switch[s->_nSwitchCount++];
    back = GSwitch{1, 1, 0, 20, 100};
    const double L = GBallPath::length(*s, 1);
    ASSERT_LT(L, 605) << "measured against the side path's length it would be handed over again";
    GBall ball = chaintest::makeBall(*s, 1, L + 5, 1);
    GSwitchHandOver::checkExit(*s, ball);
    EXPECT_EQ(ball.nPath, 0);
    EXPECT_DOUBLE_EQ(double(ball.fDistance), 605);
}

TEST_F(SwitchTest, ATrainCrossesTheSwitchAsOneBacksOutAndComesBackOnTheMainPath) {
    for (int32_t nKind : {2, 1}) {
        const bool bSide = nKind == 2;
        readSwitchLevel(switchPaths(), bSide ? kSwitchSection : "[switch1]\nmain=#ff0000\nalt=#00ff00\ndefault=main\n");
        GState &s = slot();
        const GSwitch &sw = s._switch[0];
        ASSERT_NEAR(double(sw.fEntry), 400, 1e-6);
        placeTrain();
        const int32_t nBalls = totalBalls();

        // Forward until the pusher has passed the switch's first point. The front wave's front
        // ball chose the way; the waves behind follow it whatever the switch says later.
        int32_t nTicks = 0;
        for (; nTicks < 2000; nTicks++) {
            chainTick(*_level);
            expectOneWay(bSide, "forward");
            if (HasFailure())
                return;
            if (s._wave[2].ball[1].nPath == 1)
                s._switch[0].nKind = 1;
            const GBall &pusher = s._wave[0].ball[0];
            if (pusher.nPath == 1 || double(pusher.fDistance) > double(sw.fEntry) + 20)
                break;
        }
        ASSERT_LT(nTicks, 2000);
        ASSERT_EQ(s._nWaveCount, 3);
        EXPECT_EQ(totalBalls(), nBalls);
        EXPECT_EQ(ballsOn(1), bSide ? nBalls : 0) << "kind " << nKind;

        // The waves back up (a rewind): every ball leaves the side path at its start and comes
        // back onto the main path before the first point, still 33 apart.
        s.bonus[0].nKind = 2;
        for (int32_t w = 0; w < 3; w++)
            s._wave[w].bTimeBonus = 1;
        for (nTicks = 0; nTicks < 2000 && (nTicks < 20 || ballsOn(0) < nBalls); nTicks++) {
            chainTick(*_level);
            expectOneWay(bSide, "backing");
            if (HasFailure())
                return;
        }
        ASSERT_EQ(ballsOn(0), nBalls);
        for (int32_t w = 0; w < 3; w++) {
            const GWave &wave = s._wave[w];
            if (bSide) {
                EXPECT_LT(double(wave.ball[wave.nBalls - 1].fDistance), double(sw.fEntry));
            }
            for (int32_t i = 1; i < wave.nBalls; i++)
                EXPECT_NEAR(double(wave.ball[i].fDistance) - double(wave.ball[i - 1].fDistance), 33, 1e-6);
        }

        // Forward again, all the way: the train takes its way and comes back onto the main path
        // after the switch's second point.
        s._switch[0].nKind = nKind;
        s.bonus[0].nKind = -1;
        for (int32_t w = 0; w < 3; w++)
            s._wave[w].bTimeBonus = 0;
        for (nTicks = 0; nTicks < 3000; nTicks++) {
            chainTick(*_level);
            expectOneWay(bSide, "again");
            if (HasFailure())
                return;
            const GBall &pusher = s._wave[0].ball[0];
            if (pusher.nPath == 0 && double(pusher.fDistance) > double(sw.fExit))
                break;
        }
        ASSERT_LT(nTicks, 3000);
        EXPECT_EQ(ballsOn(0), nBalls);
        for (int32_t w = 0; w < 3; w++)
            for (int32_t i = 1; i < s._wave[w].nBalls; i++)
                EXPECT_NEAR(double(s._wave[w].ball[i].fDistance) - double(s._wave[w].ball[i - 1].fDistance), 33, 1e-6);
        _level->cleanup();
    }
}

} // namespace
