// The glyph tables the data-set generator writes: every table starts with the space. That every
// character of every shipped language has a glyph in its language's tables is checked where the
// game makes its fonts (tests/flow, LanguageGlyphsTest).

#include "GText.h"

#include <gtest/gtest.h>

namespace {

struct Table {
    const char *lpszName;
    const GFont *lpGlyphs;
    int16_t nSpaceAdvance;
};

const Table g_tables[] = {
    {"Small", g_fontSmallData, 8},           {"SmallJp", g_fontSmallJpData, 8},
    {"SmallKr", g_fontSmallKrData, 8},       {"SmallCnSimp", g_fontSmallCnSimpData, 8},
    {"Big", g_fontBigData, 8},               {"BigJp", g_fontBigJpData, 8},
    {"BigKr", g_fontBigKrData, 8},           {"BigCnSimp", g_fontBigCnSimpData, 8},
    {"SmallNews", g_fontSmallNewsData, 5},   {"SmallNewsJp", g_fontSmallNewsJpData, 5},
    {"SmallNewsKr", g_fontSmallNewsKrData, 5}, {"SmallNewsCnSimp", g_fontSmallNewsCnSimpData, 5},
    {"BigNews", g_fontBigNewsData, 10},      {"BigNewsJp", g_fontBigNewsJpData, 10},
    {"BigNewsKr", g_fontBigNewsKrData, 10},  {"BigNewsCnSimp", g_fontBigNewsCnSimpData, 10},
};

} // namespace

TEST(ShippedTables, EveryTableStartsWithTheSpace) {
    for (const Table &table : g_tables) {
        const GFont &space = table.lpGlyphs[0];
        EXPECT_EQ(space.nCode, 32) << table.lpszName;
        EXPECT_EQ(space.nX1, 504) << table.lpszName;
        EXPECT_EQ(space.nY1, 54) << table.lpszName;
        EXPECT_EQ(space.nX2, 512) << table.lpszName;
        EXPECT_EQ(space.nY2, 80) << table.lpszName;
        EXPECT_EQ(space.nAdvance, table.nSpaceAdvance) << table.lpszName;
        EXPECT_EQ(space.nPage, 0) << table.lpszName;
    }
}
