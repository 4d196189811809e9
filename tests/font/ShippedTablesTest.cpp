// The glyph tables the data-set generator writes: every table starts with the space, and every
// character of every shipped language file has a glyph in the four fonts of its language (the
// Japanese, Korean and Chinese files in their own tables, the others in the plain ones).

#include "GText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
    {"SmallNews", g_fontSmallNewsData, 8},   {"SmallNewsJp", g_fontSmallNewsJpData, 8},
    {"SmallNewsKr", g_fontSmallNewsKrData, 8}, {"SmallNewsCnSimp", g_fontSmallNewsCnSimpData, 8},
    {"BigNews", g_fontBigNewsData, 10},      {"BigNewsJp", g_fontBigNewsJpData, 10},
    {"BigNewsKr", g_fontBigNewsKrData, 10},  {"BigNewsCnSimp", g_fontBigNewsCnSimpData, 10},
};

/** The four tables the game picks for a language file's language. */
std::vector<const GFont *> tablesOf(const std::string &szLanguage) {
    if (szLanguage == "japanese")
        return {g_fontSmallJpData, g_fontBigJpData, g_fontSmallNewsJpData, g_fontBigNewsJpData};
    if (szLanguage == "korean")
        return {g_fontSmallKrData, g_fontBigKrData, g_fontSmallNewsKrData, g_fontBigNewsKrData};
    if (szLanguage == "chinesesi")
        return {g_fontSmallCnSimpData, g_fontBigCnSimpData, g_fontSmallNewsCnSimpData, g_fontBigNewsCnSimpData};
    return {g_fontSmallData, g_fontBigData, g_fontSmallNewsData, g_fontBigNewsData};
}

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

TEST(ShippedTables, EveryLanguageCharacterHasAGlyph) {
    int32_t nFiles = 0;
    for (const auto &entry : std::filesystem::directory_iterator(ORV_LANGUAGE_DIR)) {
        if (entry.path().extension() != ".lng")
            continue;
        nFiles++;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string szText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const GFont *lpGlyphs : tablesOf(entry.path().stem().string())) {
            GText font;
            font.setFontTable(lpGlyphs);
            for (const char *lpszCursor = szText.c_str(); *lpszCursor;) {
                const char *lpszChar = lpszCursor;
                int32_t nPage = 0;
                int32_t nGlyph = font.getCharIndex(lpszCursor, nPage, false);
                unsigned char c = static_cast<unsigned char>(*lpszChar);
                // Line ends, the tab after an entry's name and the "^" line-break marker belong
                // to the file's layout and are never drawn.
                if (c == '\n' || c == '\r' || c == '\t' || c == '^')
                    continue;
                EXPECT_GE(nGlyph, 0) << entry.path().filename() << ": no glyph for \""
                                     << std::string(lpszChar, lpszCursor) << "\"";
            }
        }
    }
    EXPECT_GT(nFiles, 0);
}
