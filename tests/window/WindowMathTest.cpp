// The window's pure arithmetic: touch translation, scissor boxes, pacing sleeps, world view.

#include "KWindowMath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The buffer is upright while the game lies on its side, so the rotation has to come from
// nOrientation. Both scales are 1.28: 768 / 600 and 1024 / 800.
KWindowGeometry tabletPortrait(int32_t nOrientation) {
    // A 768 x 1024 colour buffer with the 800 x 600 game, no autorotation: Sw 600, Sh 800.
    KWindowGeometry geo;
    geo.nBackingWidth = 768;
    geo.nBackingHeight = 1024;
    geo.nSysWidth = 600;
    geo.nSysHeight = 800;
    geo.nOrientation = nOrientation;
    return geo;
}

// nOrientation stays at its default, because bAutoRotate means the view has already turned the
// picture. The backing sizes are exchanged but the system sizes aren't, so game x scales with the
// backing height.
KWindowGeometry desktopLandscape() {
    // A 1024 x 768 drawable seen through landscape autorotation: the view reports it exchanged.
    KWindowGeometry geo;
    geo.nBackingWidth = 768;
    geo.nBackingHeight = 1024;
    geo.nSysWidth = 800;
    geo.nSysHeight = 600;
    geo.bAutoRotate = true;
    return geo;
}

// A point in buffer pixels and the game point it must become.
struct TouchCase {
    KWindowGeometry geo;
    int32_t x, y, nExpectedX, nExpectedY;
};

// In orientation 1 game x follows buffer y and game y runs against buffer x: (384, 512) gives 512
// * 800 / 1024 = 400 and (768 - 384) * 600 / 768 = 300. Orientation 3 reverses both directions.
// Results are cut to whole numbers, so 1023 becomes 799 and -1 becomes 0.
TEST(WindowMath, TouchTranslationByOrientation) {
    const TouchCase cases[] = {
        {tabletPortrait(1), 768, 0, 0, 0},
        {tabletPortrait(1), 0, 1024, 800, 600},
        {tabletPortrait(1), 384, 512, 400, 300},
        {tabletPortrait(1), -1, -1, 0, 600},
        {tabletPortrait(3), 0, 1024, 0, 0},
        {tabletPortrait(3), 768, 0, 800, 600},
        {tabletPortrait(0), 768, 1024, 600, 800},
        {tabletPortrait(2), 768, 1024, 0, 0},
        {tabletPortrait(2), 0, 0, 600, 800},
        {desktopLandscape(), 1024, 768, 800, 600},
        {desktopLandscape(), 512, 384, 400, 300},
        {desktopLandscape(), 1023, 0, 799, 0},
    };
    for (const auto &c : cases) {
        // The function changes the point in place, so it works on copies and the table values stay
        // available for the failure text.
        int32_t x = c.x, y = c.y;
        kTranslateTouchPoint(c.geo, x, y);
        EXPECT_EQ(x, c.nExpectedX) << "from " << c.x << "," << c.y << " orientation " << c.geo.nOrientation;
        EXPECT_EQ(y, c.nExpectedY) << "from " << c.x << "," << c.y << " orientation " << c.geo.nOrientation;
    }
}

