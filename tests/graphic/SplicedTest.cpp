// Spliced pictures against their unspliced twins: no seam over the full 800 x 600 picture (its
// pieces of one texture drawn together), a source cut at x = -10, four-corner quads across the
// splices, stretching from texture 0 only.

#include "GfxWindow.h"
#include "KGraphic.h"
#include "KGraphicContext.h"
#include "KGraphicShared.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gfxtest;

namespace {

constexpr int kW = 800, kH = 600;

/** Every pixel differs from its neighbours, so a misplaced or repeated row or column shows. */
std::vector<uint32_t> gradient() {
    std::vector<uint32_t> px(kW * kH);
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            px[y * kW + x] = rgba(x & 255, y & 255, ((x >> 8) * 60 + (y >> 8) * 20 + (x + y) % 7) & 255);
    return px;
}

/** Pixels of the window's area (0, 0)..(w, h) that differ between two frames. */
int countDifferences(const Frame &a, const Frame &b, int w, int h) {
    int n = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

} // namespace

TEST(Spliced, FullPictureMatchesItsUnsplicedTwin) {
    const std::vector<uint32_t> px = gradient();
    drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpSpliced = gw.picture();
        ASSERT_TRUE(lpSpliced->makePictureFromArray(px.data(), kW, kH, true, false, true, nullptr));
        ASSERT_TRUE(lpSpliced->isSpliced());
        KGraphic *lpWhole = makePicture(gw, px, kW, kH, true, false);
        ASSERT_FALSE(lpWhole->isSpliced());

        gw.context().nDrawCalls = 0;
        lpSpliced->blitRectF(0, 0, kW, kH, 0, 0);
        // Its seven splices lie in two textures, each texture's pieces drawn together.
        const auto *lpShared = static_cast<KGraphicShared *>(lpSpliced);
        EXPECT_EQ(lpShared->getSpliceCount(), 7);
        EXPECT_EQ(gw.context().nDrawCalls, lpShared->getTextureCount());
        Frame spliced = gw.grab();
        EXPECT_EQ(spliced.at(511, 511), px[511 * kW + 511]);
        EXPECT_EQ(spliced.at(512, 422), px[422 * kW + 512]);
        EXPECT_EQ(spliced.at(799, 599), px[599 * kW + 799]);
        gw.clear();
        lpWhole->blitRectF(0, 0, kW, kH, 0, 0);
        EXPECT_EQ(countDifferences(spliced, gw.grab(), kW, kH), 0);

        // A source starting left of the picture: its first visible column lands 10 to the right.
        gw.clear();
        lpSpliced->blitAlphaRectF(-10, 0, 790, kH, 0, 0);
        spliced = gw.grab();
        gw.clear();
        lpWhole->blitAlphaRectF(0, 0, 790, kH, 10, 0);
        EXPECT_EQ(countDifferences(spliced, gw.grab(), kW, kH), 0);

        // Flipped and turned spliced blits land where the unspliced ones do.
        gw.clear();
        lpSpliced->blitAlphaRectFxF(100, 50, 700, 550, 100, 50, 0, 1, 1, true, true);
        spliced = gw.grab();
        gw.clear();
        lpWhole->blitAlphaRectFxF(100, 50, 700, 550, 100, 50, 0, 1, 1, true, true);
        EXPECT_EQ(countDifferences(spliced, gw.grab(), kW, kH), 0);
        gw.clear();
        lpSpliced->blitSplicedRectFxF(0, 0, kW, kH, 0, 0, 180, 1);
        spliced = gw.grab();
        gw.clear();
        lpWhole->blitRectFxF(0, 0, kW, kH, 0, 0, 180, 1);
        EXPECT_LE(countDifferences(spliced, gw.grab(), kW, kH), kW * kH / 1000);
    });
}

TEST(Spliced, ArbitraryQuadsAcrossSplicesAndStretching) {
    const std::vector<uint32_t> px = gradient();
    drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpSpliced = gw.picture();
        ASSERT_TRUE(lpSpliced->makePictureFromArray(px.data(), kW, kH, true, false, true, nullptr));
        KGraphic *lpWhole = makePicture(gw, px, kW, kH, true, false);

        lpSpliced->blitArbitraryQuad(0, 0, kW, 0, kW, kH, 0, kH, 0, 0, kW, 0, kW, kH, 0, kH);
        Frame spliced = gw.grab();
        gw.clear();
        lpWhole->blitArbitraryQuad(0, 0, kW, 0, kW, kH, 0, kH, 0, 0, kW, 0, kW, kH, 0, kH);
        EXPECT_LE(countDifferences(spliced, gw.grab(), kW, kH), kW * kH / 1000);

        // Stretching is not rerouted: it draws texture 0 of the splices (the 512 x 512 piece).
        gw.clear();
        lpSpliced->stretchAlphaRect(0, 0, 512, 512, 0, 0, 512, 512);
        Frame stretched = gw.grab();
        EXPECT_EQ(stretched.at(300, 300), px[300 * kW + 300]);
    });
}
