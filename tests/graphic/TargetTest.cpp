// Render targets, atlases and screen capture on both back ends.

#include "GfxWindow.h"
#include "KBatch.h"
#include "KGraphicShared.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gfxtest;

// Checks where drawing ends up when it is redirected: into nested targets, into a shared atlas
// texture, or back from the screen into a picture. Targets behave like a stack, in which ending
// one resumes the one opened before it, and the tests also cover a missing end and a stack that is
// too deep. Draws made after each of these steps show that output has returned to the right place.
// Log checks first empty the log, so they see just the lines of the step under test.
TEST(Target, NestedTargetsAndTheForgottenEnd) {
    const std::vector<uint32_t> px(16, rgba(255, 255, 255));
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpA = gw.picture();
        KGraphic *lpB = gw.picture();
        ASSERT_TRUE(lpA->makeRenderTarget(300, 200, false, true, false));
        // The surface is rounded up to a power of two, 300 to 512, while getWidth keeps the size
        // asked for.
        EXPECT_EQ(lpA->getSurfaceWidth(), 512);
        EXPECT_EQ(lpA->getWidth(), 300);
        ASSERT_TRUE(lpB->makeRenderTarget(64, 64, false, true, false));
        KGraphic *lpDraw = gw.picture();

        lpA->beginRenderToTarget();
        lpDraw->drawRect(0, 0, 10, 10, 1, 0, 0, 1);
        lpB->beginRenderToTarget();
        lpDraw->drawRect(0, 0, 32, 64, 0, 1, 0, 1);
        lpB->endRenderToTarget();
        // Back in A, not cleared.
        lpDraw->drawRect(20, 0, 30, 10, 0, 0, 1, 1);
        lpA->endRenderToTarget();

        // A's content lands 100 pixels right and down: its red square covers x 100 to 109, its
        // blue one 120 to 129, and the gap at 115 stays black.
        lpA->blitAlphaRectF(0, 0, 300, 200, 100, 100);
        lpB->blitAlphaRectF(0, 0, 64, 64, 500, 100);

        // A target left open is closed at the frame's end with one log line.
        takeLogLines();
        lpB->beginRenderToTarget();
        gw.window()->flipBackBuffer();
        const auto lines = takeLogLines();
        EXPECT_TRUE(logHas(lines, gw.version() == 2 ? "GLES2: missing endRenderToTarget"
                                                    : "OpenGL: missing endRenderToTarget"));
        // Had the flip left B open, this square would go into B and be absent at (705, 105).
        lpDraw->drawRect(700, 100, 710, 110, 1, 1, 1, 1);
    });
    for (const Frame &f : frames) {
        EXPECT_EQ(f.at(105, 105), rgba(255, 0, 0));
        EXPECT_EQ(f.at(125, 105), rgba(0, 0, 255));
        EXPECT_EQ(f.at(115, 105), rgba(0, 0, 0));
        EXPECT_EQ(f.at(505, 105), rgba(0, 255, 0));
        EXPECT_EQ(f.at(540, 105), rgba(0, 0, 0));
        EXPECT_EQ(f.at(705, 105), rgba(255, 255, 255));
    }
}

