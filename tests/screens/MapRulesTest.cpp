// The world map's rules as tables: the view held inside the map, the markers numbered along a
// fixture's worlds, the intro's reveal times, the airship's heading and the overview's corner.

#include "GGameFixture.h"

#include "GMapAirship.h"
#include "GMapMarkers.h"
#include "GMapView.h"

#include <cmath>

namespace {

using ggametest::GGameFixture;

TEST(MapView, HeldInsideTheMap) {
    struct Case {
        double cx, cy;
        float z;
        double x1, y1, x2, y2;
    } cases[] = {
        {640, 377, 1, 305, 166, 975, 588},
        {0, 0, 1, 0, 0, 670, 422},          // past the top-left: held at the map's corner
        {1278, 755, 1, 608, 333, 1278, 755}, // past the bottom-right
        {640, 377, 0.5f, 0, 0, 1278, 755},   // a view larger than the map: held at 0, cut at its size
    };
    for (const Case &c : cases) {
        const GRectangle v = GMapView::viewOf(c.cx, c.cy, c.z);
        EXPECT_NEAR(v.x1, c.x1, 1e-9) << c.cx << "," << c.cy << " zoom " << c.z;
        EXPECT_NEAR(v.y1, c.y1, 1e-9) << c.cx << "," << c.cy << " zoom " << c.z;
        EXPECT_NEAR(v.x2, c.x2, 1e-9) << c.cx << "," << c.cy << " zoom " << c.z;
        EXPECT_NEAR(v.y2, c.y2, 1e-9) << c.cx << "," << c.cy << " zoom " << c.z;
    }
    // Fully zoomed out the whole height shows: 422 pixels for 755 map pixels.
    const GRectangle whole = GMapView::viewOf(200, 630, GMapView::kMinZoom);
    EXPECT_EQ(whole.x1, 0);
    EXPECT_NEAR(whole.y1, 0, 0.01);
    EXPECT_NEAR(whole.y2 - whole.y1, 755, 0.01);
    EXPECT_NEAR(whole.x2, 670 / GMapView::kMinZoom, 0.01);
    const GPoint p = GMapView::toScreen(GMapView::viewOf(640, 377, 1), 1, 305, 166);
    EXPECT_DOUBLE_EQ(p.x, 63);
    EXPECT_DOUBLE_EQ(p.y, 66);
    EXPECT_FLOAT_EQ(GMapView::overviewOpacity(GMapView::kMinZoom), 0);
    EXPECT_FLOAT_EQ(GMapView::overviewOpacity(1), 1);
    EXPECT_FLOAT_EQ(GMapView::zoomStep(0.999f), 1);
    EXPECT_FLOAT_EQ(GMapView::zoomStep(0), GMapView::kMinZoom);
}

class MapMarkersTest : public GGameFixture {
protected:
    void SetUp() override {
        GGameFixture::SetUp();
        std::string szIni;
        const int32_t kLevels[10] = {10, 10, 11, 11, 11, 11, 11, 12, 12, 12};
        for (int32_t w = 1; w <= 11; w++)
            szIni += "[world" + std::to_string(w) + "]\nlevels=" + std::to_string(w <= 10 ? kLevels[w - 1] : 0) + "\n";
        writeData("data/config/worlds.ini", szIni);
        GGame::readWorlds();
    }
};

TEST_F(MapMarkersTest, NumberedAlongTheWorldsWithOneMarkerWhereTwoWorldsMeet) {
    const double kLengths[10] = {90, 100, 110, 110, 110, 110, 110, 120, 130, 120};
    const std::vector<GMapMarkers::GMapMarker> markers = GMapMarkers::layout(kLengths, 10);
    // 111 levels and world 9's extra stop: the last marker is the journey's goal.
    ASSERT_EQ(markers.size(), 112u);
    for (size_t i = 0; i < markers.size(); i++)
        EXPECT_EQ(markers[i].nLevel, static_cast<int32_t>(i) + 1);
    struct Case {
        int32_t nLevel, nWorld;
        double fLength;
        bool bBig, bMiddle;
    } cases[] = {
        {1, 0, 0, false, false},     // the first world's start is an ordinary marker
        {2, 0, 10, false, false},    // world 1 walks 9 steps of 90 / 9
        {5, 0, 40, true, true},      // the middle of world 1 (its 5th level)
        {10, 0, 90, true, false},    // world 1's end
        {11, 1, 10, false, false},   // world 2's start was skipped: right after world 1's end
        {15, 1, 50, true, true},     // world 2 walks 10 steps of 100 / 10
        {20, 1, 100, true, false},
        {21, 2, 10, false, false},
        {88, 8, 10, false, false},   // world 9: 13 stops for 12 levels
        {93, 8, 60, true, true},
        {100, 8, 130, true, false},  // world 9's end: the first level of world 10
        {101, 9, 10, false, false},
        {105, 9, 50, true, true},    // the 6th level of world 10 is its middle
        {111, 9, 110, false, false}, // the last level
        {112, 9, 120, true, false},  // the goal at world 10's end, never lost to rounding
    };
    for (const Case &c : cases) {
        const GMapMarkers::GMapMarker &m = markers[c.nLevel - 1];
        EXPECT_EQ(m.nWorld, c.nWorld) << "level " << c.nLevel;
        EXPECT_NEAR(m.fLength, c.fLength, 1e-9) << "level " << c.nLevel;
        EXPECT_EQ(m.bBig, c.bBig) << "level " << c.nLevel;
        EXPECT_EQ(m.bMiddle, c.bMiddle) << "level " << c.nLevel;
    }
    EXPECT_TRUE(markers[111].bPathEnd);
    // The goal names no level: it has no reveal flag among the 111.
    EXPECT_TRUE(GMapMarkers::hasLevelFlag(111));
    EXPECT_FALSE(GMapMarkers::hasLevelFlag(112));
    EXPECT_FALSE(GMapMarkers::hasLevelFlag(0));
}

TEST_F(MapMarkersTest, AirshipStepHandsOnToTheNextWorld) {
    // World 1 walks its markers in levels - 1 steps, the others in one step per stop.
    EXPECT_DOUBLE_EQ(GMapMarkers::stepOf(0, GGame::_mapWorld[0], 90), 10);
    EXPECT_DOUBLE_EQ(GMapMarkers::stepOf(1, GGame::_mapWorld[1], 100), 10);
    EXPECT_DOUBLE_EQ(GMapMarkers::stepOf(8, GGame::_mapWorld[8], 130), 10);
    // A path of no length counts as 1.
    EXPECT_DOUBLE_EQ(GMapMarkers::stepOf(1, GGame::_mapWorld[1], 0), 0.1);
}

TEST(MapMarkers, IntroRevealsOneLevelEvery18Milliseconds) {
    struct Case {
        int32_t nLevel, nLower, nUpper;
    } bounds[] = {{1, 1981, 2000}, {2, 1963, 1981}, {56, 990, 1009}, {110, 18, 36}, {111, 0, 18}};
    for (const Case &c : bounds) {
        EXPECT_EQ(GMapMarkers::revealLowerBound(c.nLevel), c.nLower) << "level " << c.nLevel;
        EXPECT_EQ(GMapMarkers::revealUpperBound(c.nLevel), c.nUpper) << "level " << c.nLevel;
    }
    struct Opacity {
        int32_t nLevel;
        double fRemaining;
        float fOpacity;
    } opacities[] = {
        {1, 2000, 0},    {1, 1999, 1.0f / 18}, {1, 1982, 1},   {1, 1980.5, 1}, {2, 1990, 0},
        {111, 18, 0},    {111, 9, 0.5f},       {111, -1, 1},  {56, 1000, 0.5f},
    };
    for (const Opacity &o : opacities)
        EXPECT_NEAR(GMapMarkers::revealOpacity(o.nLevel, o.fRemaining), o.fOpacity, 1e-6)
            << "level " << o.nLevel << " at " << o.fRemaining;
}

TEST(MapMarkers, CompletedBelowTheHighestLevelAndOneLessUntilTheLabelsShow) {
    EXPECT_TRUE(GMapMarkers::isCompleted(5, 6, false, 0));
    EXPECT_FALSE(GMapMarkers::isCompleted(6, 6, false, 1));
    EXPECT_FALSE(GMapMarkers::isCompleted(5, 6, true, 0.69f));
    EXPECT_TRUE(GMapMarkers::isCompleted(4, 6, true, 0.69f));
    EXPECT_TRUE(GMapMarkers::isCompleted(5, 6, true, 0.7f));
}

TEST(MapAirship, HangsBelowItsRoadAndTurnsWithIt) {
    const GRectangle view{100, 200, 770, 622};
    // The tangent points back along the road: a road running right has a tangent (-1, 0).
    GMapAirship::GAirshipPose pose = GMapAirship::place(GPoint{400, 400}, GVector{-1, 0}, view, 1);
    EXPECT_NEAR(pose.fHeading, 0, 1e-9);
    EXPECT_NEAR(pose.centreX(), 63 + 300, 1e-9);
    EXPECT_NEAR(pose.fCentreY, 66 + 200 + 45, 1e-9);
    EXPECT_NEAR(pose.path.x, 363, 1e-9);
    EXPECT_NEAR(pose.path.y, 266, 1e-9);
    // Up and to the right: turned 45 degrees, hanging down and to the right of its point.
    pose = GMapAirship::place(GPoint{400, 400}, GVector{-1, 1}, view, 1);
    EXPECT_NEAR(pose.fHeading, 45, 1e-9);
    EXPECT_NEAR(pose.centreX(), 363 + 45 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(pose.fCentreY, 266 + 45 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(GMapAirship::headingOf(GVector{0, 1}), 90, 1e-9);
    EXPECT_NEAR(GMapAirship::headingOf(GVector{1, 0}), 180, 1e-9);
    EXPECT_NEAR(GMapAirship::headingOf(GVector{0, -1}), 270, 1e-9);
}

TEST(MapAirship, LabelsEndAt720AndTheOverviewKeepsClear) {
    GMapAirship::GAirshipPose pose = GMapAirship::place(GPoint{400, 400}, GVector{-1, 0}, GRectangle{100, 200, 770, 622}, 1);
    // Above the airship: 90 up and 26 more; 6 to the left of its centre.
    GPoint labels = GMapAirship::labelOrigin(pose, 80, 100, false);
    EXPECT_NEAR(labels.x, 357, 1e-9);
    EXPECT_NEAR(labels.y, 311 - 90 - 26, 1e-9);
    // A long name, or a long level text, is moved left so that it ends at 720; rounded up when
    // asked.
    EXPECT_NEAR(GMapAirship::labelOrigin(pose, 80, 400.5, false).x, 319.5, 1e-9);
    EXPECT_NEAR(GMapAirship::labelOrigin(pose, 80, 400.5, true).x, 320, 1e-9);
    EXPECT_NEAR(GMapAirship::labelOrigin(pose, 400.5, 100, false).x, 319.5, 1e-9);

    struct Case {
        double mx, my;
        double fNameWidth;
        GMapAirship::GCorner nCorner;
    } cases[] = {
        {200, 500, 100, GMapAirship::kTopRight},   // low on the left: the top right is free
        {650, 320, 100, GMapAirship::kTopLeft},    // the airship under the top right
        {250, 320, 600, GMapAirship::kBottomRight}, // both tops taken, the labels keep to the top
    };
    for (const Case &c : cases) {
        pose = GMapAirship::place(GPoint{c.mx, c.my}, GVector{-1, 0}, GRectangle{100, 200, 770, 622}, 1);
        labels = GMapAirship::labelOrigin(pose, c.fNameWidth, c.fNameWidth, false);
        EXPECT_EQ(GMapAirship::overviewCorner(pose, labels, c.fNameWidth, c.fNameWidth), c.nCorner)
            << c.mx << "," << c.my;
    }
    // Labels that reach into the bottom right never leave both top corners taken (they lie below
    // the tops' areas, and one airship cannot cover both), so the bottom left stays unused.
    EXPECT_EQ(GMapAirship::cornerOrigin(GMapAirship::kBottomLeft).x, 78);
    EXPECT_EQ(GMapAirship::cornerOrigin(GMapAirship::kBottomLeft).y, 316);
}

TEST(MapAirship, LabelsKeepClearOfTheAirshipWhateverItsHeading) {
    // Where the labels would go beyond the path point the airship may lie over them (a path
    // that comes back under it): they go above it then, or below it at the map window's top.
    const GRectangle view{100, 200, 770, 622};
    for (const double fPointY : {400.0, 215.0}) {
        for (int32_t nDegrees = 0; nDegrees < 360; nDegrees += 15) {
            const double a = nDegrees * 3.14159265358979323846 / 180;
            const GMapAirship::GAirshipPose pose =
                GMapAirship::place(GPoint{400, fPointY}, GVector{std::cos(a), std::sin(a)}, view, 1);
            const GPoint labels = GMapAirship::labelOrigin(pose, 120, 150, false);
            const GPoint corner = pose.topLeft();
            GRectangle ship{corner.x, corner.y, corner.x + GMapAirship::kWidth, corner.y + GMapAirship::kHeight};
            ship.rotate(GPoint{pose.centreX(), pose.fCentreY}, pose.fHeading);
            const GRectangle texts{labels.x, labels.y, labels.x + 150, labels.y + 2 * GMapAirship::kLabelLineHeight};
            const bool bOverlap = texts.x1 < ship.x2 && texts.x2 > ship.x1 && texts.y1 < ship.y2 && texts.y2 > ship.y1;
            EXPECT_FALSE(bOverlap) << nDegrees << " degrees, the path point at y " << fPointY;
        }
    }
}

} // namespace
