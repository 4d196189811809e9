// Geometry: rotations in degrees, bounding boxes, union, the strict circle test, containment and
// the parts of a rectangle outside a cover.

#include "GGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Geometry, PointRotation) {
    // A quarter turn takes (1, 0) to (0, 1), so positive angles turn the x axis towards the y
    // axis. A point lying on its pivot must stay put at any angle, here 33.
    struct {
        GPoint point, pivot;
        double fAngle;
        GPoint expected;
    } cases[] = {
        {{1, 0}, {0, 0}, 90, {0, 1}},
        {{1, 0}, {0, 0}, -90, {0, -1}},
        {{3, 2}, {2, 2}, 180, {1, 2}},
        {{5, 7}, {5, 7}, 33, {5, 7}},
        {{2, 1}, {1, 1}, 360, {2, 1}},
    };
    for (const auto &c : cases) {
        GPoint p = c.point;
        p.rotate(c.pivot, c.fAngle);
        // Compared with a tolerance because sines and cosines of angles converted from degrees are
        // not exact: the cosine of 90 degrees comes out near 6e-17, not 0.
        EXPECT_NEAR(p.x, c.expected.x, 1e-12) << "angle " << c.fAngle;
        EXPECT_NEAR(p.y, c.expected.y, 1e-12) << "angle " << c.fAngle;
    }
}

TEST(Geometry, RectangleRotationGivesBoundingBox) {
    GRectangle r{0, 0, 2, 1};
    // The corners (0, 0), (2, 0), (2, 1) and (0, 1) land on (0, 0), (0, 2), (-1, 2) and (-1, 0).
    // Their box runs from -1 to 0 across and 0 to 2 down, with x1 and y1 still the smaller edges.
    r.rotate({0, 0}, 90);
    EXPECT_NEAR(r.x1, -1, 1e-12);
    EXPECT_NEAR(r.y1, 0, 1e-12);
    EXPECT_NEAR(r.x2, 0, 1e-12);
    EXPECT_NEAR(r.y2, 2, 1e-12);

    // A unit square turned 45 degrees about its centre spans the diagonal.
    GRectangle square{0, 0, 1, 1};
    square.rotate({0.5, 0.5}, 45);
    const double fHalfDiagonal = 0.7071067811865476;
    EXPECT_NEAR(square.x1, 0.5 - fHalfDiagonal, 1e-12);
    EXPECT_NEAR(square.y1, 0.5 - fHalfDiagonal, 1e-12);
    EXPECT_NEAR(square.x2, 0.5 + fHalfDiagonal, 1e-12);
    EXPECT_NEAR(square.y2, 0.5 + fHalfDiagonal, 1e-12);
}

TEST(Geometry, Expand) {
    GRectangle r{0, 0, 1, 1};
    // The two rectangles do not overlap, so the result must also span the gap between them: x1 and
    // y2 stay, y1 drops to -1 and x2 grows to 3.
    r.expand({2, -1, 3, 0});
    EXPECT_EQ(r.x1, 0);
    EXPECT_EQ(r.y1, -1);
    EXPECT_EQ(r.x2, 3);
    EXPECT_EQ(r.y2, 1);
}

TEST(Geometry, CircleTestIsStrict) {
    // What decides each case is the distance from the centre to the nearest point of the
    // rectangle, which must be less than the radius. For (10, 10) that point is the corner (4, 2),
    // at distance 10, well beyond radius 3.
    const GRectangle r{0, 0, 4, 2};
    struct {
        GPoint centre;
        double fRadius;
        bool bExpected;
    } cases[] = {
        {{5, 1}, 1.0, false},      // touches the right edge only
        {{5, 1}, 1.0001, true},
        {{-1, 1}, 1.0, false},     // touches the left edge only
        {{-1, 1}, 1.0001, true},
        {{2, 3}, 1.0, false},      // touches the bottom edge
        {{2, -1}, 1.0001, true},
        {{7, 6}, 5.0, false},      // touches the corner (4, 2) exactly: 3-4-5
        {{7, 6}, 5.0001, true},
        {{2, 1}, 0.001, true},     // centre inside
        {{10, 10}, 3, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(r.intersectsWithCircle(c.centre, c.fRadius), c.bExpected)
            << "centre (" << c.centre.x << ", " << c.centre.y << ") radius " << c.fRadius;
}

TEST(Geometry, PartsOutsideACoverTileWhatItLeaves) {
    const GRectangle cover{100, 100, 300, 200};
    struct Case {
        const char *lpszWhat;
        GRectangle r;
        bool bCovered;
        std::vector<GRectangle> parts;
    };
    // The order of the parts matters, as they are compared by index: above, below, left, right.
    // The strips above and below take the full width and the side strips only the cover's height,
    // so none overlap. In "round it" the areas add up to 100000, which is 400 x 300 less the
    // cover's 200 x 100.
    const Case cases[] = {
        {"inside", {120, 120, 280, 200}, true, {}},
        {"apart", {400, 0, 500, 50}, false, {{400, 0, 500, 50}}},
        {"touching its edge", {300, 100, 350, 200}, false, {{300, 100, 350, 200}}},
        {"over its bottom edge", {150, 150, 250, 260}, false, {{150, 200, 250, 260}}},
        {"round it", {0, 0, 400, 300}, false, {{0, 0, 400, 100}, {0, 200, 400, 300}, {0, 100, 100, 200}, {300, 100, 400, 200}}},
        {"across its left side", {50, 120, 150, 180}, false, {{50, 120, 100, 180}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cover.holds(c.r), c.bCovered) << c.lpszWhat;
        GRectangle parts[4];
        const int32_t n = c.r.partsOutside(cover, parts);
        // Stops the test on a wrong count, since the loop below would otherwise index past the
        // expected parts.
        ASSERT_EQ(n, static_cast<int32_t>(c.parts.size())) << c.lpszWhat;
        for (int32_t i = 0; i < n; i++) {
            EXPECT_EQ(parts[i].x1, c.parts[i].x1) << c.lpszWhat << " part " << i;
            EXPECT_EQ(parts[i].y1, c.parts[i].y1) << c.lpszWhat << " part " << i;
            EXPECT_EQ(parts[i].x2, c.parts[i].x2) << c.lpszWhat << " part " << i;
            EXPECT_EQ(parts[i].y2, c.parts[i].y2) << c.lpszWhat << " part " << i;
        }
    }
    // An empty cover hides nothing.
    EXPECT_FALSE(GRectangle{}.holds(GRectangle{}));
    GRectangle parts[4];
    ASSERT_EQ(cover.partsOutside(GRectangle{}, parts), 1);
    EXPECT_EQ(parts[0].x2, 300);
}

} // namespace
