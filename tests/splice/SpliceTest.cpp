// Splicing: the fixed tables, the packer's cut checked as a property over many picture sizes
// (coverage, fit, no overlap, limits, guard strips), and the layout's refusals.

#include "KGraphicHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Whole coordinates print without decimals under %g, so the tests can compare a whole record with
// one string such as "(0,0)-(512,512) tex 0 at (0,0)".
std::string describe(const KGraphicSpliceStruct &s) {
    char text[160];
    snprintf(text, sizeof(text), "(%g,%g)-(%g,%g) tex %d at (%g,%g)", s.x1, s.y1, s.x2, s.y2, (int)s.texture, s.tx,
             s.ty);
    return text;
}

// A picture that fits one texture can give this same record, as 512 x 512 does, so a caller that
// means "not spliced" must also test for a side over 512.
bool isFallback(int32_t nCount, const KGraphicSpliceStruct *lpSplices, int32_t w, int32_t h) {
    const KGraphicSpliceStruct &s = lpSplices[0];
    return nCount == 1 && s.x1 == 0 && s.y1 == 0 && s.x2 == w && s.y2 == h && s.texture == 0 && s.tx == 0 &&
           s.ty == 0;
}

/** Every source pixel lies in some piece: checked on the grid of all piece edges. */
void expectCovered(int32_t nCount, const KGraphicSpliceStruct *lpSplices, int32_t w, int32_t h) {
    // Piece edges cut the picture into cells, and all pixels of a cell lie in the same pieces.
    // Testing each cell's top left corner therefore stands for every pixel in it.
    std::set<float> xs = {0, (float)w}, ys = {0, (float)h};
    for (int32_t i = 0; i < nCount; i++) {
        xs.insert({lpSplices[i].x1, lpSplices[i].x2});
        ys.insert({lpSplices[i].y1, lpSplices[i].y2});
    }
    for (float x : xs)
        for (float y : ys) {
            // Right and bottom edges are exclusive: w and h are grid lines but not pixels.
            if (x >= w || y >= h)
                continue;
            bool bCovered = false;
            for (int32_t i = 0; i < nCount && !bCovered; i++) {
                const KGraphicSpliceStruct &s = lpSplices[i];
                bCovered = s.x1 <= x && x < s.x2 && s.y1 <= y && y < s.y2;
            }
            ASSERT_TRUE(bCovered) << w << " x " << h << ": pixel (" << x << ", " << y << ") not covered";
        }
}

/** The table's structural rules: limits, pieces inside the picture and their 512 texture. */
void expectWellFormed(int32_t nCount, const KGraphicSpliceStruct *lpSplices, int32_t w, int32_t h) {
    // The fatal checks return from this helper only, so a caller looping over sizes has to ask
    // HasFatalFailure itself.
    ASSERT_GE(nCount, 1);
    ASSERT_LE(nCount, KGraphicHelper::kMaxSplices);
    for (int32_t i = 0; i < nCount; i++) {
        const KGraphicSpliceStruct &s = lpSplices[i];
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", piece " + describe(s));
        ASSERT_GE(s.texture, 0);
        ASSERT_LT(s.texture, KGraphicHelper::kMaxTextures);
        ASSERT_TRUE(0 <= s.x1 && s.x1 < s.x2 && s.x2 <= w);
        ASSERT_TRUE(0 <= s.y1 && s.y1 < s.y2 && s.y2 <= h);
        // The piece's size is added to its place in the texture: a piece 68 wide at tx 290 ends at
        // 358, within 512.
        ASSERT_TRUE(s.tx >= 0 && s.tx + (s.x2 - s.x1) <= KGraphicHelper::kPackTextureSize);
        ASSERT_TRUE(s.ty >= 0 && s.ty + (s.y2 - s.y1) <= KGraphicHelper::kPackTextureSize);
    }
    for (int32_t i = 0; i < nCount; i++)
        for (int32_t j = i + 1; j < nCount; j++) {
            const KGraphicSpliceStruct &a = lpSplices[i], &b = lpSplices[j];
            if (a.texture != b.texture)
                continue;
            // The comparisons are strict, so pieces that only touch pass: a 50 high piece at ty 0
            // and a strip at ty 50 give 50 < 50, which is false.
            bool bOverlap = a.tx < b.tx + (b.x2 - b.x1) && b.tx < a.tx + (a.x2 - a.x1) &&
                            a.ty < b.ty + (b.y2 - b.y1) && b.ty < a.ty + (a.y2 - a.y1);
            ASSERT_FALSE(bOverlap) << w << " x " << h << ": " << describe(a) << " overlaps " << describe(b);
        }
}

