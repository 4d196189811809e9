// The Japanese, Korean and Chinese font pages: every page-1 record of a table points at painted
// pixels inside its own page, no two glyphs of a page overlap, no page is a copy of another,
// the Japanese tables hold every character of the Japanese language file, and CJK characters
// sit on the line of the Latin ones with the offsets the game gives the two pages.

#include "CjkFontPages.h"
#include "Charset.h"
#include "FontFace.h"
#include "FontTestKit.h"
#include "Generator.h"

#include <gtest/gtest.h>

#include <map>

using namespace datagen;

namespace {

using fonttest::find;

const FontTable &table(const FontSet &set, FontKind kind, CjkLanguage language) {
    const std::string name = std::string("g_font") + fontSpec(kind).name + cjkTableSuffix(language) + "Data";
    return fonttest::table(set, name);
}

const Canvas &pageOf(const CjkFonts &fonts, FontKind kind) {
    return kind == kFontSmall ? fonts.smallPage : kind == kFontBig ? fonts.bigPage : fonts.newsPage;
}

// A Japanese file with characters beyond the kana and the punctuation: kanji of no common set,
// a reference mark that the Latin serif face lacks (so only the news tables need it on page 1)
// and an arc that no Latin face has.
const char *const kJapaneseText = "[MENU_PLAY]\t\xE9\xBA\x92\xE9\xBA\x9F\xE3\x81\xAE\xE9\xAC\xB1\n"            // 麒麟の鬱
                                  "[MENU_OK]\tOK\xE2\x80\xBB\xE2\x8C\x92\xE3\x80\x8C\xE7\xB6\x9A\xE3\x80\x8D\n"; // OK※⌒「続」

class CjkFontPages : public fonttest::FontSetSuite {
protected:
    static void SetUpTestSuite() { build({{"english.lng", "[MENU_PLAY]\tPlay\n[MENU_OK]\tOK\n"}, {"japanese.lng", kJapaneseText}}); }
};

} // namespace

TEST_F(CjkFontPages, PageOneRecordsPointAtPaintedGlyphsInsideTheirOwnPage) {
    ASSERT_EQ(s_fonts->cjk.size(), 3u);
    for (const CjkFonts &fonts : s_fonts->cjk) {
        std::map<const Canvas *, std::vector<GlyphRecord>> byPage;
        for (FontKind kind : {kFontSmall, kFontBig, kFontSmallNews, kFontBigNews}) {
            const FontTable &t = table(*s_fonts, kind, fonts.language);
            const Canvas &page = pageOf(fonts, kind);
            size_t onPageOne = 0;
            for (const GlyphRecord &r : t.glyphs) {
                if (r.page == 0) continue;
                ASSERT_EQ(r.page, 1) << t.name;
                onPageOne++;
                ASSERT_GE(r.x1, 0) << t.name << " U+" << std::hex << r.code;
                ASSERT_GE(r.y1, 0) << t.name << " U+" << std::hex << r.code;
                ASSERT_LT(r.x2, page.width()) << t.name << " U+" << std::hex << r.code;
                ASSERT_LT(r.y2, page.height()) << t.name << " U+" << std::hex << r.code;
                float alpha = 0;
                for (int y = r.y1; y <= r.y2; y++)
                    for (int x = r.x1; x <= r.x2; x++) alpha = std::max(alpha, page.get(x, y).a);
                // Thin strokes (the fullwidth bar of the small serif) stay faint at small sizes.
                EXPECT_GT(alpha, 0.3f) << t.name << " U+" << std::hex << r.code;
                byPage[&page].push_back(r);
            }
            EXPECT_GT(onPageOne, 150u) << t.name;
            EXPECT_LE(std::max(page.width(), page.height()), 2048) << t.name;
        }
        // The news page holds both news fonts: no glyph of one lies over a glyph of the other.
        for (const auto &[page, rects] : byPage)
            for (size_t i = 0; i < rects.size(); i++)
                for (size_t j = i + 1; j < rects.size(); j++) {
                    const GlyphRecord &a = rects[i], &b = rects[j];
                    bool apart = a.x2 < b.x1 || b.x2 < a.x1 || a.y2 < b.y1 || b.y2 < a.y1;
                    EXPECT_TRUE(apart) << cjkTableSuffix(fonts.language) << " U+" << std::hex << a.code << " and U+" << b.code;
                }
    }
}

TEST_F(CjkFontPages, NoPageIsACopyOfAnother) {
    std::vector<OutputFile> pages = makeFontPages(s_dir->path());
    ASSERT_EQ(pages.size(), 11u);
    for (size_t i = 0; i < pages.size(); i++)
        for (size_t j = i + 1; j < pages.size(); j++) EXPECT_NE(pages[i].bytes, pages[j].bytes) << pages[i].path << " and " << pages[j].path;
}

