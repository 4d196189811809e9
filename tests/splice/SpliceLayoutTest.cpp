// The layout a picture back end uploads from: texture counts and sizes, the caller's own
// tables, and the refusal (with a log line) of tables that would read outside the picture or
// use more than eight textures.

#include "KGraphicHelper.h"
#include "KQRN.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

KGraphicSpliceStruct piece(float x1, float y1, float x2, float y2, int32_t texture, float tx, float ty) {
    return {x1, y1, x2, y2, texture, tx, ty};
}

TEST(SpliceLayout, TextureSizesFollowThePieces) {
    struct {
        int32_t nWidth, nHeight, nMaxTexture;
        int32_t nSplices, nTextures, nTex0Width, nTex0Height;
    } cases[] = {
        {100, 50, 4096, 3, 1, 128, 64},     // 101 x 51 with its guard strips
        {30, 20, 4096, 3, 1, 64, 64},       // never below 64
        {800, 600, 4096, 7, 2, 512, 512},
        {1024, 768, 4096, 4, 4, 512, 512},
        {4000, 3000, 4096, 1, 1, 4096, 4096}, // too many pieces: one texture for the whole picture
    };
    for (const auto &c : cases) {
        KSpliceLayout layout;
        ASSERT_TRUE(KGraphicHelper::layoutSplices(c.nWidth, c.nHeight, nullptr, c.nMaxTexture, layout))
            << c.nWidth << " x " << c.nHeight;
        EXPECT_EQ(layout._nSplices, c.nSplices) << c.nWidth << " x " << c.nHeight;
        EXPECT_EQ(layout._nTextures, c.nTextures) << c.nWidth << " x " << c.nHeight;
        EXPECT_EQ(layout._nTextureWidth[0], c.nTex0Width) << c.nWidth << " x " << c.nHeight;
        EXPECT_EQ(layout._nTextureHeight[0], c.nTex0Height) << c.nWidth << " x " << c.nHeight;
    }

    // Every piece lies inside the texture sized for it.
    KSpliceLayout layout;
    ASSERT_TRUE(KGraphicHelper::layoutSplices(1280, 720, nullptr, 2048, layout));
    for (int32_t i = 0; i < layout._nSplices; i++) {
        const KGraphicSpliceStruct &s = layout._splice[i];
        ASSERT_LT(s.texture, layout._nTextures);
        EXPECT_LE(s.tx + s.x2 - s.x1, layout._nTextureWidth[s.texture]);
        EXPECT_LE(s.ty + s.y2 - s.y1, layout._nTextureHeight[s.texture]);
    }
}

TEST(SpliceLayout, CallerTables) {
    // Read up to the end mark; a texture with no pieces between used ones still gets a size.
    KGraphicSpliceStruct table[4] = {piece(0, 0, 200, 100, 0, 0, 0), piece(200, 0, 300, 100, 2, 0, 0),
                                     piece(0, 0, 0, 0, 0, 0, 0), piece(5, 5, 6, 6, 7, 0, 0)};
    KSpliceLayout layout;
    ASSERT_TRUE(KGraphicHelper::layoutSplices(300, 100, table, 4096, layout));
    EXPECT_EQ(layout._nSplices, 2);
    EXPECT_EQ(layout._nTextures, 3);
    EXPECT_EQ(layout._nTextureWidth[0], 256);
    EXPECT_EQ(layout._nTextureHeight[0], 128);
    EXPECT_EQ(layout._nTextureWidth[1], 64);
    EXPECT_EQ(layout._nTextureWidth[2], 128);

    // An empty table means "not spliced".
    KGraphicSpliceStruct empty[1] = {piece(0, 0, 0, 0, 0, 0, 0)};
    ASSERT_TRUE(KGraphicHelper::layoutSplices(300, 100, empty, 4096, layout));
    EXPECT_EQ(layout._nSplices, 0);
    EXPECT_EQ(layout._nTextures, 0);

    // A full table of 16 pieces is read without an end mark.
    KGraphicSpliceStruct full[KGraphicHelper::kMaxSplices];
    for (int32_t i = 0; i < KGraphicHelper::kMaxSplices; i++)
        full[i] = piece((float)(i * 10), 0, (float)(i * 10 + 10), 10, i / 2, 0, 0);
    ASSERT_TRUE(KGraphicHelper::layoutSplices(160, 10, full, 4096, layout));
    EXPECT_EQ(layout._nSplices, 16);
    EXPECT_EQ(layout._nTextures, 8);
}

TEST(SpliceLayout, RefusesUnsafeTablesWithALogLine) {
    orvtest::TempDir dir;
    const std::string logPath = dir.file("log.txt");
    KQRN::enableLog(logPath.c_str(), "test", "1", false);

    struct {
        const char *lpszWhat;
        KGraphicSpliceStruct bad;
    } cases[] = {
        {"ninth texture", piece(0, 0, 10, 10, 8, 0, 0)},
        {"negative texture", piece(0, 0, 10, 10, -1, 0, 0)},
        {"right of the picture", piece(90, 0, 101, 10, 0, 0, 0)},
        {"below the picture", piece(0, 45, 10, 51, 0, 0, 0)},
        {"left of the picture", piece(-10, 0, 10, 10, 0, 0, 0)},
        {"upside down", piece(0, 10, 10, 5, 0, 0, 0)},
        {"negative place", piece(0, 0, 10, 10, 0, -4, 0)},
        {"half pixel", piece(0, 0, 10.5f, 10, 0, 0, 0)},
    };
    for (const auto &c : cases) {
        KGraphicSpliceStruct table[3] = {piece(0, 0, 50, 50, 0, 0, 0), c.bad, piece(0, 0, 0, 0, 0, 0, 0)};
        KSpliceLayout layout;
        EXPECT_FALSE(KGraphicHelper::layoutSplices(100, 50, table, 4096, layout)) << c.lpszWhat;
        EXPECT_EQ(layout._nSplices, 0) << c.lpszWhat;
        EXPECT_EQ(layout._nTextures, 0) << c.lpszWhat;
    }

    // The one-piece fallback must still fit the largest texture the device takes.
    KSpliceLayout layout;
    EXPECT_FALSE(KGraphicHelper::layoutSplices(4000, 3000, nullptr, 2048, layout));
    EXPECT_FALSE(KGraphicHelper::layoutSplices(0, 100, nullptr, 2048, layout));

    KQRN::disableLog();
    std::vector<uint8_t> bytes = orvtest::readFile(logPath);
    std::string log(bytes.begin(), bytes.end());
    EXPECT_NE(log.find("Splice: piece 1 names texture 8, a picture has textures 0 to 7"), std::string::npos) << log;
    EXPECT_NE(log.find("lies outside the 100 x 50 picture"), std::string::npos) << log;
    EXPECT_NE(log.find("the limit is 2048"), std::string::npos) << log;
}

TEST(SpliceLayout, RoundUpToPowerOfTwo) {
    const int32_t cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128},
                                {512, 512}, {513, 1024}, {(1 << 30) + 1, 1 << 30}};
    for (const auto &c : cases)
        EXPECT_EQ(KGraphicHelper::roundUpToPowerOfTwo(c[0]), c[1]) << c[0];
}

} // namespace
