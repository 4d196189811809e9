// The Latin font layout: glyphs are rendered with FreeType and packed on shelves, left of x 500
// so that the space's empty rectangle (504,54)-(512,80) and the page's right edge stay clear.
// Each record keeps the glyph's bearing in nKernBefore and its advance net of the page's
// kerning, so text set with the game's per-page kerning keeps the face's own spacing.

#include "FontPages.h"

#include "Charset.h"
#include "CjkFontPages.h"
#include "FontLayout.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace datagen {
namespace {

const FontSpec kSpecs[kFontKinds] = {
    {"Small", "DejaVuSansCondensed-Bold.ttf", 21, 8, -3, 204, true, false, false},
    {"Big", "DejaVuSansCondensed-Bold.ttf", 29, 8, 1, 101, false, true, true},
    {"SmallNews", "DejaVuSerifCondensed-Bold.ttf", 18, 8, -2, 86, false, false, false},
    {"BigNews", "DejaVuSerifCondensed-Bold.ttf", 28, 10, 5, 79, false, false, false},
};

GlyphBitmap playerSymbol(int code, int size) {
    GlyphBitmap g;
    g.width = size;
    g.height = size;
    g.left = 2;
    g.advance = size + 4;
    g.alpha.assign(size_t(size) * size, 0);
    float s = float(size);
    auto dist = [&](float x, float y) {
        switch (code) {
        case 16: return sdf::polygon(x, y, {s * 0.2f, s * 0.1f, s * 0.9f, s * 0.5f, s * 0.2f, s * 0.9f});
        case 17: return sdf::roundBox(x, y, s * 0.15f, s * 0.15f, s * 0.85f, s * 0.85f, 1.5f);
        case 18: return std::min(sdf::polygon(x, y, {s * 0.1f, s * 0.15f, s * 0.65f, s * 0.5f, s * 0.1f, s * 0.85f}),
                                 sdf::roundBox(x, y, s * 0.7f, s * 0.15f, s * 0.88f, s * 0.85f, 1));
        case 19: return std::min(sdf::polygon(x, y, {s * 0.9f, s * 0.15f, s * 0.35f, s * 0.5f, s * 0.9f, s * 0.85f}),
                                 sdf::roundBox(x, y, s * 0.12f, s * 0.15f, s * 0.3f, s * 0.85f, 1));
        default: return std::min(sdf::roundBox(x, y, s * 0.2f, s * 0.15f, s * 0.42f, s * 0.85f, 1.5f),
                                 sdf::roundBox(x, y, s * 0.58f, s * 0.15f, s * 0.8f, s * 0.85f, 1.5f));
        }
    };
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
            g.alpha[size_t(y) * size + x] = uint8_t(std::lround(255.0f * std::clamp(0.5f - dist(x + 0.5f, y + 0.5f), 0.0f, 1.0f)));
    return g;
}

/** Renders one font into the page's shelf and returns its table. */
FontTable layoutFont(const FontSpec &spec, const std::vector<uint32_t> &charset, Shelf &shelf, std::vector<Placed> &placed) {
    FontFace face(dejavuPath(spec.file), spec.pixelSize);
    const int ascent = face.ascender();
    FontTable table;
    table.name = std::string("g_font") + spec.name + "Data";
    table.glyphs.push_back(blankRecord(32, spec.spaceAdvance));

    std::map<uint32_t, GlyphRecord> byCode;
    auto add = [&](uint32_t code, const GlyphBitmap &g) {
        Placed p{g, 0, 0};
        if (g.width == 0 || g.height == 0) {
            byCode[code] = blankRecord(code, g.advance - spec.pageKerning);
            return;
        }
        shelf.place(g.width, g.height, p.x, p.y);
        placed.push_back(p);
        byCode[code] = recordOf(code, p, ascent, spec.pageKerning);
    };
    GlyphBitmap g;
    for (uint32_t code : charset) {
        if (spec.flippedInverted && code == 0xBF) continue;
        if (face.render(code, g)) add(code, g);
    }
    if (spec.playerSymbols)
        for (int code = 16; code <= 20; code++) {
            GlyphBitmap symbol = playerSymbol(code, ascent * 3 / 4);
            // Its middle at half the label height of the button that shows it, so that it stands
            // in the button's middle: the player panel's play (and pause), stop, next and previous
            // buttons take 20, 20, 22 and 24.
            constexpr int kLabelHeights[5] = {20, 20, 22, 24, 20};
            symbol.top = ascent - (kLabelHeights[code - 16] - symbol.height) / 2;
            add(uint32_t(code), symbol);
        }
    if (spec.screensStop && byCode.count('.')) {
        GlyphRecord r = byCode['.'];
        r.code = 0x1E;
        byCode[0x1E] = r;
    }
    GlyphBitmap question;
    if (spec.flippedInverted && byCode.count('?') && face.render('?', question) && face.render(0xBF, g)) {
        // The inverted question mark: the question mark's picture drawn turned, its ink's middle
        // as high as the face's own inverted question mark has it.
        GlyphRecord r = byCode['?'];
        r.code = 0xBF;
        r.x1 = int16_t(-r.x1);
        const float turnedMiddle = float(question.height) - inkMiddleRow(question);
        r.yOffset = ascent - g.top + int32_t(std::lround(inkMiddleRow(g) - turnedMiddle));
        r.kernBefore = g.left;
        r.advance = int16_t(g.advance - g.left - spec.pageKerning);
        byCode[0xBF] = r;
    }
    for (const auto &entry : byCode) table.glyphs.push_back(entry.second);
    // The game's tables repeat a run of Latin codes after their first set; pad the same way.
    const size_t firstSet = table.glyphs.size();
    for (size_t i = 1; table.glyphs.size() < size_t(spec.targetCount) && firstSet > 1; i = i % (firstSet - 1) + 1)
        table.glyphs.push_back(table.glyphs[i]);
    return table;
}

} // namespace

