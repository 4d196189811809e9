// The sprite batch: one draw call per flush (the 251st quad of a 1000-vertex buffer, a switch
// to triangles), where its sprites land and their colours, and its refusals.

#include "GfxWindow.h"
#include "KBatch.h"
#include "KGraphic.h"
#include "KGraphicContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace gfxtest;

TEST(Batch, FlushesOnFullBufferAndModeSwitch) {
    const std::vector<uint32_t> px(16, rgba(255, 255, 255));
    drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpPicture = makePicture(gw, px, 4, 4);
        KBatch *lpBatch = gw.batch();
        ASSERT_TRUE(lpBatch->allocateVertexBuffer(1000, 1));
        KGraphicContext &ctx = gw.context();

        ctx.nDrawCalls = 0;
        lpBatch->beginBatch(lpPicture);
        for (int i = 0; i < 250; i++)
            lpBatch->blitAlphaRect(0, 0, 4, 4, static_cast<float>(4 * (i % 50)), static_cast<float>(4 * (i / 50)));
        EXPECT_EQ(ctx.nDrawCalls, 0);
        lpBatch->blitAlphaRect(0, 0, 4, 4, 0, 100); // the 251st quad
        EXPECT_EQ(ctx.nDrawCalls, 1);
        lpBatch->endBatch();
        EXPECT_EQ(ctx.nDrawCalls, 2);

        ctx.nDrawCalls = 0;
        lpBatch->beginBatch(lpPicture);
        lpBatch->drawRect(300, 0, 310, 10, 1, 0, 0, 1);
        lpBatch->drawRect(320, 0, 330, 10, 1, 0, 0, 1);
        lpBatch->drawTriangle(340, 0, 350, 0, 340, 10, 0, 1, 0, 1);
        EXPECT_EQ(ctx.nDrawCalls, 1);
        lpBatch->endBatch();
        EXPECT_EQ(ctx.nDrawCalls, 2);
        lpBatch->endBatch(); // not begun: nothing
        lpBatch->beginBatch(lpPicture);
        lpBatch->endBatch(); // empty: nothing drawn
        EXPECT_EQ(ctx.nDrawCalls, 2);
        // A picture drawn between batch draws re-binds its own arrays.
        lpPicture->drawRect(400, 0, 410, 10, 0, 0, 1, 1);
        lpBatch->beginBatch(lpPicture);
        lpBatch->drawRect(420, 0, 430, 10, 1, 1, 0, 1);
        lpBatch->endBatch();
    });
}

TEST(Batch, SpritePlacementAndColour) {
    const std::vector<uint32_t> px(100, rgba(255, 255, 255));
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpPicture = makePicture(gw, px, 10, 10);
        KBatch *lpBatch = gw.batch();
        ASSERT_TRUE(lpBatch->allocateBuffer(250));
        lpBatch->beginBatch(lpPicture);
        lpBatch->blitFastRectFxF(0, 0, 10, 10, 100, 100, 2, 1); // covers 95..115
        lpBatch->blitFastRectFxF(0, 0, 10, 10, 200, 100, 0, 1); // zoom 0: nothing
        lpBatch->blitAlphaRectFx(0, 0, 10, 10, 300, 100, 45, 1, 1);
        lpBatch->endBatch();
        lpPicture->setBlitColor(1, 1, 1, 0.5f);
        lpBatch->beginBatch(lpPicture);
        lpBatch->blitAlphaRectFx(0, 0, 10, 10, 400, 100, 0, 1, 0.5f); // alpha 0.25
        lpBatch->blitArbitraryQuadGradient(0, 0, 10, 0, 10, 10, 0, 10, 500, 100, 520, 100, 520, 120, 500, 120, 1, 0,
                                           0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1);
        lpBatch->endBatch();
    });
    for (const Frame &f : frames) {
        EXPECT_EQ(f.at(95, 95), rgba(255, 255, 255));
        EXPECT_EQ(f.at(114, 114), rgba(255, 255, 255));
        EXPECT_EQ(f.at(94, 105), rgba(0, 0, 0));
        EXPECT_EQ(f.at(115, 105), rgba(0, 0, 0));
        EXPECT_EQ(f.at(205, 105), rgba(0, 0, 0));
        // Turned by 45 degrees about its centre: the corners are cut, the tips stick out.
        EXPECT_EQ(f.at(300, 100), rgba(0, 0, 0));
        EXPECT_EQ(f.at(305, 99), rgba(255, 255, 255));
        EXPECT_LE(channelDistance(f.at(405, 105), rgba(64, 64, 64)), 2);
        EXPECT_LE(channelDistance(f.at(510, 110), rgba(128, 0, 0)), 2);
    }
}

