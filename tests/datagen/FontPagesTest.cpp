// The bitmap fonts: every character of the shipped texts has a glyph in every table, the
// records point at painted, non-overlapping rectangles of their page, and the special
// records sit where the game expects them.

#include "Charset.h"
#include "FontFace.h"
#include "FontPages.h"
#include "FontTestKit.h"
#include "KImage.h"
#include "PictureWriter.h"

#include <gtest/gtest.h>

#include <map>

using namespace datagen;

namespace {

using fonttest::find;
using fonttest::table;

// The fonts are built once, before the first test of the suite, and the tests share them through
// the base's statics, so a test must not change them.
class FontPages : public fonttest::FontSetSuite {
protected:
    static void SetUpTestSuite() {
        // A language file with accents, typographic quotes and the ellipsis, beside the shipped ones.
        build({{"extra.lng", "[A]\tD\xC3\xA9j\xC3\xA0 l\xE2\x80\x99\xC3\xA9t\xC3\xA9\xE2\x80\xA6 \xC3\x9F\xC3\xB8\n"}});
    }
};

} // namespace

// The space is always record 0, with the same rectangle in each table. Only its advance differs,
// by font kind and not by language.
TEST_F(FontPages, SixteenTablesEachStartingWithTheSpace) {
    ASSERT_EQ(s_fonts->tables.size(), 16u);
    const std::map<std::string, int> spaceAdvance = {{"Small", 8}, {"Big", 8}, {"SmallNews", 8}, {"BigNews", 10}};
    for (const FontTable &t : s_fonts->tables) {
        ASSERT_FALSE(t.glyphs.empty()) << t.name;
        const GlyphRecord &s = t.glyphs[0];
        EXPECT_EQ(s.code, 32);
        EXPECT_EQ(s.x1, 504);
        EXPECT_EQ(s.y1, 54);
        EXPECT_EQ(s.x2, 512);
        EXPECT_EQ(s.y2, 80);
        EXPECT_EQ(s.page, 0);
        // Cuts 6 characters in front and 4 behind: "g_fontSmallNewsData" has 19, so 9 remain,
        // "SmallNews". The loop then drops a language suffix, and its size check keeps the
        // subtraction from wrapping on a short name.
        std::string base = t.name.substr(6, t.name.size() - 10); // g_font<...>Data
        for (const char *lang : {"Jp", "Kr", "CnSimp"})
            if (base.size() > strlen(lang) && base.compare(base.size() - strlen(lang), strlen(lang), lang) == 0)
                base.resize(base.size() - strlen(lang));
        // at() throws for a base name that is not in the map, so a new kind of font fails here
        // until its advance is added.
        EXPECT_EQ(s.advance, spaceAdvance.at(base)) << t.name;
    }
    EXPECT_EQ(table(*s_fonts, "g_fontSmallData").glyphs.size(), 204u);
    EXPECT_GE(table(*s_fonts, "g_fontBigData").glyphs.size(), 101u);
}

TEST_F(FontPages, EveryCharacterOfTheTextsHasAGlyphInEveryTable) {
    // The needed list joins both files and may hold a character twice, which only repeats a
    // lookup.
    std::vector<uint32_t> needed = languageFileCharacters(s_dir->file("extra.lng"));
    std::vector<uint32_t> shipped = languageFileCharacters(std::string(ORV_SOURCE_DIR) + "/data-src/english.lng");
    needed.insert(needed.end(), shipped.begin(), shipped.end());
    for (const FontTable &t : s_fonts->tables)
        for (uint32_t c : needed) {
            // Line ends, tabs, the brackets that enclose a key and the caret are not required to
            // have glyphs.
            if (c == '\n' || c == '\r' || c == '\t' || c == '[' || c == ']' || c == '^') continue;
            EXPECT_NE(find(t, c), nullptr) << t.name << " lacks U+" << std::hex << c;
        }
}

