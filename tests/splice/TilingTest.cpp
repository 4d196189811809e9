// Exact tiling of splice tables and triangle clipping for four-corner quads on spliced pictures.

#include "KGraphicHelper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float area(const KGraphicHelperTriangle &t) {
    return std::fabs((t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0])) / 2;
}

} // namespace

TEST(Tiling, The800x600TableGivesFiveTiles) {
    KGraphicSpliceStruct splices[16];
    ASSERT_EQ(KGraphicHelper::splice(800, 600, splices), 7);
    KGraphicSpliceStruct tiles[64];
    ASSERT_EQ(KGraphicHelper::getNonOverlappingSplices(7, splices, 800, 600, tiles, 64), 5);
    const float expected[5][4] = {{0, 0, 512, 512}, {512, 0, 800, 422}, {512, 422, 733, 600}, {733, 422, 800, 600},
                                  {0, 512, 512, 600}};
    float fCovered = 0;
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(tiles[i].x1, expected[i][0]) << i;
        EXPECT_EQ(tiles[i].y1, expected[i][1]) << i;
        EXPECT_EQ(tiles[i].x2, expected[i][2]) << i;
        EXPECT_EQ(tiles[i].y2, expected[i][3]) << i;
        fCovered += (tiles[i].x2 - tiles[i].x1) * (tiles[i].y2 - tiles[i].y1);
    }
    EXPECT_EQ(fCovered, 800.0f * 600.0f);
    // The tile (0, 512) continues texture 1 one row below the shared row.
    EXPECT_EQ(tiles[4].texture, 1);
    EXPECT_EQ(tiles[4].ty, 1);
    EXPECT_EQ(KGraphicHelper::getNonOverlappingSplices(7, splices, 800, 0, tiles, 64), 0);
    EXPECT_EQ(KGraphicHelper::getNonOverlappingSplices(7, splices, 800, 600, tiles, 2), 2);
}

TEST(Tiling, ClippingKeepsExactlyTheInside) {
    KGraphicHelperTriangle out[KGraphicHelper::kMaxClipTriangles];
    ASSERT_EQ(KGraphicHelper::clipTriangle(1, 1, 5, 1, 1, 5, 0, 0, 10, 10, out), 1);
    EXPECT_EQ(out[0].x[1], 5);
    EXPECT_EQ(KGraphicHelper::clipTriangle(20, 20, 30, 20, 20, 30, 0, 0, 10, 10, out), 0);

    // Over the tiles of a partition, the clipped pieces add up to the whole triangle.
    KGraphicSpliceStruct splices[16], tiles[64];
    const int nSplices = KGraphicHelper::splice(800, 600, splices);
    const int nTiles = KGraphicHelper::getNonOverlappingSplices(nSplices, splices, 800, 600, tiles, 64);
    const KGraphicHelperTriangle whole = {{10, 790, 300}, {20, 100, 590}};
    float fSum = 0;
    for (int t = 0; t < nTiles; t++) {
        const int n = KGraphicHelper::clipTriangle(whole.x[0], whole.y[0], whole.x[1], whole.y[1], whole.x[2],
                                                  whole.y[2], tiles[t].x1, tiles[t].y1, tiles[t].x2, tiles[t].y2, out);
        for (int i = 0; i < n; i++)
            fSum += area(out[i]);
    }
    EXPECT_NEAR(fSum, area(whole), 0.5f);

    // Barycentric carrying: the corners give their own values, the centroid their mean.
    const float fDet = (4 * 0 - 0 * 0) + (0 * 0 - 0 * 0) + (0 * 0 - 4 * 0) + 16; // (4,0),(0,4) about (0,0)
    float a, b;
    KGraphicHelper::interpolateTriPoint(fDet, 0, 0, 4, 0, 0, 4, 4, 0, 1, 2, 3, 4, 5, 6, a, b);
    EXPECT_FLOAT_EQ(a, 3);
    EXPECT_FLOAT_EQ(b, 4);
}
