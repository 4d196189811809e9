// The aiming guide: its trace as a pure function of the record (length, screen edge, bumpers,
// balls, puzzle cells, the sixteen segments), when and how long a launcher shows it, its drawing
// and particles, and a shot flying along it off a bumper.

#include "FakeGraphic.h"
#include "GAimTrace.h"
#include "GBody.h"
#include "GLauncherRules.h"
#include "GParticleSystem.h"
#include "KIniReader.h"
#include "LauncherFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace leveltest;
using GAimTrace::GEnd;

namespace {

constexpr double kUp = -90, kDown = 90;

double length(const GAimTrace::GSegment &seg) {
    return std::hypot(seg.end.x - seg.start.x, seg.end.y - seg.start.y);
}

/** A bumper overlay (type 3) of size w x w with its centre at (cx, cy). */
void addBumper(GState &s, double cx, double cy, double w = 40) {
    GOverlay &o = s.overlay[s.nOverlays++];
    o = GOverlay{};
    o.nType = 3;
    o.nMask = 1;
    o.rcSrc = GRectangle{0, 0, w, w};
    o.ptScreen = GPoint{cx - w / 2, cy - w / 2};
}

/** The direction after bouncing off a circle's centre: the normal part of the way in, times
 *  -2.2, the tangential part kept. */
double reflected(double fAngle, const GPoint &at, const GPoint &centre) {
    const double a = fAngle * std::numbers::pi / 180;
    const double d = std::hypot(at.x - centre.x, at.y - centre.y);
    const double nx = (at.x - centre.x) / d, ny = (at.y - centre.y) / d;
    const double vx = std::cos(a), vy = std::sin(a), vn = vx * nx + vy * ny;
    return std::atan2(vy - vn * ny - 2.2 * vn * ny, vx - vn * nx - 2.2 * vn * nx) * 180 / std::numbers::pi;
}

TEST(AimTrace, StraightToTheScreenEdgeOrItsLength) {
    auto s = chaintest::makeState();
    GAimTrace::GTrace t = GAimTrace::trace(*s, GPoint{400, 500}, kUp, GAimTrace::kUnlimited);
    EXPECT_EQ(t.nEnd, GEnd::Screen);
    ASSERT_EQ(t.nSegments, 1);
    EXPECT_NEAR(t.segment[0].start.y, 488, 1e-9) << "12 ahead of the muzzle";
    EXPECT_NEAR(t.endPoint.y, -37, 1e-6);
    EXPECT_NEAR(t.endPoint.x, 400, 1e-6);
    EXPECT_EQ(t.fLength, 525);

    // Upgrade 2: 300 long, from where it starts.
    t = GAimTrace::trace(*s, GPoint{400, 500}, kUp, 300);
    EXPECT_EQ(t.nEnd, GEnd::Length);
    EXPECT_EQ(t.fLength, 300);
    EXPECT_NEAR(length(t.segment[0]), 300, 1e-6);
    EXPECT_NEAR(t.endPoint.y, 188, 1e-6);

    // Out of the screen sideways, on a slant.
    t = GAimTrace::trace(*s, GPoint{700, 500}, -30, GAimTrace::kUnlimited);
    EXPECT_EQ(t.nEnd, GEnd::Screen);
    EXPECT_GT(t.endPoint.x, 836);
    EXPECT_GT(t.endPoint.y, 400);

    // A direction that is not a number ends at once.
    t = GAimTrace::trace(*s, GPoint{400, 500}, NAN, GAimTrace::kUnlimited);
    EXPECT_EQ(t.nEnd, GEnd::Screen);
    EXPECT_EQ(t.nSegments, 1);
    EXPECT_EQ(t.fLength, 0);
}

TEST(AimTrace, BumpersTurnItAndTheLastOneIsPassedOver) {
    auto s = chaintest::makeState();
    addBumper(*s, 400, 220);
    // Head on: met 0.8 x 20 + 13 = 29 before the centre, straight back down.
    GAimTrace::GTrace t = GAimTrace::trace(*s, GPoint{400, 500}, kUp, GAimTrace::kUnlimited);
    ASSERT_EQ(t.nSegments, 2) << "still within its reach after the bounce, it is not met again";
    EXPECT_NEAR(t.segment[0].end.y, 248, 1e-6);
    EXPECT_NEAR(t.segment[1].fAngle, kDown, 1e-6);
    EXPECT_EQ(t.nEnd, GEnd::Screen);
    EXPECT_GT(t.endPoint.y, 592);

    // Off centre: the normal part reversed and grown by 2.2.
    for (const double x : {390.0, 412.0, 423.0}) {
        t = GAimTrace::trace(*s, GPoint{x, 500}, kUp, GAimTrace::kUnlimited);
        ASSERT_EQ(t.nSegments, 2) << x;
        const GPoint at = t.segment[0].end;
        EXPECT_LT(std::hypot(at.x - 400, at.y - 220), 29) << x;
        EXPECT_NEAR(t.segment[1].fAngle, reflected(kUp, at, GPoint{400, 220}), 1e-9) << x;
        EXPECT_NEAR(t.segment[1].start.y, at.y, 1e-12);
    }
    // Beside it: no bounce.
    t = GAimTrace::trace(*s, GPoint{430, 500}, kUp, GAimTrace::kUnlimited);
    EXPECT_EQ(t.nSegments, 1);
}

TEST(AimTrace, SixteenSegmentsStillEndSomewhere) {
    auto s = chaintest::makeState();
    addBumper(*s, 400, 220);
    addBumper(*s, 400, 450);
    // Between two bumpers head on: it goes back and forth, each bounce off the other one.
    const GAimTrace::GTrace t = GAimTrace::trace(*s, GPoint{400, 350}, kUp, GAimTrace::kUnlimited);
    EXPECT_EQ(t.nSegments, GAimTrace::kMaxSegments);
    EXPECT_EQ(t.nEnd, GEnd::Segments);
    EXPECT_NEAR(t.endPoint.x, 400, 1e-6);
    EXPECT_NEAR(t.endPoint.y, t.segment[15].end.y, 1e-12);
    for (int32_t i = 1; i < t.nSegments; i++)
        EXPECT_NEAR(t.segment[i].fAngle, i % 2 ? kDown : kUp, 1e-6) << i;
    // With a length limit the limit comes first.
    EXPECT_EQ(GAimTrace::trace(*s, GPoint{400, 350}, kUp, 300).nEnd, GEnd::Length);
}

TEST(AimTrace, BallsAndTheEndsOfWaves) {
    auto s = chaintest::makeState();
    chaintest::setStraightPath(*s, 0, 100, 300, 600);
    // Balls at x 300 to 366 on y 300 (distances 200 to 266).
    const int32_t w = chaintest::addMovingWave(*s, {-1, 1, 2}, 266);
    struct Case {
        double x;
        GEnd nEnd;
        double fEndY;
    } cases[] = {
        {333, GEnd::Ball, 330 - 14},     // straight onto the middle ball, met within 30
        {396, GEnd::Ball, 323 - 14},     // beside the front ball: met 15.5 ahead of it
        {270, GEnd::Ball, 324 - 14},     // behind the pusher: met 16.5 behind it
        {420, GEnd::Screen, 0},
    };
    for (const Case &c : cases) {
        const GAimTrace::GTrace t = GAimTrace::trace(*s, GPoint{c.x, 560}, kUp, GAimTrace::kUnlimited);
        EXPECT_EQ(t.nEnd, c.nEnd) << c.x;
        if (c.nEnd == GEnd::Ball) {
            EXPECT_NEAR(t.endPoint.y, c.fEndY, 1.01) << c.x << ": whole pixels decide";
        }
    }
    // Balls not on a layer, exploding balls and waves not moving are not met.
    GWave &wave = s->_wave[w];
    wave.ball[1].nLayer = 32767;
    wave.ball[2].nState = 1;
    wave.ball[0].nState = 1;
    EXPECT_EQ(GAimTrace::trace(*s, GPoint{333, 560}, kUp, GAimTrace::kUnlimited).nEnd, GEnd::Screen);
    wave.ball[1].nLayer = 0;
    wave.nState = 4;
    EXPECT_EQ(GAimTrace::trace(*s, GPoint{333, 560}, kUp, GAimTrace::kUnlimited).nEnd, GEnd::Screen);
}

TEST(AimTrace, PuzzleCells) {
    auto s = chaintest::makeState();
    GPuzzle &grid = s->puzzle[0];
    grid.setPosition(382, 100);
    grid.setSize(1, 1);
    grid.initialize(4, 1);
    s->nPuzzles = 1;
    const GAimTrace::GTrace t = GAimTrace::trace(*s, GPoint{400, 500}, kUp, GAimTrace::kUnlimited);
    EXPECT_EQ(t.nEnd, GEnd::Puzzle);
    EXPECT_NEAR(t.endPoint.y, 118 + 27 - 14, 1e-6);
    s->nPuzzles = 0;
    EXPECT_EQ(GAimTrace::trace(*s, GPoint{400, 500}, kUp, GAimTrace::kUnlimited).nEnd, GEnd::Screen);
}

TEST(AimTrace, WhoShowsAGuideAndHowLong) {
    auto s = chaintest::makeState();
    strcpy(s->szLauncherPath, "launcherdef.fpt");
    s->launcher[0].nState = 0;
    s->launcher[1].nState = -1;
    struct Case {
        int32_t nUpgrade, nBonusKind, nBonusLauncher;
        double fLength;
    } cases[] = {
        {0, -1, -1, GAimTrace::kNoGuide}, {1, -1, -1, 200}, {2, -1, -1, 300}, {4, -1, -1, 500},
        {0, 9, 0, GAimTrace::kUnlimited}, {2, 9, 1, 300},   {-3, -1, -1, GAimTrace::kNoGuide},
    };
    for (const Case &c : cases) {
        s->nUpgrade[0] = c.nUpgrade;
        s->bonus[3].nKind = c.nBonusKind;
        s->bonus[3].nLauncher = c.nBonusLauncher;
        EXPECT_EQ(GAimTrace::guideLength(*s, 0), c.fLength) << c.nUpgrade << " " << c.nBonusKind;
    }
    s->bonus[3].nKind = -1;
    s->nUpgrade[0] = 0;
    strcpy(s->szLauncherPath, "mine.fpt");
    s->bStarted = 1;
    EXPECT_EQ(GAimTrace::guideLength(*s, 0), GAimTrace::kUnlimited) << "a launcher path of the level's own";
    strcpy(s->szLauncherPath, "launcherdef.fpt");
    EXPECT_EQ(GAimTrace::guideLength(*s, 0), GAimTrace::kNoGuide) << "play having begun is not a path of its own";

    EXPECT_TRUE(GAimTrace::showsGuide(*s, 0, 1));
    EXPECT_FALSE(GAimTrace::showsGuide(*s, 0, 0));
    EXPECT_FALSE(GAimTrace::showsGuide(*s, 1, 1)) << "no launcher";
    EXPECT_FALSE(GAimTrace::showsGuide(*s, 2, 1));
    for (uint8_t *lpFlag : {&s->_bChainAtExit, &s->_bChainCleared, &s->_bStopGuide[0], &s->_bStopGuide[1]}) {
        *lpFlag = 1;
        EXPECT_FALSE(GAimTrace::showsGuide(*s, 0, 1));
        *lpFlag = 0;
    }
}

class AimingGuideTest : public LauncherFixture {
protected:
    void SetUp() override {
        LauncherFixture::SetUp();
        GGame::_lpGammaGraphics = _lines = new FakeGraphic();
        GGame::_lpGfx[G_GFX_PARTICLES] = _particles = new FakeGraphic();
        for (double &fTime : GGame::_fFrameTime)
            fTime = 10;
        s().nUpgrade[0] = 2;
        strcpy(s().szLauncherPath, "launcherdef.fpt");
        _level->_launcherFade[0].startFade(1, 1, 0, 0);
    }
    void TearDown() override {
        GGame::_lpGammaGraphics = nullptr;
        delete _lines;
        LauncherFixture::TearDown();
    }
    FakeGraphic *_lines = nullptr;
    FakeGraphic *_particles = nullptr;
};

TEST_F(AimingGuideTest, ItIsDrawnAsABandInTheLaunchersOwnColour) {
    GLauncher &l = launcher();
    l.nState = 0;
    l.nBallKind[0] = 1;
    l.pos = GPoint{305, 518};
    l.fAngle = 0;
    _level->blitLauncherAccuracyShot(0);
    const auto quads = _lines->named("drawArbitraryQuad");
    const auto lines = _lines->named("drawLine");
    ASSERT_EQ(quads.size(), 2u);
    ASSERT_EQ(lines.size(), 33u);
    // The muzzle at (402.5, 536), the guide from 12 above it, 300 long.
    EXPECT_FLOAT_EQ(lines[16].fArgs[0], 402.5f);
    EXPECT_NEAR(lines[16].fArgs[1], 524, 1e-3);
    EXPECT_NEAR(lines[16].fArgs[3], 224, 1e-3);
    EXPECT_FLOAT_EQ(quads[0].fArgs[11], 0.25f);
    // A third of the way from colour 1 (252, 30, 4) to white.
    EXPECT_NEAR(lines[0].fArgs[4], (252 + 1) / 255.0, 1e-6);
    EXPECT_NEAR(lines[0].fArgs[5], (30 + 75) / 255.0, 1e-6);
    EXPECT_NEAR(lines[0].fArgs[6], (4 + 251 / 3.0) / 255.0, 1e-6);
    EXPECT_GT(_level->_particles[2]._nCount, 0) << "the first segment's end sparkles";

    // The second launcher's guide takes its own ball's colour and its own visibility.
    GLauncher &second = s().launcher[1];
    second = l;
    second.nBallKind[0] = 3;
    _lines->clear();
    _level->_launcherFade[1].startFade(0, 0, 0, 0);
    _level->blitLauncherAccuracyShot(1);
    EXPECT_TRUE(_lines->named("drawLine").empty());
    _level->_launcherFade[1].startFade(1, 1, 0, 0);
    _level->blitLauncherAccuracyShot(1);
    const auto second_lines = _lines->named("drawLine");
    ASSERT_EQ(second_lines.size(), 33u);
    EXPECT_NEAR(second_lines[0].fArgs[4], (81 + 58) / 255.0, 1e-6);

    // No upgrade: no guide.
    _lines->clear();
    s().nUpgrade[0] = 0;
    _level->blitLauncherAccuracyShot(0);
    EXPECT_TRUE(_lines->names().empty());
}

TEST_F(AimingGuideTest, ItStartsAtTheLoadedBallThroughACatchAndASwap) {
    GLauncher &l = launcher();
    l.nBallKind[0] = 1;
    l.pos = GPoint{305, 518};
    struct Case {
        const char *lpszName;
        int32_t nState;
        float fCatchFlash;
        double fSwap, fAngle;
    };
    const Case cases[] = {
        {"ready", 0, 0, 0, 0},
        {"just after a catch", 0, 1, 0, 0},
        {"half way through a swap", 1, 0, 0.5, 0},
        {"a swap and a catch on a slope", 1, 0.6f, 0.75, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        l.nState = c.nState;
        l.fRecoil = c.fCatchFlash;
        l.fSwap = c.fSwap;
        l.fAngle = c.fAngle;
        _lines->clear();
        _level->blitLauncherAccuracyShot(0);
        const auto lines = _lines->named("drawLine");
        ASSERT_EQ(lines.size(), 33u);
        // The middle line starts 12 ahead of the loaded ball, along the firing direction.
        const GPoint ball = GLauncherRules::loadedBallPoint(GPoint(l.pos), c.fAngle, c.fSwap);
        const double a = (-90 - c.fAngle) * std::numbers::pi / 180;
        EXPECT_NEAR(lines[16].fArgs[0], ball.x + 12 * std::cos(a), 1e-3);
        EXPECT_NEAR(lines[16].fArgs[1], ball.y + 12 * std::sin(a), 1e-3);
    }
}

TEST_F(AimingGuideTest, TheEndMarkerShowsWhileTheLauncherMoves) {
    GLauncher &l = launcher();
    l.nState = 0;
    l.nBallKind[0] = 0;
    l.pos = GPoint{305, 518};
    _level->blitLauncherAccuracyShot(0);
    EXPECT_EQ(_particles->named("blitAlphaRectFxF").size(), 1u) << "it came from elsewhere";
    // Standing still: the marker fades out over 100 ms.
    for (int32_t i = 0; i < 10; i++)
        _level->blitLauncherAccuracyShot(0);
    _particles->clear();
    _level->blitLauncherAccuracyShot(0);
    EXPECT_TRUE(_particles->named("blitAlphaRectFxF").empty());
    l.pos = GPoint{310, 518};
    _level->blitLauncherAccuracyShot(0);
    EXPECT_EQ(_particles->named("blitAlphaRectFxF").size(), 1u);
}

TEST_F(AimingGuideTest, AShotBouncesOffABumperAlongTheGuide) {
    writeConfig("bumper.ini", "[overlay1]\ntype=bumper\nmask=1\nxsrcbottomright=39\nysrcbottomright=39\n"
                              "xscreen=380\nyscreen=200\n");
    KIniReader reader;
    ASSERT_TRUE(reader.setIni(GGame::getPath("bumper.ini", G_PATH_CONFIG)));
    ASSERT_TRUE(_level->readLevelOverlays(&reader, "bumper.ini"));
    // Up at the bumper's centre (400, 220) from a little to its right, slanted.
    const GPoint from{440, 520};
    const double fAngle = -95;
    const GAimTrace::GTrace t = GAimTrace::trace(s(), from, fAngle, GAimTrace::kUnlimited);
    ASSERT_EQ(t.nSegments, 2);
    const GPoint bounce = t.segment[0].end;

    const double a = fAngle * std::numbers::pi / 180;
    flyShot(0, from, 10 * std::cos(a), 10 * std::sin(a));
    GBody &body = launcher().body[0];
    GPoint p;
    GVector v;
    int32_t nStep = 0;
    for (; nStep < 2000; nStep++) {
        GBody::moveAll();
        body.getLinearVelocity(v);
        if (std::fabs(std::atan2(v.y, v.x) - a) > 0.2) break;
    }
    ASSERT_LT(nStep, 2000) << "the shot met the bumper";
    body.getPosition(p);
    EXPECT_LT(std::hypot(p.x - bounce.x, p.y - bounce.y), 6) << p.x << "," << p.y << " vs " << bounce.x << ","
                                                           << bounce.y;
    // On its way out, it keeps near the guide's second segment.
    for (int32_t i = 0; i < 100; i++)
        GBody::moveAll();
    body.getPosition(p);
    const double b = t.segment[1].fAngle * std::numbers::pi / 180;
    const double fAcross = -(p.x - bounce.x) * std::sin(b) + (p.y - bounce.y) * std::cos(b);
    const double fAlong = (p.x - bounce.x) * std::cos(b) + (p.y - bounce.y) * std::sin(b);
    EXPECT_GT(fAlong, 50);
    EXPECT_LT(std::fabs(fAcross), fAlong * 0.2) << "within about 11 degrees of the guide";
}

} // namespace