TEST_F(FontPages, RecordsPointAtPaintedRectanglesThatDoNotOverlap) {
    // Grouped by page, not by table: the small and big fonts share a page, so their glyphs must
    // keep clear of each other as well.
    const FontTable *owners[2][2] = {{&table(*s_fonts, "g_fontSmallData"), &table(*s_fonts, "g_fontBigData")},
                                     {&table(*s_fonts, "g_fontSmallNewsData"), &table(*s_fonts, "g_fontBigNewsData")}};
    const Canvas *pages[2] = {&s_fonts->mainPage, &s_fonts->newsPage};
    for (int p = 0; p < 2; p++) {
        const Canvas &page = *pages[p];
        // The space's area must be fully transparent, from its left edge to the page's right edge
        // and one row past its y2 of 80.
        for (int y = 54; y <= 81; y++)
            for (int x = 504; x < page.width(); x++) EXPECT_EQ(page.get(x, y).a, 0.0f) << "space area " << x << "," << y;
        std::vector<GlyphRecord> rects;
        for (const FontTable *t : owners[p])
            for (const GlyphRecord &r : t->glyphs) {
                if (r.x1 == 504 && r.y1 == 54) continue; // blank glyphs share the space's area
                // A negative x1 marks a record such as the inverted question mark, and its size is
                // the real left column: -120 with x2 130 covers columns 120 to 130.
                int x1 = r.x1 < 0 ? -r.x1 : r.x1;
                ASSERT_GE(x1, 0);
                // Rectangles include their x2 and y2, so both must be real pixels. These are
                // assertions because the loop below reads the page at those positions.
                ASSERT_LT(r.x2, page.width()) << t->name << " " << r.code;
                ASSERT_LT(r.y2, page.height()) << t->name << " " << r.code;
                // One clearly painted pixel is enough; this catches a record that points at an
                // empty part of the page.
                float alpha = 0;
                for (int y = r.y1; y <= r.y2; y++)
                    for (int x = x1; x <= r.x2; x++) alpha = std::max(alpha, page.get(x, y).a);
                EXPECT_GT(alpha, 0.5f) << t->name << " U+" << std::hex << r.code;
                rects.push_back(r);
            }
        for (size_t i = 0; i < rects.size(); i++)
            for (size_t j = i + 1; j < rects.size(); j++) {
                const GlyphRecord &a = rects[i], &b = rects[j];
                // Two records with the same top left corner count as one picture, with the sign of
                // x1 ignored, so a glyph and its turned form may share pixels.
                if (std::abs(a.x1) == std::abs(b.x1) && a.y1 == b.y1) continue; // the same picture reused
                // Edges are inclusive, hence the strict comparison: x2 = 10 and x1 = 11 are apart,
                // while x2 = 10 and x1 = 10 share a column.
                bool apart = a.x2 < std::abs(b.x1) || b.x2 < std::abs(a.x1) || a.y2 < b.y1 || b.y2 < a.y1;
                EXPECT_TRUE(apart) << "U+" << std::hex << a.code << " and U+" << b.code;
            }
    }
}

TEST_F(FontPages, SpecialRecords) {
    const FontTable &small = table(*s_fonts, "g_fontSmallData"), &big = table(*s_fonts, "g_fontBigData");
    // The code the screens write for "." is the full stop itself, on the line where "." is.
    const GlyphRecord *stop = find(small, '.'), *screensStop = find(small, 0x1E);
    // Stops the test before a missing record is dereferenced.
    ASSERT_TRUE(stop && screensStop);
    EXPECT_EQ(screensStop->x1, stop->x1);
    EXPECT_EQ(screensStop->y1, stop->y1);
    EXPECT_EQ(screensStop->yOffset, stop->yOffset);
    EXPECT_EQ(screensStop->advance, stop->advance);
    const GlyphRecord *question = find(big, '?'), *inverted = find(big, 0xBF);
    ASSERT_TRUE(question && inverted);
    // Both use the same picture; the negated x1 is what tells the inverted form from the plain
    // one.
    EXPECT_EQ(inverted->x1, -question->x1);
    EXPECT_GT(inverted->yOffset, question->yOffset); // it hangs lower on the line
    for (uint32_t c = 16; c <= 20; c++) EXPECT_NE(find(big, c), nullptr) << "player symbol " << c;
    // Glyphs sit on one baseline: a capital's top is above a small letter's.
    EXPECT_LT(find(big, 'H')->yOffset, find(big, 'x')->yOffset);
}

TEST_F(FontPages, SourceListsEveryRecordAndEndsEachTable) {
    std::string source = fontTablesSource(*s_fonts);
    EXPECT_NE(source.find("#include \"GFont.h\""), std::string::npos);
    for (const FontTable &t : s_fonts->tables) {
        size_t at = source.find("const GFont " + t.name + "[] = {");
        ASSERT_NE(at, std::string::npos) << t.name;
        // Rows end in "},", so the first "};" after the heading closes this table and bounds the
        // count below.
        size_t end = source.find("};", at);
        size_t records = 0;
        // Each row starts with four spaces and a brace, which the heading lacks. The count is one
        // above the number of glyphs because of the all-zero row that ends the table.
        for (size_t p = source.find("    {", at); p < end; p = source.find("    {", p + 1)) records++;
        EXPECT_EQ(records, t.glyphs.size() + 1) << t.name;
        EXPECT_NE(source.rfind("{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},\n};", end), std::string::npos);
    }
    // A second build from the same folder must give the same text, so the language files have to
    // be still in place here.
    EXPECT_EQ(source, fontTablesSource(buildFonts(s_dir->path())));
}