TEST(Target, AtlasMembersShareOneTexture) {
    const std::vector<uint32_t> red(64 * 64, rgba(255, 0, 0)), green(32 * 32, rgba(0, 255, 0));
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpAtlas = gw.picture();
        lpAtlas->makeAtlas(128, 128);
        KGraphic *lpClipped = gw.picture();
        // The place in the atlas is set before the pixels are loaded. At x = -16 the first 16
        // columns are cut off, and columns 16 to 63 fill atlas columns 0 to 47.
        lpClipped->setInAtlas(lpAtlas, -16, 0);
        ASSERT_TRUE(lpClipped->makePictureFromArray(red.data(), 64, 64, true, true, false, nullptr));
        KGraphic *lpMember = gw.picture();
        lpMember->setInAtlas(lpAtlas, 64, 64);
        ASSERT_TRUE(lpMember->makePictureFromArray(green.data(), 32, 32, true, true, false, nullptr));
        // Finalising works on the atlas itself and just once: a member is refused, and so is a
        // second call.
        EXPECT_FALSE(lpMember->finalizeAtlas());
        ASSERT_TRUE(lpAtlas->finalizeAtlas());
        EXPECT_FALSE(lpAtlas->finalizeAtlas());
        // The members have no texture of their own after this; they draw from the atlas's.
        EXPECT_EQ(static_cast<KGraphicShared *>(lpMember)->getTextureId(0),
                  static_cast<KGraphicShared *>(lpAtlas)->getTextureId(0));

        lpAtlas->blitAlphaRectF(0, 0, 128, 128, 0, 0);
        lpMember->blitAlphaRectF(0, 0, 32, 32, 200, 0);
        // A batch finds the member at its place in the atlas too.
        KBatch *lpBatch = gw.batch();
        ASSERT_TRUE(lpBatch->allocateBuffer(4));
        lpBatch->beginBatch(lpMember);
        lpBatch->blitAlphaRect(0, 0, 32, 32, 400, 0);
        // The batch is ended before the atlas is freed, while the member still has a texture to
        // draw from.
        lpBatch->endBatch();
        // Freeing the atlas takes its texture from the members too.
        lpAtlas->freePicture();
        EXPECT_EQ(static_cast<KGraphicShared *>(lpMember)->getTextureId(0), -1);
        // Blitting a member whose texture is gone must draw nothing, so (310, 10) stays black.
        lpMember->blitAlphaRectF(0, 0, 32, 32, 300, 0);
    });
    for (const Frame &f : frames) {
        EXPECT_EQ(f.at(0, 0), rgba(255, 0, 0));
        EXPECT_EQ(f.at(47, 63), rgba(255, 0, 0));
        EXPECT_EQ(f.at(48, 10), rgba(0, 0, 0));
        EXPECT_EQ(f.at(70, 70), rgba(0, 255, 0));
        EXPECT_EQ(f.at(210, 10), rgba(0, 255, 0));
        EXPECT_EQ(f.at(231, 31), rgba(0, 255, 0));
        EXPECT_EQ(f.at(310, 10), rgba(0, 0, 0));
        EXPECT_EQ(f.at(400, 0), rgba(0, 255, 0));
        EXPECT_EQ(f.at(431, 31), rgba(0, 255, 0));
        EXPECT_EQ(f.at(433, 10), rgba(0, 0, 0));
    }
}

TEST(Target, AFifthNestedTargetForgetsTheOutermostWithALogLine) {
    GfxWindow gw(1);
    ASSERT_TRUE(gw.isReady());
    gw.clear();
    KGraphic *lpTargets[5];
    for (KGraphic *&lpTarget : lpTargets) {
        lpTarget = gw.picture();
        ASSERT_TRUE(lpTarget->makeRenderTarget(8, 8, false, true, false));
    }
    takeLogLines();
    // Five targets are opened without an end between them; the fifth exceeds the depth of four,
    // and the first one opened gives way.
    for (KGraphic *lpTarget : lpTargets)
        lpTarget->beginRenderToTarget();
    EXPECT_TRUE(logHas(takeLogLines(), "OpenGL: render targets nested deeper than 4, the outermost one is forgotten"));
    // Ends run from the innermost outwards and leave out index 0, which is no longer on the stack.
    for (int i = 4; i >= 1; i--)
        lpTargets[i]->endRenderToTarget();
    // The first target was forgotten: drawing is back on the screen, and the frame's end finds
    // nothing left open.
    KGraphic *lpDraw = gw.picture();
    lpDraw->drawRect(0, 0, 10, 10, 1, 1, 1, 1);
    EXPECT_EQ(gw.grab().at(5, 5), rgba(255, 255, 255));
    gw.window()->flipBackBuffer();
    EXPECT_FALSE(logHas(takeLogLines(), "missing endRenderToTarget"));
}