// A geometry left at its defaults gives no scale to work with, so the point must come back
// unchanged.
TEST(WindowMath, TouchTranslationWithoutBackingLeavesPointAlone) {
    KWindowGeometry geo;
    int32_t x = 12, y = 34;
    kTranslateTouchPoint(geo, x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
}

// Scissor boxes are counted from the bottom of the buffer. Scaled by 1.28 the rectangle spans x
// 128-384 and y 64-320, so in landscape its lower edge is at 768 - 320. In orientation 1 the axes
// are exchanged as well. With a render target the rectangle is passed on unscaled and unflipped.
TEST(WindowMath, ScissorBoxPerOrientation) {
    struct Case {
        KWindowGeometry geo;
        bool bTarget;
        KScissorBox expected;
    };
    // The game rectangle (100, 50)-(300, 250).
    const Case cases[] = {
        {desktopLandscape(), false, {128, 768 - 320, 256, 256}},
        {tabletPortrait(1), false, {768 - 320, 1024 - 384, 256, 256}},
        {tabletPortrait(3), false, {64, 128, 256, 256}},
        {tabletPortrait(0), false, {128, 1024 - 320, 256, 256}},
        {tabletPortrait(2), false, {768 - 384, 64, 256, 256}},
        {desktopLandscape(), true, {100, 50, 200, 200}},
    };
    for (const auto &c : cases) {
        KScissorBox box = kComputeScissorBox(c.geo, c.bTarget, 100, 50, 300, 250);
        EXPECT_EQ(box.nX, c.expected.nX) << "orientation " << c.geo.nOrientation;
        EXPECT_EQ(box.nY, c.expected.nY) << "orientation " << c.geo.nOrientation;
        EXPECT_EQ(box.nWidth, c.expected.nWidth) << "orientation " << c.geo.nOrientation;
        EXPECT_EQ(box.nHeight, c.expected.nHeight) << "orientation " << c.geo.nOrientation;
    }
}

// The sleep is the frame length less the elapsed time and a further 500 microseconds: at 30
// frames, 33333 - 1000 - 500 = 31833. A rate of 0 counts as 60, so 10 ms elapsed leaves 16666 -
// 10000 - 500 = 6166.
TEST(WindowMath, PacingSleep) {
    struct Case {
        int32_t nRate;
        // Elapsed time is in whole milliseconds, the result in microseconds.
        int64_t nElapsed, nExpected;
    };
    // No sleep is asked for when the frame has already overrun (17 ms at 60), when no time has
    // elapsed, or when the rate is -1.
    const Case cases[] = {
        {0, 10, 6166}, {0, 17, 0}, {0, 0, 0}, {30, 1, 31833}, {30, 0, 0}, {-1, 1, 0}, {100, 5, 4500}, {0, 16, 166},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kPacingSleepMicroseconds(c.nRate, c.nElapsed), c.nExpected) << c.nRate << " " << c.nElapsed;
}

// The tighter side decides: 1920 x 1080 is limited by its height, so the width is 1080 * 4 / 3 =
// 1440 and the left bar (1920 - 1440) / 2 = 240. Odd leftovers are cut, so 401 x 300 starts at 0.
// A width or height that isn't positive gives an empty area.
TEST(WindowMath, GameAreaIsTheLargestCentred4By3) {
    struct Case {
        int32_t nWidth, nHeight;
        KGameArea expected;
    };
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768}},  {1600, 600, {400, 0, 800, 600}}, {800, 1000, {0, 200, 800, 600}},
        {1920, 1080, {240, 0, 1440, 1080}}, {401, 300, {0, 0, 400, 300}}, {1001, 600, {100, 0, 800, 600}},
        {0, 600, {0, 0, 0, 0}},          {800, -1, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        KGameArea area = kGameArea(c.nWidth, c.nHeight);
        EXPECT_EQ(area.nX, c.expected.nX) << c.nWidth << "x" << c.nHeight;
        EXPECT_EQ(area.nY, c.expected.nY) << c.nWidth << "x" << c.nHeight;
        EXPECT_EQ(area.nWidth, c.expected.nWidth) << c.nWidth << "x" << c.nHeight;
        EXPECT_EQ(area.nHeight, c.expected.nHeight) << c.nWidth << "x" << c.nHeight;
    }
}

// The window shrinks only as far as the tighter side demands: a height of 740 allows 740 * 4 / 3 =
// 986. The minimum of 400 x 300 wins over a smaller screen, even though the window then sticks
// out. A screen size of 0 or less counts as unknown and keeps the wanted size.
TEST(WindowMath, TheWindowFitsTheScreenInItsOwnShape) {
    struct Case {
        const char *lpszWhat;
        int32_t nScreenWidth, nScreenHeight;
        KWindowSize expected;
    };
    const Case cases[] = {
        {"room to spare", 1920, 1040, {1024, 768}},
        {"exactly the screen", 1024, 768, {1024, 768}},
        {"a low screen under a panel", 1366, 740, {986, 740}},
        {"a narrow screen", 800, 1200, {800, 600}},
        {"narrow and low", 900, 600, {800, 600}},
        {"smaller than the minimum", 320, 200, {400, 300}},
        {"screen unknown", 0, 0, {1024, 768}},
        {"screen size refused", -5, 768, {1024, 768}},
    };
    for (const auto &c : cases) {
        const KWindowSize size = kFitWindowSize(1024, 768, c.nScreenWidth, c.nScreenHeight, 400, 300);
        EXPECT_EQ(size.nWidth, c.expected.nWidth) << c.lpszWhat;
        EXPECT_EQ(size.nHeight, c.expected.nHeight) << c.lpszWhat;
    }
}

