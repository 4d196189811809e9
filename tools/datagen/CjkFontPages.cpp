// CJK page layout. The glyphs of a page are packed tallest first on shelves across the whole
// page, and the page takes the width (512, 1024 or 2048) that gives it the smallest area, its
// height a power of two as the Latin pages, no side above 2048. A record's advance is net of
// the game's kerning of page 1, and its top is measured so that the glyph sits on the baseline
// of the Latin glyphs of the same font whatever vertical offsets the game gives the two pages.
// A character that draws nothing (the ideographic space) points at page 0's empty area.

#include "CjkFontPages.h"

#include "Charset.h"
#include "FontLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace datagen {
namespace {

/** What the game sets on the pages of a CJK font (its start-up fonts by language): page 1's
 *  kerning, each page's y offset. */
struct PageSettings {
    int kerning1, yOffset0, yOffset1;
};

PageSettings pageSettings(CjkLanguage language, FontKind kind) {
    // By font kind, then Japanese, Korean, simplified Chinese.
    static const PageSettings kSettings[kFontKinds][3] = {
        {{-2, 0, 1}, {-2, -1, 1}, {0, 0, 1}},
        {{-1, 1, 0}, {0, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{0, 0, -3}, {0, 0, 0}, {0, 0, -3}},
    };
    return kSettings[kind][int(language)];
}

constexpr int kMaxPageSide = 2048;

struct Rendered {
    uint32_t code;
    GlyphBitmap bitmap;
};

/** Renders the characters of one font; those that draw nothing get blank records at once. */
std::vector<Rendered> renderFont(CjkLanguage language, FontKind kind, const std::string &languageDir,
                                 std::vector<GlyphRecord> &blanks) {
    const FontSpec &spec = fontSpec(kind);
    const bool news = kind == kFontSmallNews || kind == kFontBigNews;
    FontFace face(notoCjkPath(news), spec.pixelSize, cjkFaceIndex(language));
    std::vector<Rendered> glyphs;
    GlyphBitmap g;
    for (uint32_t code : cjkFontCharset(language, kind, languageDir)) {
        if (!face.render(code, g)) {
            std::fprintf(stderr, "datagen: the %s font has no glyph for U+%04X\n", cjkTableSuffix(language), unsigned(code));
            continue;
        }
        if (g.width == 0 || g.height == 0)
            blanks.push_back(blankRecord(code, g.advance - spec.pageKerning));
        else
            glyphs.push_back({code, g});
    }
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Rendered &a, const Rendered &b) { return a.bitmap.height > b.bitmap.height; });
    return glyphs;
}

/** Packs the fonts of one page, each from a fresh row, at one width; returns the used height. */
int pack(const std::vector<const std::vector<Rendered> *> &fonts, int width, std::vector<std::vector<Placed>> *placed) {
    Shelf shelf;
    shelf.right = width - 2;
    for (size_t f = 0; f < fonts.size(); f++) {
        if (f > 0) shelf.newRow();
        for (const Rendered &r : *fonts[f]) {
            int x = 0, y = 0;
            shelf.place(r.bitmap.width, r.bitmap.height, x, y);
            if (placed) (*placed)[f].push_back({r.bitmap, x, y});
        }
    }
    return shelf.usedHeight();
}

int powerOfTwoAbove(int used) {
    int h = 64;
    while (h < used + 2) h *= 2;
    return h;
}

/** Lays out and paints one page holding the given fonts; fills their page-1 records. */
Canvas layoutPage(CjkLanguage language, const std::vector<FontKind> &kinds, const std::string &languageDir, CjkFonts &out) {
    std::vector<std::vector<Rendered>> rendered;
    for (FontKind kind : kinds) rendered.push_back(renderFont(language, kind, languageDir, out.records[kind]));
    std::vector<const std::vector<Rendered> *> fonts;
    for (const auto &r : rendered) fonts.push_back(&r);

    // The smallest page no side of which is above 2048 pixels (the texture size every device
    // takes); the narrowest of equal ones.
    int bestWidth = 0;
    long bestArea = 0;
    for (int width : {512, 1024, 2048}) {
        const int height = powerOfTwoAbove(pack(fonts, width, nullptr));
        const long area = long(width) * height;
        if (height <= kMaxPageSide && (bestWidth == 0 || area < bestArea)) {
            bestArea = area;
            bestWidth = width;
        }
    }
    if (bestWidth == 0) {
        std::fprintf(stderr, "datagen: the %s characters do not fit a page of %d pixels\n", cjkTableSuffix(language), kMaxPageSide);
        std::exit(2);
    }
    std::vector<std::vector<Placed>> placed(fonts.size());
    const int used = pack(fonts, bestWidth, &placed);

    std::vector<Placed> all;
    for (size_t f = 0; f < kinds.size(); f++) {
        const FontSpec &spec = fontSpec(kinds[f]);
        const PageSettings settings = pageSettings(language, kinds[f]);
        // The Latin face's ascent puts the baseline where the Latin glyphs have it.
        const int ascent = FontFace(dejavuPath(spec.file), spec.pixelSize).ascender() + settings.yOffset0 - settings.yOffset1;
        std::vector<GlyphRecord> &records = out.records[kinds[f]];
        for (size_t i = 0; i < placed[f].size(); i++) {
            GlyphRecord r = recordOf(rendered[f][i].code, placed[f][i], ascent, settings.kerning1);
            r.page = 1;
            records.push_back(r);
        }
        std::sort(records.begin(), records.end(), [](const GlyphRecord &a, const GlyphRecord &b) { return a.code < b.code; });
        all.insert(all.end(), placed[f].begin(), placed[f].end());
    }
    const bool news = kinds.front() == kFontSmallNews;
    return paintPage(all, bestWidth, used, fontInk(news));
}

} // namespace

std::vector<uint32_t> cjkFontCharset(CjkLanguage language, FontKind kind, const std::string &languageDir) {
    std::vector<uint32_t> common = cjkCommonSet(language);
    std::set<uint32_t> codes(common.begin(), common.end());
    if (language == CjkLanguage::Japanese && kind == kFontSmall)
        for (uint32_t code : jisFirstLevelKanji()) codes.insert(code);
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::path(languageDir) / cjkLanguageFile(language);
    if (!languageDir.empty() && std::filesystem::is_regular_file(file, ec)) {
        const FontSpec &spec = fontSpec(kind);
        FontFace latin(dejavuPath(spec.file), spec.pixelSize);
        for (uint32_t c : languageFileCharacters(file.string()))
            if (isCjkCharacter(c) || (c > 32 && c != 0xFEFF && c != 0xFFFD && !latin.hasGlyph(c))) codes.insert(c);
    }
    return {codes.begin(), codes.end()};
}

CjkFonts buildCjkFonts(CjkLanguage language, const std::string &languageDir) {
    CjkFonts fonts;
    fonts.language = language;
    fonts.smallPage = layoutPage(language, {kFontSmall}, languageDir, fonts);
    fonts.bigPage = layoutPage(language, {kFontBig}, languageDir, fonts);
    fonts.newsPage = layoutPage(language, {kFontSmallNews, kFontBigNews}, languageDir, fonts);
    return fonts;
}

} // namespace datagen
