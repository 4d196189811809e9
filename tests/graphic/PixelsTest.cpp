// Texel preparation without GL: edge bleeding order, colour key, mask, the 16-bit forms and
// clipping at the edges of source and target.

#include "GfxWindow.h"
#include "KGraphicPixels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gfxtest;

namespace {

constexpr uint32_t kT = rgba(0, 0, 0, 0);
constexpr uint32_t kO1 = rgba(10, 0, 0), kO2 = rgba(0, 20, 0), kO3 = rgba(0, 0, 30), kO4 = rgba(40, 40, 0);

std::vector<uint32_t> prepare(const KPixelSource &src, KTexelFormat format, int32_t nPitch, int32_t nRows) {
    std::vector<uint32_t> out(static_cast<size_t>(nPitch) * nRows, 0xdeadbeef);
    kPreparePixels(src, KTexelTarget{out.data(), nPitch, nRows, format}, 0, 0, src.nWidth, src.nHeight, 0, 0);
    return out;
}

} // namespace

TEST(Pixels, TransparentPixelsTakeTheFirstOpaqueNeighbour) {
    // T  O1 T
    // O2 T  O3
    // T  O4 T
    const std::vector<uint32_t> px = {kT, kO1, kT, kO2, kT, kO3, kT, kO4, kT};
    const std::vector<uint32_t> out = prepare({px.data(), nullptr, 3, 3}, KTexelFormat::RGBA8888, 3, 3);
    EXPECT_EQ(out[0], kO2 & 0xffffff);    // below first
    EXPECT_EQ(out[2], kO3 & 0xffffff);
    EXPECT_EQ(out[4], kO4 & 0xffffff);    // below beats above, left and right
    EXPECT_EQ(out[6], kO2 & 0xffffff);    // nothing below: above
    EXPECT_EQ(out[8], kO3 & 0xffffff);
    EXPECT_EQ(out[1], kO1);

    // Diagonals before the sides; the right side last.
    const std::vector<uint32_t> row = {kT, kO1};
    EXPECT_EQ(prepare({row.data(), nullptr, 2, 1}, KTexelFormat::RGBA8888, 2, 1)[0], kO1 & 0xffffff);
    const std::vector<uint32_t> diag = {kO2, kT, kT, kO3, kT, kT}; // 3 x 2: (1,1) sees above-left first
    EXPECT_EQ(prepare({diag.data(), nullptr, 3, 2}, KTexelFormat::RGBA8888, 3, 2)[4], kO2 & 0xffffff);
    // No opaque neighbour: the pixel keeps its colour.
    const std::vector<uint32_t> lonely = {rgba(7, 8, 9, 0)};
    EXPECT_EQ(prepare({lonely.data(), nullptr, 1, 1}, KTexelFormat::RGBA8888, 1, 1)[0], rgba(7, 8, 9, 0));
}

TEST(Pixels, ColourKeyMaskAndSixteenBitForms) {
    // Key (blue 1, green 2, red 3) as setColorKey gives it: 0x010203.
    const std::vector<uint32_t> px = {rgba(3, 2, 1), kO1, rgba(0x37, 0x8f, 0xc4)};
    KPixelSource keyed{px.data(), nullptr, 3, 1, true, 0x010203};
    std::vector<uint32_t> out = prepare(keyed, KTexelFormat::RGBA8888, 3, 1);
    EXPECT_EQ(out[0], kO1 & 0xffffff); // keyed: transparent, bled from its right neighbour
    // RGB 565 ignores the key; RGBA 4444 keeps the upper four bits.
    std::vector<uint16_t> w16(3);
    kPreparePixels(keyed, KTexelTarget{w16.data(), 3, 1, KTexelFormat::RGB565}, 0, 0, 3, 1, 0, 0);
    EXPECT_EQ(w16[0], (3 >> 3) << 11 | (2 >> 2) << 5 | (1 >> 3));
    EXPECT_EQ(w16[2], (0x37 >> 3) << 11 | (0x8f >> 2) << 5 | (0xc4 >> 3));
    kPreparePixels(keyed, KTexelTarget{w16.data(), 3, 1, KTexelFormat::RGBA4444}, 0, 0, 3, 1, 0, 0);
    EXPECT_EQ(w16[2], 0x38cf);
    EXPECT_EQ(w16[0], 0x0000); // keyed, bled from O1: red 10 and alpha 0 both fall below 16
    // True colour without alpha copies words unchanged, key or not.
    EXPECT_EQ(prepare(keyed, KTexelFormat::RGBX8888, 3, 1)[0], rgba(3, 2, 1));

    // A mask gives alpha from its green byte.
    const std::vector<uint32_t> mask = {rgba(0, 0, 0), rgba(0, 128, 0), rgba(0, 255, 0)};
    const std::vector<uint32_t> colours = {rgba(1, 1, 1), rgba(50, 60, 70), rgba(80, 90, 100)};
    out = prepare({colours.data(), mask.data(), 3, 1}, KTexelFormat::RGBA8888, 3, 1);
    EXPECT_EQ(out[0], rgba(50, 60, 70, 0));
    EXPECT_EQ(out[1], rgba(50, 60, 70, 128));
    EXPECT_EQ(out[2], rgba(80, 90, 100, 255));
}

TEST(Pixels, RectanglesAreClippedToSourceAndTarget) {
    const std::vector<uint32_t> px(4 * 4, kO1);
    std::vector<uint32_t> out(3 * 3, 0);
    // Asks for more than the source holds, placed partly outside the target.
    // Source (-2, -2) goes to (-1, -1), so source (0, 0) lands on (1, 1).
    kPreparePixels({px.data(), nullptr, 4, 4}, KTexelTarget{out.data(), 3, 3, KTexelFormat::RGBA8888}, -2, -2, 9, 9,
                   -1, -1);
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[3], 0u);
    EXPECT_EQ(out[4], kO1);
    EXPECT_EQ(out[8], kO1);
    // Placed left of the target: its first columns are cut.
    std::vector<uint16_t> w16(3 * 3, 0);
    kPreparePixels({px.data(), nullptr, 4, 4}, KTexelTarget{w16.data(), 3, 3, KTexelFormat::RGB565}, 0, 0, 4, 4, -3,
                   0);
    EXPECT_NE(w16[0], 0);
    EXPECT_EQ(w16[1], 0);
}
