// Untextured shapes, gradients, the stateless fade rectangle and masked blits on both back ends.

#include "GfxWindow.h"
#include "KGraphic.h"
#include "KGraphicShared.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gfxtest;

// Draws each kind of shape in its own area of a black screen, then probes inside, just outside and
// between the shapes. Shapes go through an ordinary picture object that has no pixels loaded,
// except the fade rectangle, which needs only the window's context. The masked test combines two
// pictures in one blit and then draws normally, to show that the mask leaves nothing behind.
TEST(Shape, RectsLinesPointsQuadsAndGradients) {
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpPicture = gw.picture();
        // Right and bottom are exclusive: the rectangle fills x 10 to 49 and y 10 to 29, so (50,
        // 30) stays black.
        lpPicture->drawRect(10, 10, 50, 30, 1, 0, 0, 1);
        lpPicture->drawRect(60, 10, 100, 30, 0, 1, 0, 0); // alpha 0: nothing
        // Half coordinates are pixel centres, which puts the line on row 40 alone instead of on
        // the border between two rows.
        lpPicture->drawLine(10.5f, 40.5f, 100.5f, 40.5f, 0, 0, 1, 1);
        lpPicture->plotPixel(120.5f, 40.5f, 1, 1, 0, 1);
        lpPicture->drawArbitraryQuad(200, 10, 240, 10, 240, 50, 200, 50, 0, 1, 1, 1);
        // Left edge red, right edge blue: the middle is half of each.
        lpPicture->drawGradient(300, 10, 400, 10, 400, 50, 300, 50, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1);
        lpPicture->drawGradient(300, 60, 400, 60, 400, 90, 300, 90, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0);
        // One corner visible: the whole quad is drawn, fading out towards the others.
        lpPicture->drawGradient(500, 10, 600, 10, 600, 50, 500, 50, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0);
        KGraphicShared::drawStatelessRect(gw.context(), 700, 10, 750, 50, 1, 1, 1, 0.5f);
    });
    for (const Frame &f : frames) {
        EXPECT_EQ(f.at(10, 10), rgba(255, 0, 0));
        EXPECT_EQ(f.at(49, 29), rgba(255, 0, 0));
        EXPECT_EQ(f.at(50, 30), rgba(0, 0, 0));
        EXPECT_EQ(f.at(80, 20), rgba(0, 0, 0));
        EXPECT_EQ(f.at(50, 40), rgba(0, 0, 255)) << std::hex << f.at(50, 40);
        EXPECT_EQ(f.at(50, 42), rgba(0, 0, 0));
        EXPECT_EQ(f.at(120, 40), rgba(255, 255, 0));
        EXPECT_EQ(f.at(220, 30), rgba(0, 255, 255));
        EXPECT_LE(channelDistance(f.at(350, 30), rgba(128, 0, 128)), 3);
        EXPECT_EQ(f.at(350, 75), rgba(0, 0, 0));
        // The bound holds whichever way the quad is split into triangles: about 40% across and 26%
        // down, alpha is near 0.33 or 0.6, giving 85 or 152.
        EXPECT_GT(f.at(540, 20) & 0xff, 40u);
        EXPECT_GT(f.at(502, 12) & 0xff, 200u);
        EXPECT_LE(channelDistance(f.at(725, 30), rgba(128, 128, 128)), 2);
    }
}

TEST(Shape, MaskedBlitTakesAlphaFromTheMask) {
    const std::vector<uint32_t> colour(256, rgba(255, 255, 0));
    std::vector<uint32_t> mask(256);
    // Left half opaque, top right quarter at 128, bottom right clear. The mask is white
    // throughout, so just its alpha varies.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            mask[y * 16 + x] = rgba(255, 255, 255, x < 8 ? 255 : (y < 8 ? 128 : 0));
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpPicture = makePicture(gw, colour, 16, 16);
        KGraphic *lpMask = makePicture(gw, mask, 16, 16);
        // Both 16 x 16 sources are stretched to 32 x 32, so the mask's quarters meet at (116, 116)
        // on the screen.
        lpPicture->blitAlphaRectMaskedF(0, 0, 16, 16, lpMask, 0, 0, 16, 16, 100, 100, 132, 132);
        // With no mask picture the call draws nothing; the probe at (205, 105) expects black.
        lpPicture->blitAlphaRectMaskedF(0, 0, 16, 16, nullptr, 0, 0, 16, 16, 200, 100, 232, 132);
        // Drawing goes on normally afterwards.
        lpPicture->blitAlphaRectF(0, 0, 16, 16, 300, 100);
    });
    for (const Frame &f : frames) {
        EXPECT_EQ(f.at(105, 105), rgba(255, 255, 0));
        EXPECT_LE(channelDistance(f.at(125, 105), rgba(128, 128, 0)), 2);
        EXPECT_EQ(f.at(125, 125), rgba(0, 0, 0));
        EXPECT_EQ(f.at(205, 105), rgba(0, 0, 0));
        EXPECT_EQ(f.at(310, 110), rgba(255, 255, 0));
    }
}