/** A window's place as "WxH at (x, y)". */
std::string placeText(const KDesktopRect &place) {
    // Comparing the whole place as one text makes a failure show all four numbers together.
    return std::to_string(place.nWidth) + "x" + std::to_string(place.nHeight) + " at (" + std::to_string(place.nX) +
           ", " + std::to_string(place.nY) + ")";
}

// The frame is taken off the area before fitting and added back before centring. On 1366 x 768
// that leaves 1356 x 743, so the window is 990 x 743 and its frame 1000 x 768. The frame starts at
// x 183, and the window 5 further in at 188. The result is the place of the window itself, not of
// its frame.
TEST(WindowMath, TheWindowWithItsFrameIsCentredOnTheUsableArea) {
    struct Case {
        const char *lpszWhat;
        KDesktopRect usable;
        KFrameExtents frame;
        KDesktopRect expected;
    };
    // The third value is the title bar on top: it is the 20 that shows up in the expected y
    // positions.
    const KFrameExtents kTitled{5, 5, 20, 5};
    // When the framed window is larger than the area, centring would give a negative offset; the
    // frame's corner is expected on the area's corner instead, so the title bar stays in reach.
    const Case cases[] = {
        {"no window manager", {0, 0, 1280, 1024}, {}, {128, 128, 1024, 768}},
        {"a frame that leaves room", {0, 0, 1280, 800}, kTitled, {128, 23, 1024, 768}},
        {"a laptop screen: smaller, in its shape", {0, 0, 1366, 768}, kTitled, {188, 20, 990, 743}},
        {"a panel along the bottom", {0, 0, 1366, 736}, kTitled, {209, 20, 948, 711}},
        {"a panel along the top", {0, 30, 1280, 770}, kTitled, {143, 50, 993, 745}},
        {"a panel on the left", {48, 0, 1232, 800}, kTitled, {152, 23, 1024, 768}},
        {"smaller than the minimum: the frame's corner on the area", {0, 0, 320, 200}, kTitled, {5, 20, 400, 300}},
        {"area unknown", {0, 0, 0, 0}, kTitled, {5, 20, 1024, 768}},
    };
    for (const auto &c : cases) {
        const KDesktopRect place = kPlaceWindow(1024, 768, c.usable, c.frame, 400, 300);
        EXPECT_EQ(placeText(place), placeText(c.expected)) << c.lpszWhat;
    }
}

