// Blend modes and factors: the preset modes and setAlphaOp read back over a grey background on
// both back ends, and the mapping between factor names and GL factors.

#include "GfxWindow.h"
#include "KGraphic.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace gfxtest;

namespace {

// Draws one half-transparent orange tile per blend setting over mid grey and compares the result
// with a value worked out by hand. A case's callback sets the factors on a fresh picture, and its
// index in the table decides both where the tile is drawn and where it is read back. The second
// test draws nothing: it sets factors and the blit colour and reads them back through the getters.
struct BlendCase {
    const char *lpszName;
    std::function<void(KGraphic *)> set;
    uint32_t nExpected;
};

} // namespace

TEST(Blend, ModesAndFactorsOverGrey) {
    // Source (1, 0.5, 0) at alpha 0.5 over (0.5, 0.5, 0.5).
    const std::vector<uint32_t> px(64, rgba(255, 128, 0, 128));
    // Expected values are source times its factor plus grey times its factor, cut off at 1. Mode 1
    // gives red 1 * 0.5 + 0.5 * 0.5 = 0.75, or 192; mode 2 takes the source whole, so red reaches
    // 1.25 and ends at 255.
    const std::vector<BlendCase> cases = {
        {"mode 0 additive", [](KGraphic *p) { p->setAlphaMode(0); }, rgba(255, 192, 128)},
        {"mode 1 normal", [](KGraphic *p) { p->setAlphaMode(1); }, rgba(192, 128, 64)},
        {"mode 2 premultiplied", [](KGraphic *p) { p->setAlphaMode(2); }, rgba(255, 192, 64)},
        {"mode 3 erase", [](KGraphic *p) { p->setAlphaMode(3); }, rgba(64, 64, 64)},
        {"mode 4 additive", [](KGraphic *p) { p->setAlphaMode(4); }, rgba(255, 192, 128)},
        {"mode 5 multiply", [](KGraphic *p) { p->setAlphaMode(5); }, rgba(128, 64, 0)},
        {"mode 7 keeps", [](KGraphic *p) { p->setAlphaMode(3); p->setAlphaMode(7); }, rgba(64, 64, 64)},
        {"op dst colour, zero", [](KGraphic *p) { p->setAlphaOp(K_ALPHAOP_DST_COLOR, K_ALPHAOP_ZERO); },
         rgba(128, 64, 0)},
        {"op one, one", [](KGraphic *p) { p->setAlphaOp(K_ALPHAOP_ONE, K_ALPHAOP_ONE); }, rgba(255, 255, 128)},
        {"op out of range", [](KGraphic *p) { p->setAlphaOp(static_cast<eTesselAlphaOp>(42), static_cast<eTesselAlphaOp>(99)); },
         rgba(255, 192, 128)},
    };
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        gw.clear(0.5f, 0.5f, 0.5f, 1);
        // One picture per case: each keeps its own factors, and the cache must follow them.
        for (size_t i = 0; i < cases.size(); i++) {
            KGraphic *lpPicture = makePicture(gw, px, 8, 8);
            cases[i].set(lpPicture);
            // Tiles are 8 wide and 20 apart: case 3 covers x 80 to 87 and is probed at 84, clear
            // of its edges.
            lpPicture->blitAlphaRectF(0, 0, 8, 8, 20 + 20 * static_cast<float>(i), 20);
        }
    });
    for (int v = 0; v < 2; v++)
        for (size_t i = 0; i < cases.size(); i++)
            EXPECT_LE(channelDistance(frames[v].at(24 + 20 * static_cast<int>(i), 24), cases[i].nExpected), 2)
                << "ES " << v + 1 << ": " << cases[i].lpszName << std::hex << " got " << frames[v].at(24 + 20 * i, 24);
}

TEST(Blend, FactorNamesMapBothWays) {
    GfxWindow gw(1);
    ASSERT_TRUE(gw.isReady());
    KGraphic *lpPicture = gw.picture();
    EXPECT_EQ(lpPicture->getSrcAlphaOp(), K_ALPHAOP_SRC_ALPHA);
    EXPECT_EQ(lpPicture->getDstAlphaOp(), K_ALPHAOP_ONE_MINUS_SRC_ALPHA);
    // The pairs run from (0, 10) to (10, 0), so each of the eleven factors is tried once on either
    // side.
    for (int32_t src = 0; src <= 10; src++) {
        lpPicture->setAlphaOp(static_cast<eTesselAlphaOp>(src), static_cast<eTesselAlphaOp>(10 - src));
        EXPECT_EQ(lpPicture->getSrcAlphaOp(), src);
        EXPECT_EQ(lpPicture->getDstAlphaOp(), 10 - src);
    }
    // An unknown factor falls back to one, here on the destination side.
    lpPicture->setAlphaOp(K_ALPHAOP_SRC_ALPHA, static_cast<eTesselAlphaOp>(99));
    EXPECT_EQ(lpPicture->getDstAlphaOp(), K_ALPHAOP_ONE);

    float fColor[4];
    // Components outside 0 to 1 are clamped when read back: 2 becomes 1 and -1 becomes 0.
    lpPicture->setBlitColor(2, -1, 0.5f, 1);
    lpPicture->getBlitColor(fColor);
    EXPECT_FLOAT_EQ(fColor[0], 1);
    EXPECT_FLOAT_EQ(fColor[1], 0);
    EXPECT_FLOAT_EQ(fColor[2], 0.5f);
}
