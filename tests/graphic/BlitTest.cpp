// Blits read back on both back ends: position, flips, a quarter turn about the pivot, zoom
// about the pivot, centre offsets, blit colour and alpha, each case in its own spot of one frame.

#include "GfxWindow.h"
#include "KGraphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gfxtest;

namespace {

// Draws a small picture with four differently coloured quadrants and reads single pixels back, so
// that a wrong flip, turn or offset shows up as the wrong colour. The first test runs a table: a
// case's index gives its origin on the screen, and its probes are relative to that origin. The
// other two compare the simpler blit calls with the fully parameterised one, and blending with
// plain overwriting.
constexpr uint32_t kRed = rgba(255, 0, 0), kGreen = rgba(0, 255, 0), kBlue = rgba(0, 0, 255);
constexpr uint32_t kWhite = rgba(255, 255, 255), kBlack = rgba(0, 0, 0);

/** 20 x 10: red, green on top; blue, white below (10 x 5 quadrants). */
std::vector<uint32_t> quadrants() {
    // 20 * 10 texels in rows from the top; the quadrant borders lie at x = 10 and y = 5.
    std::vector<uint32_t> px(200);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 20; x++)
            px[y * 20 + x] = y < 5 ? (x < 10 ? kRed : kGreen) : (x < 10 ? kBlue : kWhite);
    return px;
}

struct Probe {
    int x, y; // relative to the case's origin, where the sprite's top-left corner is put
    uint32_t color;
};

// One row of the table: the arguments of a single blitAlphaRectFxF call, the blit colour set
// before it, and the pixels to check afterwards.
struct BlitCase {
    const char *lpszName;
    // The angle is in degrees, counter-clockwise; zoom 1 and alpha 1 leave the sprite as it is.
    float fAngle, fZoom, fAlpha;
    bool bFlipX, bFlipY;
    // Offset of the pivot from the sprite's centre. For 20 x 10, (0, 0) is the point (10, 5) and
    // (-10, -5) is the top-left corner.
    float cx, cy;
    float fTint[4];
    // Probes may lie outside the sprite, even at negative offsets, to show that nothing spilled
    // over.
    std::vector<Probe> probes;
};

// The table is built once and handed out by reference, so references to its rows stay valid
// through both the drawing and the checking loop.
const std::vector<BlitCase> &blitCases() {
    static const std::vector<BlitCase> cases = {
        {"plain", 0, 1, 1, false, false, 0, 0, {1, 1, 1, 1},
         {{5, 2, kRed}, {15, 2, kGreen}, {5, 7, kBlue}, {15, 7, kWhite}, {-1, 2, kBlack}, {20, 7, kBlack}, {5, 10, kBlack}}},
        {"flipX", 0, 1, 1, true, false, 0, 0, {1, 1, 1, 1}, {{0, 2, kGreen}, {19, 2, kRed}, {0, 7, kWhite}}},
        {"flipY", 0, 1, 1, false, true, 0, 0, {1, 1, 1, 1}, {{5, 0, kBlue}, {5, 9, kRed}, {15, 9, kGreen}}},
        // Counter-clockwise about (10, 5): the top edge turns to the left side.
        {"quarter turn", 90, 1, 1, false, false, 0, 0, {1, 1, 1, 1},
         {{7, 12, kRed}, {7, -2, kGreen}, {12, 12, kBlue}, {12, -2, kWhite}, {3, 5, kBlack}}},
        {"zoom 2", 0, 2, 1, false, false, 0, 0, {1, 1, 1, 1},
         {{-8, -3, kRed}, {28, 13, kWhite}, {-11, 0, kBlack}, {29, 14, kWhite}}},
        // The pivot at the top-left corner: zoom grows the sprite right and down from there.
        {"zoom about corner", 0, 2, 1, false, false, -10, -5, {1, 1, 1, 1},
         {{2, 2, kRed}, {38, 18, kWhite}, {-1, 2, kBlack}, {39, 19, kWhite}}},
        {"tint", 0, 1, 1, false, false, 0, 0, {1, 0, 0, 0.5f},
         {{5, 2, rgba(128, 0, 0)}, {15, 2, kBlack}, {15, 7, rgba(128, 0, 0)}}},
        {"alpha", 0, 1, 0.5f, false, false, 0, 0, {1, 1, 1, 1}, {{15, 7, rgba(128, 128, 128)}, {5, 2, rgba(128, 0, 0)}}},
        {"zoom 0", 0, 0, 1, false, false, 0, 0, {1, 1, 1, 1}, {{5, 2, kBlack}}},
        {"alpha 0", 0, 1, 0, false, false, 0, 0, {1, 1, 1, 1}, {{5, 2, kBlack}}},
    };
    return cases;
}

