// The world map run for real on the generated data set, frames read back: a fresh game's intro
// that reveals the markers one by one before zooming in, the airship flying to the next marker
// after a win, and the two buttons with the title music.

#include "ScreenTestKit.h"

#include "GBezier.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMapAirship.h"
#include "GMapMarkers.h"
#include "GMapView.h"
#include "GParticleSystem.h"
#include "KGraphic.h"
#include "KWidget.h"
#include "KWindow.h"

#include <cmath>

namespace {

using gfxtest::Frame;
using screentest::gamePixel;

class MapScreen : public screentest::ScreenTest {};

constexpr double kPi = 3.14159265358979323846;

/** Mean channel difference of two frames over a square of game pixels around a point. */
double regionDifference(const Frame &a, const Frame &b, const GPoint &centre, double fHalf) {
    return screentest::meanDifference(a, b, centre.x - fHalf, centre.y - fHalf, centre.x + fHalf + 1,
                                      centre.y + fHalf + 1);
}

/** A point of the airship picture (relative to its centre, unturned) with the airship over a
 *  level's marker at zoom 1. */
GPoint airshipPoint(int32_t nLevel, double dx) {
    const GMapAirship::GAirshipPose pose = screentest::airshipOver(nLevel);
    const double fHeading = pose.fHeading * kPi / 180;
    return GPoint{pose.centreX() + dx * std::cos(fHeading), pose.fCentreY - dx * std::sin(fHeading)};
}

/** The red tail fin of the airship over a level's marker shows in the frame. */
bool showsAirship(const Frame &frame, int32_t nLevel) {
    const GPoint tail = airshipPoint(nLevel, -47);
    const uint32_t p = gamePixel(frame, tail.x, tail.y);
    const int32_t r = p & 0xff, g = (p >> 8) & 0xff, b = (p >> 16) & 0xff;
    return r > 140 && r > g + 60 && r > b + 60;
}

TEST_F(MapScreen, OfAFreshGameRevealsTheMarkersOneByOneThenZoomsIn) {
    Frame revealing, revealed, zoomedIn;
    GPoint early, late;
    onFrame = [&](int32_t nFrame) {
        const GRectangle view = screentest::viewOfLevel(1, GMapView::kMinZoom);
        if (nFrame == 150) {
            // Half of the 2000 ms intro is over: the first half of the markers shows.
            revealing = grab();
            dump("map_fresh_revealing");
            const GPoint a = screentest::markerPoint(10), b = screentest::markerPoint(100);
            early = GMapView::toScreen(view, GMapView::kMinZoom, a.x, a.y);
            late = GMapView::toScreen(view, GMapView::kMinZoom, b.x, b.y);
        } else if (nFrame == 268) {
            revealed = grab();
            dump("map_fresh_revealed");
        } else if (nFrame == 480) {
            zoomedIn = grab();
            dump("map_fresh_zoomed_in");
            tap(519 + 94, 487 + 30);
        }
    };
    EXPECT_EQ(GGame::showMapScreen(), 1);
    ASSERT_FALSE(zoomedIn.pixels.empty());
    EXPECT_LT(regionDifference(revealing, revealed, early, 6), 4) << "level 10's marker shows by mid-intro";
    EXPECT_GT(regionDifference(revealing, revealed, late, 6), 12) << "level 100's marker is still hidden";
    EXPECT_TRUE(showsAirship(zoomedIn, 1));
    // The screen took its particles and widgets with it.
    for (const KList<GParticleSystem> &list : GGame::_lSystems)
        EXPECT_EQ(list._nCount, 0);
    EXPECT_EQ(GGame::_lpWidRoot->_children._nCount, 0);
    EXPECT_EQ(GGame::_nMusicFadingVolume[0], 100) << "the start button leaves the music alone";
}

TEST_F(MapScreen, AfterAWinFliesTheAirshipToTheNewLevel) {
    game().nLevel = 6;
    game().nBestLevel = 6;
    game().bAdvanceMap = 1;
    Frame before, after;
    int32_t nParticlesAtBurst = 0;
    onFrame = [&](int32_t nFrame) {
        if (nFrame == 140) {
            before = grab();
            dump("map_advance_before");
        } else if (nFrame == 160) {
            nParticlesAtBurst = GGame::_lSystems[0]._nCount;
            dump("map_advance_flying");
        } else if (nFrame == 380) {
            after = grab();
            dump("map_advance_after");
            tap(519 + 94, 487 + 30);
        }
    };
    EXPECT_EQ(GGame::showMapScreen(), 1);
    ASSERT_FALSE(after.pixels.empty());
    EXPECT_EQ(game().bAdvanceMap, 0);
    // The airship fades in over the level won (its labels wait for the flight) and flies on to
    // the new level.
    EXPECT_GT(regionDifference(before, after, airshipPoint(5, 25), 3), 30);
    EXPECT_FALSE(showsAirship(before, 6));
    EXPECT_TRUE(showsAirship(after, 6));
    EXPECT_FALSE(showsAirship(after, 5));
    EXPECT_GE(nParticlesAtBurst, 100) << "the arrival burst's ring went off";
}

TEST_F(MapScreen, MenuButtonFadesTheTitleMusicWithTheScreen) {
    game().nLevel = 3;
    game().nBestLevel = 3;
    double fLastBrightness = 255;
    onFrame = [&](int32_t nFrame) {
        // The buttons take input from the first frame.
        if (nFrame == 5)
            tap(90 + 94, 487 + 30);
        if (nFrame > 10)
            fLastBrightness = screentest::meanBrightness(grab(), 63, 66, 733, 488);
    };
    EXPECT_EQ(GGame::showMapScreen(), 0);
    EXPECT_EQ(GGame::_nMusicFadingVolume[0], 0);
    EXPECT_LT(fLastBrightness, 8);
    EXPECT_LT(frames(), 80);
}

TEST_F(MapScreen, FramePictureIsClearInsideTheWindowWhereItIsLeftOut) {
    // The screen draws the frame around the window only: inside, the picture must let the map
    // show through untouched.
    KWindow *lpWindow = GGame::_lpKWindow;
    lpWindow->setClearColor(1, 0, 1, 1);
    lpWindow->setWorldView(0, 0, 0, 1, true);
    GGame::_lpGfx[32]->blitAlphaRectFxF(0, 0, 800, 600, 0, 0, 0, 1, 1);
    const Frame frame = grab();
    const double x1 = GMapView::kWindowX + GMapView::kFrameClearInset;
    const double y1 = GMapView::kWindowY + GMapView::kFrameClearInset;
    const double x2 = GMapView::kWindowX + GMapView::kWindowWidth - GMapView::kFrameClearInset;
    const double y2 = GMapView::kWindowY + GMapView::kWindowHeight - GMapView::kFrameClearInset;
    int32_t nCovered = 0;
    for (double y = y1; y < y2; y += 1)
        for (double x = x1; x < x2; x += 1)
            nCovered += gamePixel(frame, x, y) != gamePixel(frame, x1, y1);
    EXPECT_EQ(gamePixel(frame, x1, y1) & 0xffffff, 0xff00ffu);
    EXPECT_EQ(nCovered, 0);
    // Just outside the clear part the frame's own pixels begin.
    EXPECT_NE(gamePixel(frame, GMapView::kWindowX - 2, GMapView::kWindowY - 2) & 0xffffff, 0xff00ffu);
}

} // namespace