TEST_F(CjkFontPages, JapaneseTablesHoldEveryCharacterOfTheJapaneseFileAndTheKana) {
    std::vector<uint32_t> needed = languageFileCharacters(s_dir->file("japanese.lng"));
    for (uint32_t c = 0x3041; c <= 0x3093; c++) needed.push_back(c); // あ .. ん
    for (uint32_t c = 0x30A1; c <= 0x30F6; c++) needed.push_back(c); // ア .. ヶ
    for (uint32_t c : {0x3001u, 0x3002u, 0x30FCu, 0xFF01u, 0xFF1Fu}) needed.push_back(c); // 、。ー！？
    for (FontKind kind : {kFontSmall, kFontBig, kFontSmallNews, kFontBigNews}) {
        const FontTable &t = table(*s_fonts, kind, CjkLanguage::Japanese);
        for (uint32_t c : needed) {
            if (c == '\n' || c == '\t' || c == '[' || c == ']') continue;
            EXPECT_NE(find(t, c), nullptr) << t.name << " lacks U+" << std::hex << c;
        }
    }
    // The reference mark comes from the Latin page where the Latin face has it, from page 1 elsewhere.
    EXPECT_EQ(find(table(*s_fonts, kFontSmall, CjkLanguage::Japanese), 0x203B)->page, 0);
    EXPECT_EQ(find(table(*s_fonts, kFontSmallNews, CjkLanguage::Japanese), 0x203B)->page, 1);
    // The Japanese file's kanji are the Japanese tables' own.
    EXPECT_EQ(find(table(*s_fonts, kFontSmall, CjkLanguage::ChineseSimplified), 0x9B31), nullptr); // 鬱
    EXPECT_EQ(find(table(*s_fonts, kFontSmall, CjkLanguage::Korean), 0x9E92), nullptr);            // 麒
}

TEST_F(CjkFontPages, KoreanAndChineseTablesHoldTheirCommonSets) {
    struct Case {
        CjkLanguage language;
        const char *text;
    };
    const Case cases[] = {
        {CjkLanguage::Korean, "\xEA\xB2\x8C\xEC\x9E\x84 \xEC\x84\xA4\xEC\xA0\x95 \xEC\x9D\x8C\xEC\x95\x85 \xEA\xB3\x84\xEC\x86\x8D"}, // 게임 설정 음악 계속
        {CjkLanguage::ChineseSimplified, "\xE6\xB8\xB8\xE6\x88\x8F\xE8\xAE\xBE\xE7\xBD\xAE \xE9\x9F\xB3\xE4\xB9\x90 \xE7\xBB\xA7\xE7\xBB\xAD"}, // 游戏设置 音乐 继续
    };
    for (const Case &c : cases)
        for (FontKind kind : {kFontSmall, kFontBig, kFontSmallNews, kFontBigNews}) {
            const FontTable &t = table(*s_fonts, kind, c.language);
            for (uint32_t code : decodeUtf8(c.text)) EXPECT_NE(find(t, code), nullptr) << t.name << " lacks U+" << std::hex << code;
        }
}

TEST_F(CjkFontPages, CjkCharactersSitOnTheLatinLineWithTheGamesPageOffsets) {
    // What the game sets on pages 0 and 1 of each font, by font kind, then Japanese, Korean,
    // simplified Chinese.
    const int yOffset[kFontKinds][3][2] = {
        {{0, 1}, {-1, 1}, {0, 1}},
        {{1, 0}, {0, 0}, {1, 0}},
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, -3}, {0, 0}, {0, -3}},
    };
    for (FontKind kind : {kFontSmall, kFontBig, kFontSmallNews, kFontBigNews}) {
        std::vector<int> heights;
        for (CjkLanguage language : kCjkLanguages) {
            const FontTable &t = table(*s_fonts, kind, language);
            const GlyphRecord *latin = find(t, 'H'), *open = find(t, 0xFF08), *close = find(t, 0xFF09); // H （ ）
            ASSERT_TRUE(latin && open && close) << t.name;
            const int *offsets = yOffset[kind][int(language)];
            // Both brackets reach above the capital and below the baseline, by about the same.
            const int latinTop = offsets[0] + latin->yOffset, latinBottom = latinTop + latin->height;
            const int top = offsets[1] + open->yOffset, bottom = top + open->height;
            EXPECT_LT(top, latinTop) << t.name;
            EXPECT_GT(bottom, latinBottom) << t.name;
            heights.push_back(top + bottom - latinTop - latinBottom);
            EXPECT_EQ(open->yOffset, close->yOffset) << t.name;
        }
        // The same character stands at the same height in the three languages.
        const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
        EXPECT_LE(*high - *low, 2) << fontSpec(kind).name;
    }
}