/**
 * Guard strips: every texel next to a piece inside its texture is either empty or holds
 * the same source pixel as the piece's nearest edge texel, so filtering never mixes in
 * pixels from elsewhere in the picture. Pieces on a texture edge have no neighbour there.
 */
void expectGuarded(int32_t nCount, const KGraphicSpliceStruct *lpSplices, int32_t w, int32_t h) {
    const int32_t nSide = KGraphicHelper::kPackTextureSize;
    // Source pixel of each texel, as y * w + x, or -1 when empty.
    std::vector<int64_t> texels((size_t)KGraphicHelper::kMaxTextures * nSide * nSide, -1);
    // Indexes by texture, then row, then column without a bounds check, so the pieces must already
    // lie inside their textures.
    auto at = [&](int32_t t, int32_t x, int32_t y) -> int64_t & {
        return texels[((size_t)t * nSide + y) * nSide + x];
    };
    // Every piece is painted before any is judged, because a piece's neighbour may come later in
    // the table.
    for (int32_t i = 0; i < nCount; i++) {
        const KGraphicSpliceStruct &s = lpSplices[i];
        for (int32_t y = (int32_t)s.y1; y < s.y2; y++)
            for (int32_t x = (int32_t)s.x1; x < s.x2; x++)
                at(s.texture, (int32_t)(s.tx + x - s.x1), (int32_t)(s.ty + y - s.y1)) = (int64_t)y * w + x;
    }
    for (int32_t i = 0; i < nCount; i++) {
        const KGraphicSpliceStruct &s = lpSplices[i];
        int32_t pw = (int32_t)(s.x2 - s.x1), ph = (int32_t)(s.y2 - s.y1);
        if (pw <= 1 || ph <= 1)
            continue; // a strip itself
        int32_t tx = (int32_t)s.tx, ty = (int32_t)s.ty;
        for (int32_t dy = 0; dy < ph; dy++)
            for (int32_t dx = 0; dx < pw; dx++) {
                // Inner texels have all four neighbours in their own piece; only the border can
                // touch something else.
                if (dx > 0 && dy > 0 && dx < pw - 1 && dy < ph - 1)
                    continue;
                // The sum is made in float before it is stored, which is exact below 2^24; the
                // largest picture used here, 1280 x 720, ends at 921599.
                int64_t nSource = (int64_t)(s.y1 + dy) * w + (s.x1 + dx);
                const int32_t steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto &step : steps) {
                    int32_t nx = tx + dx + step[0], ny = ty + dy + step[1];
                    // Only steps that leave the piece count. A corner texel has two of them, and a
                    // step along the border stays inside.
                    bool bOutward = (step[0] < 0 && dx == 0) || (step[0] > 0 && dx == pw - 1) ||
                                    (step[1] < 0 && dy == 0) || (step[1] > 0 && dy == ph - 1);
                    if (!bOutward || nx < 0 || ny < 0 || nx >= nSide || ny >= nSide)
                        continue;
                    int64_t nNeighbour = at(s.texture, nx, ny);
                    // For 100 x 50, the texel (5,49) has source 49 * 100 + 5 = 4905. Below it,
                    // (5,50) belongs to the strip that repeats row 49 and holds 4905 too, so it
                    // passes.
                    ASSERT_TRUE(nNeighbour == -1 || nNeighbour == nSource)
                        << w << " x " << h << ": texel next to " << describe(s) << " at (" << nx << ", " << ny
                        << ") holds another part of the picture";
                }
            }
    }
    (void)h;
}

TEST(Splice, FixedTables) {
    KGraphicSpliceStruct table[KGraphicHelper::kMaxSplices];
    // Fatal, because the lines below read records that exist only when the count is right.
    ASSERT_EQ(KGraphicHelper::splice(800, 600, table), 7);
    EXPECT_EQ(describe(table[0]), "(0,0)-(512,512) tex 0 at (0,0)");
    // A guard strip one row high: it repeats row 421 for columns 732 to 799.
    EXPECT_EQ(describe(table[6]), "(732,421)-(800,422) tex 1 at (290,271)");
    EXPECT_EQ(table[7].x2, 0); // the end mark
    expectWellFormed(7, table, 800, 600);
    expectCovered(7, table, 800, 600);

    ASSERT_EQ(KGraphicHelper::splice(1024, 768, table), 4);
    // The last piece is 512 x 256, and each of the four has a texture to itself.
    EXPECT_EQ(describe(table[3]), "(512,512)-(1024,768) tex 3 at (0,0)");
    expectWellFormed(4, table, 1024, 768);
    expectCovered(4, table, 1024, 768);
}