// Vsync may pace the frames only if the interval was accepted, the swaps were seen to wait, and
// the display isn't faster than the wanted rate. A rate of 0 and an unknown refresh both count as
// 60. At 144 Hz, or with a cap of 30 on 60 Hz, vsync alone would let too many frames through.
TEST(WindowMath, VsyncReplacesThePacingSleepOnlyWhenItIsSeenToWait) {
    struct Case {
        const char *lpszWhat;
        int32_t nRate;
        KSwapPacing swap;
        bool bVsyncPaces;
    };
    // In each swap triple the first value is whether the interval was accepted, the second the
    // refresh rate and the third the measured wait; 0.05 is too short to count as waiting.
    const Case cases[] = {
        {"60 Hz display, swaps wait", 0, {true, 60, 12.0}, true},
        {"59.94 Hz counts as 60", 60, {true, 59, 12.0}, true},
        {"refresh unknown, taken as 60", 0, {true, 0, 10.0}, true},
        {"a cap above the refresh", 100, {true, 60, 12.0}, true},
        {"interval refused", 0, {false, 60, 12.0}, false},
        {"accepted but never waits", 0, {true, 60, 0.05}, false},
        {"a faster display needs the cap", 0, {true, 144, 5.0}, false},
        {"a cap of 30 on a 60 Hz display", 30, {true, 60, 12.0}, false},
        {"no pacing wanted", -1, {true, 60, 12.0}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kVsyncPacesFrames(c.nRate, c.swap), c.bVsyncPaces) << c.lpszWhat;
}

/** The game point (x, y) through the world view to normalised device coordinates, with the
 *  picture back end's y flip. */
KVector2 toNdc(const KWorldViewSizes &sizes, const KMatrix &modelView, float x, float y) {
    // The left factor acts first: the model view places the point, then the projection scales it
    // to -1..1. Exchanging the two would give a different matrix.
    KMatrix full = modelView * kWorldProjection(sizes);
    // Game y runs down while window y runs up, so game y 0 enters as 600.
    return full.transform2(KVector2{x, static_cast<float>(sizes.nGameHeight) - y});
}

// The corner shows which way the picture is turned and the centre that it isn't shifted; a quarter
// turn the wrong way would still pass the centre check.
TEST(WindowMath, WorldViewMapsGameCornersToTheScreen) {
    struct Case {
        KWindowGeometry geo;
        float fTopLeftX, fTopLeftY; // where the game's top left corner lands, in NDC
    };
    const Case cases[] = {
        {desktopLandscape(), -1, 1},
        {tabletPortrait(1), 1, 1},   // home button right: game top left at the buffer's top right
        {tabletPortrait(3), -1, -1}, // home button left: at the bottom left
    };
    for (const auto &c : cases) {
        KWorldViewSizes sizes;
        sizes.geo = c.geo;
        sizes.nGameWidth = 800;
        sizes.nGameHeight = 600;
        KMatrix modelView = kWorldModelView(sizes, 0, 0, 0, 1);
        KVector2 corner = toNdc(sizes, modelView, 0, 0);
        EXPECT_NEAR(corner.x, c.fTopLeftX, 1e-4) << "orientation " << c.geo.nOrientation;
        EXPECT_NEAR(corner.y, c.fTopLeftY, 1e-4) << "orientation " << c.geo.nOrientation;
        KVector2 centre = toNdc(sizes, modelView, 400, 300);
        EXPECT_NEAR(centre.x, 0, 1e-4);
        EXPECT_NEAR(centre.y, 0, 1e-4);
    }
}

// The last two arguments of kWorldModelView are the angle in degrees and the zoom, and the two
// before them the offset. Results are divided by half the game size, 400 across and 300 up.
TEST(WindowMath, WorldViewTurnsAndZoomsAboutTheCentre) {
    KWorldViewSizes sizes;
    sizes.geo = desktopLandscape();
    sizes.nGameWidth = 800;
    sizes.nGameHeight = 600;
    // Zoom 2: the point 200 px right of the centre lands 400 px right of it (NDC 1).
    KVector2 p = toNdc(sizes, kWorldModelView(sizes, 0, 0, 0, 2), 600, 300);
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    // A 90 degree turn takes a point right of the centre to above it (window y is up).
    p = toNdc(sizes, kWorldModelView(sizes, 0, 0, 90, 1), 500, 300);
    EXPECT_NEAR(p.x, 0, 1e-4);
    // The point was 100 px from the centre, and after the turn that distance is measured against
    // the half height of 300.
    EXPECT_NEAR(p.y, 100.0 / 300.0, 1e-4);
    // An offset moves the view.
    p = toNdc(sizes, kWorldModelView(sizes, 400, 0, 0, 1), 0, 300);
    // Offset 400 carries the left edge, 400 px left of the centre, exactly onto the centre.
    EXPECT_NEAR(p.x, 0, 1e-4);
}

// A caller's matrix is meant to turn things about the game's top left corner, which lies at (0,
// 600) in window coordinates. Applied without that shift, the same turn would move the corner
// itself.
TEST(WindowMath, WorldMatrixActsAboutTheGameOrigin) {
    KWorldViewSizes sizes;
    sizes.geo = desktopLandscape();
    sizes.nGameWidth = 800;
    sizes.nGameHeight = 600;
    KMatrix move;
    // rotationZ takes radians, unlike the angle of kWorldModelView; this is a quarter turn.
    move.rotationZ(3.14159265f / 2);
    KMatrix world = kWorldMatrix(sizes, move);
    // The game's top left corner (window (0, 600)) stays put; the point 100 px right of it
    // turns to 100 px above it.
    KVector2 p = world.transform2(KVector2{0, 600});
    // The tolerance is wider than in the tests above because these are pixel values of up to 700
    // rather than numbers around 1.
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 600, 1e-3);
    p = world.transform2(KVector2{100, 600});
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 700, 1e-3);
}

} // namespace
