// Font layout: glyphs are rendered with FreeType and packed on shelves, left of x 500 so
// that the space's empty rectangle (504,54)-(512,80) and the page's right edge stay clear.
// Each record keeps the glyph's bearing in nKernBefore and its advance net of the page's
// kerning, so text set with the game's per-page kerning keeps the face's own spacing.

#include "FontPages.h"

#include "Charset.h"
#include "FontFace.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace datagen {
namespace {

constexpr int kPackRight = 500;
constexpr int kPad = 3;

struct FontSpec {
    const char *name;
    const char *file;
    int pixelSize;
    int spaceAdvance;
    int pageKerning;
    int targetCount;     // the table size the game's tables have; shorter sets are padded
    bool raisedStop;     // 0x1E: the full stop drawn 5 pixels higher
    bool playerSymbols;  // 16..20: play, stop, next, previous, pause
    bool flippedInverted;// U+00BF drawn as the question mark turned
};

const FontSpec kSmall{"Small", "DejaVuSansCondensed-Bold.ttf", 21, 8, -3, 204, true, false, false};
const FontSpec kBig{"Big", "DejaVuSansCondensed-Bold.ttf", 29, 8, 1, 101, false, true, true};
const FontSpec kSmallNews{"SmallNews", "DejaVuSerifCondensed-Bold.ttf", 18, 5, -2, 86, false, false, false};
const FontSpec kBigNews{"BigNews", "DejaVuSerifCondensed-Bold.ttf", 28, 10, 5, 79, false, false, false};

struct Shelf {
    int x = 2, y = 2, rowHeight = 0;
    bool place(int w, int h, int &px, int &py) {
        if (x + w > kPackRight) {
            x = 2;
            y += rowHeight + kPad;
            rowHeight = 0;
        }
        px = x;
        py = y;
        x += w + kPad;
        rowHeight = std::max(rowHeight, h);
        return true;
    }
};

struct Placed {
    GlyphBitmap bitmap;
    int x, y;
};

GlyphBitmap playerSymbol(int code, int size) {
    GlyphBitmap g;
    g.width = size;
    g.height = size;
    g.left = 2;
    g.top = size;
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

GlyphRecord recordOf(uint32_t code, const Placed &p, int ascent, int pageKerning) {
    const GlyphBitmap &g = p.bitmap;
    GlyphRecord r{};
    r.code = uint16_t(code);
    r.x1 = int16_t(p.x);
    r.y1 = int16_t(p.y);
    r.x2 = int16_t(p.x + std::max(g.width, 1) - 1);
    r.y2 = int16_t(p.y + std::max(g.height, 1) - 1);
    r.advance = int16_t(g.advance - g.left - pageKerning);
    r.height = int16_t(std::max(g.height, 1));
    r.page = 0;
    r.kernBefore = g.left;
    r.yOffset = ascent - g.top;
    return r;
}

/** Renders one font into the page's shelf and returns its table. */
FontTable layoutFont(const FontSpec &spec, const std::vector<uint32_t> &charset, Shelf &shelf, std::vector<Placed> &placed) {
    FontFace face(dejavuPath(spec.file), spec.pixelSize);
    const int ascent = face.ascender();
    FontTable table;
    table.name = std::string("g_font") + spec.name + "Data";
    GlyphRecord space{};
    space.code = 32;
    space.x1 = 504;
    space.y1 = 54;
    space.x2 = 512;
    space.y2 = 80;
    space.advance = int16_t(spec.spaceAdvance);
    space.height = 27;
    table.glyphs.push_back(space);

    std::map<uint32_t, GlyphRecord> byCode;
    auto add = [&](uint32_t code, const GlyphBitmap &g) {
        Placed p{g, 0, 0};
        if (g.width == 0 || g.height == 0) {
            GlyphRecord r = space;
            r.code = uint16_t(code);
            r.advance = int16_t(g.advance - spec.pageKerning);
            byCode[code] = r;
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
        for (int code = 16; code <= 20; code++) add(uint32_t(code), playerSymbol(code, ascent * 3 / 4));
    if (spec.raisedStop && byCode.count('.')) {
        GlyphRecord r = byCode['.'];
        r.code = 0x1E;
        r.yOffset -= 5;
        byCode[0x1E] = r;
    }
    if (spec.flippedInverted && byCode.count('?') && face.render(0xBF, g)) {
        // The inverted question mark: the question mark's picture drawn turned.
        GlyphRecord r = byCode['?'];
        r.code = 0xBF;
        r.x1 = int16_t(-r.x1);
        r.yOffset = ascent - g.top;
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

/** A page of glyphs in one colour: white for the game's own fonts (tinted where they are drawn),
 *  printer's ink for the news fonts, which only print on the story's newspaper. */
Canvas paintPage(const std::vector<Placed> &placed, int usedHeight, const Color &ink) {
    int h = 64;
    while (h < usedHeight + 2) h *= 2;
    Canvas page(512, h);
    for (const Placed &p : placed)
        for (int y = 0; y < p.bitmap.height; y++)
            for (int x = 0; x < p.bitmap.width; x++) {
                float a = p.bitmap.alpha[size_t(y) * p.bitmap.width + x] / 255.0f;
                if (a > 0) page.set(p.x + x, p.y + y, Color{ink.r, ink.g, ink.b, a});
            }
    return page;
}

FontTable renamed(const FontTable &t, const char *language) {
    FontTable copy = t;
    copy.name.insert(copy.name.size() - 4, language);
    return copy;
}

} // namespace

FontSet buildFonts(const std::string &languageDir) {
    const std::vector<uint32_t> charset = latinCharset(languageDir);
    FontSet set;
    Shelf mainShelf, newsShelf;
    std::vector<Placed> mainPlaced, newsPlaced;
    FontTable small = layoutFont(kSmall, charset, mainShelf, mainPlaced);
    mainShelf.x = kPackRight + 1; // start the big font on a fresh shelf
    FontTable big = layoutFont(kBig, charset, mainShelf, mainPlaced);
    FontTable smallNews = layoutFont(kSmallNews, charset, newsShelf, newsPlaced);
    newsShelf.x = kPackRight + 1;
    FontTable bigNews = layoutFont(kBigNews, charset, newsShelf, newsPlaced);
    set.mainPage = paintPage(mainPlaced, mainShelf.y + mainShelf.rowHeight, Color{1, 1, 1, 1});
    set.newsPage = paintPage(newsPlaced, newsShelf.y + newsShelf.rowHeight, Color{0.16f, 0.13f, 0.09f, 1});
    // The Japanese, Korean and Chinese tables carry the Latin set only, on page 0.
    for (const FontTable *t : {&small, &big, &smallNews, &bigNews}) {
        set.tables.push_back(*t);
        for (const char *lang : {"Jp", "Kr", "CnSimp"}) set.tables.push_back(renamed(*t, lang));
    }
    return set;
}

std::string fontTablesSource(const FontSet &fonts) {
    std::string out = "// Written by the data-set generator with the font pages \"font.tga\" and \"fontnews.tga\".\n"
                      "// Do not edit: the records must match the pages pixel for pixel.\n\n"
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