// Five cases to a row, 150 pixels apart: case 7 starts at (400, 250). The largest sprite is 40 x
// 20, so neighbours can't touch.
int originX(size_t i) {
    return 100 + static_cast<int>(i % 5) * 150;
}

int originY(size_t i) {
    return 100 + static_cast<int>(i / 5) * 150;
}

} // namespace

TEST(Blit, TableOfPlacementsOnBothBackEnds) {
    const std::vector<uint32_t> px = quadrants();
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpPicture = makePicture(gw, px, 20, 10);
        for (size_t i = 0; i < blitCases().size(); i++) {
            const BlitCase &c = blitCases()[i];
            // One picture serves the whole table, so the colour is set anew for each case;
            // otherwise the tint of one row would carry over into the next.
            lpPicture->setBlitColor(c.fTint[0], c.fTint[1], c.fTint[2], c.fTint[3]);
            lpPicture->blitAlphaRectFxF(0, 0, 20, 10, static_cast<float>(originX(i)), static_cast<float>(originY(i)),
                                        c.fAngle, c.fZoom, c.fAlpha, c.bFlipX, c.bFlipY, c.cx, c.cy);
        }
    });
    for (int v = 0; v < 2; v++) {
        for (size_t i = 0; i < blitCases().size(); i++) {
            const BlitCase &c = blitCases()[i];
            for (const Probe &p : c.probes) {
                uint32_t nGot = frames[v].at(originX(i) + p.x, originY(i) + p.y);
                EXPECT_LE(channelDistance(nGot, p.color), 2)
                    << "ES " << v + 1 << ", " << c.lpszName << " at (" << p.x << ", " << p.y << "): " << std::hex
                    << nGot << " expected " << p.color;
            }
        }
    }
}

// With angle 0, zoom 1 and full alpha, five ways of drawing the same opaque sprite must agree
// exactly, with no tolerance.
TEST(Blit, PlainFormsMatchTheTransformedFormAtRest) {
    const std::vector<uint32_t> px = quadrants();
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        KGraphic *lpPicture = makePicture(gw, px, 20, 10);
        lpPicture->blitAlphaRectF(0, 0, 20, 10, 100, 100);
        lpPicture->blitAlphaRectFxF(0, 0, 20, 10, 200, 100, 0, 1, 1);
        lpPicture->blitRect(0, 0, 20, 10, 300, 100);
        lpPicture->blitRectFx(0, 0, 20, 10, 400, 100, 0, 1);
        lpPicture->stretchAlphaRect(0, 0, 20, 10, 500, 100, 520, 110);
        // Stretching doubles every texel.
        lpPicture->stretchAlphaRect(0, 0, 20, 10, 600, 100, 640, 120);
    });
    for (const Frame &f : frames) {
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 22; x++) {
                // The compared area is 22 x 12 and starts one pixel up and left of the sprite, so
                // a shifted or widened edge is caught too.
                const uint32_t nRef = f.at(99 + x, 99 + y);
                for (int k = 1; k <= 4; k++)
                    ASSERT_EQ(f.at(99 + 100 * k + x, 99 + y), nRef) << "form " << k << " at " << x << "," << y;
            }
        // Stretched to 40 x 20 at (600, 100), the quadrants meet at x = 620 and y = 110; the
        // probes sit close to both borders.
        EXPECT_EQ(f.at(600 + 19, 100 + 9), kRed);
        EXPECT_EQ(f.at(600 + 21, 100 + 9), kGreen);
        EXPECT_EQ(f.at(600 + 19, 100 + 11), kBlue);
        EXPECT_EQ(f.at(600 + 39, 100 + 19), kWhite);
    }
}

TEST(Blit, NoBlendingStillTintsButDoesNotBlend) {
    const std::vector<uint32_t> px(100, kWhite);
    auto frames = drawOnBoth([&](GfxWindow &gw) {
        // Over blue, any blending leaves blue in the result.
        gw.clear(0, 0, 1, 1);
        KGraphic *lpPicture = makePicture(gw, px, 10, 10);
        lpPicture->setBlitColor(1, 0, 0, 0.5f);
        lpPicture->blitRectFxF(0, 0, 10, 10, 100, 100, 0, 1);
        lpPicture->blitAlphaRectFxF(0, 0, 10, 10, 200, 100, 0, 1, 1);
    });
    for (const Frame &f : frames) {
        // Without blending the white texel is tinted to pure red and replaces the background; only
        // the colour bytes are compared, not alpha.
        EXPECT_EQ(f.at(105, 105) & 0xffffff, rgba(255, 0, 0) & 0xffffff);
        // Blended at alpha 0.5, half the red is added to half the blue, hence (128, 0, 127).
        EXPECT_LE(channelDistance(f.at(205, 105), rgba(128, 0, 127)), 2);
    }
}