TEST(Batch, RefusesWhatItCannotServe) {
    GfxWindow gw(2);
    ASSERT_TRUE(gw.isReady());
    KBatch *lpBatch = gw.batch();
    takeLogLines();
    EXPECT_FALSE(lpBatch->allocateVertexBuffer(70000, 1)); // 16-bit indices
    EXPECT_TRUE(logHas(takeLogLines(), "Batch: cannot allocate a buffer of 70000 vertices"));
    EXPECT_FALSE(lpBatch->allocateVertexBuffer(0, 0));
    ASSERT_TRUE(lpBatch->allocateVertexBuffer(3, 1));
    EXPECT_FALSE(lpBatch->allocateVertexBuffer(8, 3)); // unknown kind keeps the old buffers
    const std::vector<uint32_t> px(4, rgba(255, 255, 255));
    KGraphic *lpPicture = makePicture(gw, px, 2, 2);
    gw.context().nDrawCalls = 0;
    lpBatch->beginBatch(lpPicture);
    lpBatch->drawRect(0, 0, 10, 10, 1, 1, 1, 1); // no room for a quad in 3 vertices
    lpBatch->drawTriangle(0, 0, 10, 0, 0, 10, 1, 1, 1, 1);
    lpBatch->drawTriangle(0, 0, 10, 0, 0, 10, 1, 1, 1, 1);
    lpBatch->endBatch();
    EXPECT_EQ(gw.context().nDrawCalls, 2);

    ASSERT_TRUE(lpBatch->allocateVertexBuffer(6, 2));
    lpBatch->set3dVertex(0, {}, {}, {}); // not locked: ignored
    lpBatch->lock3dBuffer();
    lpBatch->set3dVertex(6, {}, {}, {}); // out of range: ignored
    lpBatch->set3dVertex(0, {1, 2, 3}, {0, 0, 1}, {0, 0});
    lpBatch->unlock3dBuffer();
    lpBatch->blit3dBuffer(0, 3, lpPicture);
    lpBatch->blit3dBuffer(4, 3, lpPicture); // past the end: ignored
    lpBatch->blit3dBuffer(4, INT32_MAX, lpPicture); // no overflow in the range check
}

TEST(Batch, NothingReachesGLInTheBackground) {
    const std::vector<uint32_t> px(16, rgba(255, 255, 255));
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpPicture = makePicture(gw, px, 4, 4);
        KBatch *lpBatch = gw.batch();
        ASSERT_TRUE(lpBatch->allocateBuffer(10));
        gw.context().nDrawCalls = 0;
        gw.window()->dispatchBackgroundState(true);
        lpPicture->blitAlphaRectF(0, 0, 4, 4, 10, 10);
        lpBatch->beginBatch(lpPicture);
        lpBatch->blitAlphaRect(0, 0, 4, 4, 20, 10);
        lpBatch->endBatch();
        EXPECT_EQ(gw.context().nDrawCalls, 0);
        gw.window()->dispatchBackgroundState(false);
        lpPicture->blitAlphaRectF(0, 0, 4, 4, 30, 10);
        EXPECT_EQ(gw.context().nDrawCalls, 1);
    });
    for (const Frame &f : frames) {
        EXPECT_EQ(f.at(11, 11), rgba(0, 0, 0));
        EXPECT_EQ(f.at(21, 11), rgba(0, 0, 0));
        EXPECT_EQ(f.at(31, 11), rgba(255, 255, 255));
    }
}

TEST(Batch, PerspectiveTrianglesDivideByW) {
    // Left half red, right half blue: the texture's split shows where the mapping falls.
    std::vector<uint32_t> px(16 * 16);
    for (int i = 0; i < 16 * 16; i++)
        px[i] = (i % 16) < 8 ? rgba(255, 0, 0) : rgba(0, 0, 255);
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpPicture = makePicture(gw, px, 16, 16);
        KBatch *lpBatch = gw.batch();
        ASSERT_TRUE(lpBatch->allocateBuffer(10));
        lpBatch->beginBatch(lpPicture);
        lpBatch->blitPerspectiveTriangle(0, 0, 16, 0, 0, 16, 100, 100, 0.5f, 1, 300, 100, 0.5f, 4, 100, 300, 0.5f, 2);
        lpBatch->blitPerspectiveTriangleColor(0, 0, 16, 0, 0, 16, 400, 100, 0.5f, 2, 1, 1, 1, 600, 100, 0.5f, 2, 0, 1,
                                              0, 400, 300, 0.5f, 2, 1, 1, 1);
        lpBatch->endBatch();
    });
    for (const Frame &f : frames) {
        // Corners stay where they were given, whatever their w.
        EXPECT_EQ(f.at(102, 102), rgba(255, 0, 0));
        EXPECT_EQ(f.at(102, 290), rgba(255, 0, 0));
        EXPECT_EQ(f.at(290, 102), rgba(0, 0, 255));
        EXPECT_EQ(f.at(302, 102), rgba(0, 0, 0));
        EXPECT_EQ(f.at(102, 302), rgba(0, 0, 0));
        // With w 4 at the right corner (farther away) the texture's middle lies at 0.8 of the
        // top edge, not at its middle.
        EXPECT_EQ(f.at(250, 101), rgba(255, 0, 0));
        EXPECT_EQ(f.at(270, 101), rgba(0, 0, 255));
        // A uniform w of 2 draws the triangle where w 1 would; green only at the second corner
        // leaves nothing of the blue texels there.
        EXPECT_LE(channelDistance(f.at(402, 102), rgba(255, 0, 0)), 8);
        EXPECT_LE(channelDistance(f.at(590, 102), rgba(0, 0, 0)), 16);
        EXPECT_LE(channelDistance(f.at(408, 290), rgba(255, 0, 0)), 16);
        EXPECT_EQ(f.at(602, 102), rgba(0, 0, 0));
    }
}