TEST(Target, GrabbedScreenIsUprightAndFiltered) {
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpDraw = gw.picture();
        lpDraw->drawRect(0, 0, 100, 50, 1, 1, 1, 1); // top-left corner white
        KGraphic *lpGrab = gw.picture();
        // The callback gets each pixel's components by pointer and may change them. Clearing blue
        // turns white into yellow, which proves that the filter ran and leaves black as it was.
        ASSERT_TRUE(lpGrab->grabBackBuffer([](int32_t, int32_t, int32_t *, int32_t *, int32_t *b) { *b = 0; }));
        EXPECT_EQ(lpGrab->getWidth(), 1024);
        EXPECT_EQ(lpGrab->getHeight(), 768);
        // Wipes the original rectangle, so what is probed later can come only from the grabbed
        // picture.
        gw.clear();
        // Takes the top-left 200 x 100 of the grab: the 100 x 50 rectangle must appear at its
        // upper left. GL reads rows from the bottom up, so an unflipped grab would show black
        // there.
        lpGrab->blitRectF(0, 0, 200, 100, 500, 500);
    });
    for (const Frame &f : frames) {
        EXPECT_EQ(f.at(505, 505), rgba(255, 255, 0));
        EXPECT_EQ(f.at(599, 549), rgba(255, 255, 0));
        EXPECT_EQ(f.at(605, 505), rgba(0, 0, 0));
        EXPECT_EQ(f.at(505, 555), rgba(0, 0, 0));
    }
}

TEST(Target, ScreenCentredInAWiderDrawable) {
    // The 1024 x 768 game screen lies 50 pixels from the left of a 1124-pixel-wide drawable:
    // leaving a target and grabbing the screen both keep to that place.
    for (int32_t nVersion = 1; nVersion <= 2; nVersion++) {
        GfxWindow gw(nVersion, kScreenWidth + 100);
        ASSERT_TRUE(gw.isReady()) << "no ES " << nVersion << " window";
        gw.clear();
        KGraphic *lpTarget = gw.picture();
        ASSERT_TRUE(lpTarget->makeRenderTarget(64, 64, false, true, false));
        // Nothing is drawn into the target; opening and closing it is enough to make the back end
        // restore the screen's offset.
        lpTarget->beginRenderToTarget();
        lpTarget->endRenderToTarget();
        KGraphic *lpDraw = gw.picture();
        lpDraw->drawRect(0, 0, 10, 10, 1, 0, 0, 1);
        KGraphic *lpGrab = gw.picture();
        ASSERT_TRUE(lpGrab->grabBackBuffer(nullptr, false, nullptr));
        // The grab covers the game screen, 1024 wide, without the 50-pixel margins.
        EXPECT_EQ(lpGrab->getWidth(), kScreenWidth);
        lpGrab->blitRectF(0, 0, 20, 20, 100, 100);
        const Frame f = gw.grab();
        // This frame spans the whole drawable, so probes include the margin: game x 0 is frame x
        // 50, and the copy drawn at 100 starts at 150.
        ASSERT_EQ(f.nWidth, kScreenWidth + 100) << "ES " << nVersion;
        EXPECT_EQ(f.at(50, 0), rgba(255, 0, 0)) << "ES " << nVersion;
        EXPECT_EQ(f.at(59, 9), rgba(255, 0, 0)) << "ES " << nVersion;
        // The pixels on both sides of the square, 49 and 60, catch an offset that is wrong by even
        // one.
        EXPECT_EQ(f.at(49, 0), rgba(0, 0, 0)) << "ES " << nVersion;
        EXPECT_EQ(f.at(60, 0), rgba(0, 0, 0)) << "ES " << nVersion;
        EXPECT_EQ(f.at(155, 105), rgba(255, 0, 0)) << "ES " << nVersion;
        EXPECT_EQ(f.at(165, 115), rgba(0, 0, 0)) << "ES " << nVersion;
    }
}