const FontSpec &fontSpec(FontKind kind) { return kSpecs[kind]; }

LatinFonts buildLatinFonts(const std::string &languageDir) {
    const std::vector<uint32_t> charset = latinCharset(languageDir);
    LatinFonts fonts;
    Shelf mainShelf, newsShelf;
    std::vector<Placed> mainPlaced, newsPlaced;
    fonts.tables[kFontSmall] = layoutFont(kSpecs[kFontSmall], charset, mainShelf, mainPlaced);
    mainShelf.newRow();
    fonts.tables[kFontBig] = layoutFont(kSpecs[kFontBig], charset, mainShelf, mainPlaced);
    fonts.tables[kFontSmallNews] = layoutFont(kSpecs[kFontSmallNews], charset, newsShelf, newsPlaced);
    newsShelf.newRow();
    fonts.tables[kFontBigNews] = layoutFont(kSpecs[kFontBigNews], charset, newsShelf, newsPlaced);
    fonts.mainPage = paintPage(mainPlaced, 512, mainShelf.usedHeight(), fontInk(false));
    fonts.newsPage = paintPage(newsPlaced, 512, newsShelf.usedHeight(), fontInk(true));
    return fonts;
}

FontSet buildFonts(const std::string &languageDir) {
    LatinFonts latin = buildLatinFonts(languageDir);
    FontSet set;
    for (CjkLanguage language : kCjkLanguages) set.cjk.push_back(buildCjkFonts(language, languageDir));
    for (int kind = 0; kind < kFontKinds; kind++) {
        const FontTable &plain = latin.tables[kind];
        set.tables.push_back(plain);
        for (const CjkFonts &cjk : set.cjk) {
            FontTable t = plain;
            t.name.insert(t.name.size() - 4, cjkTableSuffix(cjk.language));
            t.glyphs.insert(t.glyphs.end(), cjk.records[kind].begin(), cjk.records[kind].end());
            set.tables.push_back(std::move(t));
        }
    }
    set.mainPage = std::move(latin.mainPage);
    set.newsPage = std::move(latin.newsPage);
    return set;
}

std::string fontTablesSource(const FontSet &fonts) {
    std::string out = "// Written by the data-set generator with the font pages \"font.tga\", \"fontnews.tga\" and the\n"
                      "// Japanese, Korean and Chinese pages. Do not edit: the records must match the pages pixel\n"
                      "// for pixel.\n\n"
                      "#include \"GFont.h\"\n";
    char line[160];
    for (const FontTable &t : fonts.tables) {
        out += "\nconst GFont " + t.name + "[] = {\n";
        for (const GlyphRecord &r : t.glyphs) {
            std::snprintf(line, sizeof line, "    {%u, %d, %d, %d, %d, %d, %d, %d, %d, %d},\n", unsigned(r.code), r.x1, r.y1, r.x2,
                          r.y2, r.advance, r.height, int(r.page), int(r.kernBefore), int(r.yOffset));
            out += line;
        }
        out += "    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},\n};\n";
    }
    return out;
}

} // namespace datagen