TEST(Splice, SmallPicturesGetGuardStripsInOneTexture) {
    KGraphicSpliceStruct table[KGraphicHelper::kMaxSplices];
    // One piece holds the picture; the other two repeat its last row below it and its last column
    // to its right.
    ASSERT_EQ(KGraphicHelper::splice(100, 50, table), 3);
    EXPECT_EQ(describe(table[0]), "(0,0)-(100,50) tex 0 at (0,0)");
    EXPECT_EQ(describe(table[1]), "(0,49)-(100,50) tex 0 at (0,50)");
    EXPECT_EQ(describe(table[2]), "(99,0)-(100,50) tex 0 at (100,0)");
    EXPECT_EQ(describe(table[3]), "(0,0)-(0,0) tex 0 at (0,0)"); // zeroed past the last piece

    ASSERT_EQ(KGraphicHelper::splice(512, 512, table), 1);
    // The piece reaches all four texture edges, so there is no neighbouring texel to guard.
    EXPECT_EQ(describe(table[0]), "(0,0)-(512,512) tex 0 at (0,0)");
}

TEST(Splice, PackerPropertiesOverManySizes) {
    // The sizes crowd around powers of two, above all 512, where one pixel more needs another
    // piece. Every width meets every height: 38 * 38 = 1444 cases.
    const int32_t sizes[] = {1,   2,   3,   17,  63,  64,   65,   100,  127,  128,  200,  255,  256,
                             257, 300, 480, 510, 511, 512,  513,  514,  600,  640,  700,  768,  800,
                             900, 960, 1000, 1023, 1024, 1025, 1280, 1500, 1536, 2000, 2047, 2048};
    int nFallbacks = 0, nCases = 0;
    for (int32_t w : sizes)
        for (int32_t h : sizes) {
            KGraphicSpliceStruct table[KGraphicHelper::kMaxSplices];
            int32_t nCount = KGraphicHelper::splice(w, h, table);
            nCases++;
            // Within 512 a single piece is an ordinary table and is still checked. Above it the
            // piece exceeds its texture, so expectWellFormed would reject it.
            if (isFallback(nCount, table, w, h) && (w > 512 || h > 512)) {
                nFallbacks++;
                continue;
            }
            expectWellFormed(nCount, table, w, h);
            expectCovered(nCount, table, w, h);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    // Pictures up to a few screens must really be spliced, not handed over whole; the
    // largest need more than 16 records or 8 textures and fall back to one piece.
    EXPECT_LT(nFallbacks, nCases / 4);
    KGraphicSpliceStruct table[KGraphicHelper::kMaxSplices];
    // The table is filled while the arguments are evaluated, before isFallback reads it.
    EXPECT_TRUE(isFallback(KGraphicHelper::splice(2048, 2048, table), table, 2048, 2048));
}

TEST(Splice, GuardStripsProtectFiltering) {
    const int32_t sizes[][2] = {{100, 50}, {600, 400}, {700, 700}, {1000, 300}, {300, 1000}, {1280, 720}, {800, 600}};
    for (const auto &size : sizes) {
        KGraphicSpliceStruct table[KGraphicHelper::kMaxSplices];
        int32_t nCount = KGraphicHelper::splice(size[0], size[1], table);
        // A single piece larger than a texture has no guard strips, and painting it would run
        // outside the texel array.
        if (isFallback(nCount, table, size[0], size[1]))
            continue;
        expectGuarded(nCount, table, size[0], size[1]);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(Splice, EmptyPictureHasNoPieces) {
    KGraphicSpliceStruct table[KGraphicHelper::kMaxSplices];
    // A zero or negative side gives a count of 0, and no record is read.
    EXPECT_EQ(KGraphicHelper::splice(0, 600, table), 0);
    EXPECT_EQ(KGraphicHelper::splice(800, -1, table), 0);
}

} // namespace