namespace {

/** The pixels the engine's own TGA reader makes of a file, as straight RGBA bytes. */
std::vector<uint8_t> decodeTga(const std::vector<uint8_t> &file, int &width, int &height) {
    KImage image;
    // A file the reader refuses gives an empty result and leaves width and height as they were.
    if (!image.decodeImage(K_IMAGE_TGA, file.data(), uint32_t(file.size()))) return {};
    width = int(image.getImageWidth());
    height = int(image.getImageHeight());
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(image.getPixels());
    // Four bytes per pixel, copied out so that the result does not depend on the local image.
    return std::vector<uint8_t>(bytes, bytes + size_t(width) * height * 4);
}

void expectRunLengthRoundTrip(const Canvas &c, const std::string &what) {
    const std::vector<uint8_t> file = encodeTgaRle(c);
    // A TGA header takes 18 bytes. The assertion also guards the read of byte 2, the image type.
    ASSERT_GT(file.size(), 18u) << what;
    EXPECT_EQ(file[2], 10) << what; // run-length true colour
    int w = 0, h = 0;
    // w and h are filled by this call, so the size checks have to follow it.
    EXPECT_EQ(decodeTga(file, w, h), c.toRGBA8()) << what;
    EXPECT_EQ(w, c.width()) << what;
    EXPECT_EQ(h, c.height()) << what;
}

} // namespace

TEST(FontPageFiles, RunLengthPagesReadBackPixelForPixel) {
    // Runs and raw stretches longer than one packet, a pair at a row's end, a single last pixel.
    Canvas c(300, 4);
    // A packet holds at most 128 pixels. In row 1 neighbours always differ, so its 300 pixels need
    // at least three raw packets. Row 2 mixes white pairs with blue pixels of changing alpha.
    for (int x = 0; x < 300; x++) {
        c.set(x, 1, Color{float(x % 2), 0.5f, 0.25f, float(x % 3) / 2});
        c.set(x, 2, x % 5 < 2 ? Color{1, 1, 1, 1} : Color{0, 0, 1, float(x % 7) / 6});
    }
    // Row 3 is 298 untouched pixels and then this equal pair at the very end of the image.
    c.set(298, 3, Color{1, 0, 0, 1});
    c.set(299, 3, Color{1, 0, 0, 1});
    // Row 0 is a run of 299 untouched pixels, longer than two full packets, with one different
    // pixel left over.
    c.set(299, 0, Color{0, 1, 0, 0.5f});
    expectRunLengthRoundTrip(c, "fixture");
}

TEST_F(FontPages, EveryPageReadsBackAndTakesLessThanRawPixels) {
    // The order gives the number in a failure message: 0 is the main page, 1 the news page, then
    // small, big and news for each CJK set, so 2 to 4 are the first set.
    std::vector<const Canvas *> pages = {&s_fonts->mainPage, &s_fonts->newsPage};
    for (const CjkFonts &cjk : s_fonts->cjk)
        for (const Canvas *page : {&cjk.smallPage, &cjk.bigPage, &cjk.newsPage}) pages.push_back(page);
    for (size_t i = 0; i < pages.size(); i++) {
        expectRunLengthRoundTrip(*pages[i], "page " + std::to_string(i));
        // Raw pixels take four bytes each, so a page must shrink to less than half of that.
        EXPECT_LT(encodeTgaRle(*pages[i]).size(), size_t(pages[i]->width()) * pages[i]->height() * 2) << "page " << i;
    }
}

TEST(Utf8, DecodesWholeCharactersAndReplacesBadBytes) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x80\xA6"), (std::vector<uint32_t>{'a', 0xE9, 0x2026}));
    // A lead byte with nothing after it gives one replacement character.
    EXPECT_EQ(decodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
    // A cut-off three-byte character gives one replacement for each byte present, not one for the
    // whole.
    EXPECT_EQ(decodeUtf8("\xE2\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
    // The byte that breaks a sequence is not swallowed: x is still decoded as itself.
    EXPECT_EQ(decodeUtf8("\xC3x"), (std::vector<uint32_t>{0xFFFD, 'x'}));
    // 0xFF cannot occur in UTF-8 at all.
    EXPECT_EQ(decodeUtf8("\xFF"), (std::vector<uint32_t>{0xFFFD}));
}
