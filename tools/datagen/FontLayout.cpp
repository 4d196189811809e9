// Shelf packing, glyph records and page painting for the bitmap fonts.

#include "FontLayout.h"

#include <algorithm>

namespace datagen {

// Packs glyph bitmaps into rows, turns each position into a glyph record and paints the same
// positions into a page, so records and pixels agree. Packing sets no limit on height; paintPage
// picks the page height afterwards from the rows used.
void Shelf::place(int w, int h, int &px, int &py) {
    if (x + w > right) {
        x = 2;
        y += rowHeight + kGlyphPad;
        rowHeight = 0;
    }
    px = x;
    py = y;
    x += w + kGlyphPad;
    rowHeight = std::max(rowHeight, h);
}

GlyphRecord recordOf(uint32_t code, const Placed &p, int ascent, int pageKerning) {
    const GlyphBitmap &g = p.bitmap;
    GlyphRecord r{};
    r.code = uint16_t(code);
    r.x1 = int16_t(p.x);
    r.y1 = int16_t(p.y);
    // Corners are inclusive: a glyph 10 wide at x 20 ends at 29. An empty one counts as a single
    // pixel, so x2 never falls below x1.
    r.x2 = int16_t(p.x + std::max(g.width, 1) - 1);
    r.y2 = int16_t(p.y + std::max(g.height, 1) - 1);
    // The bearing travels in kernBefore, so it comes off here: advance 12, bearing 1 and kerning
    // -3 store 14.
    r.advance = int16_t(g.advance - g.left - pageKerning);
    r.height = int16_t(std::max(g.height, 1));
    r.page = 0;
    r.kernBefore = g.left;
    r.yOffset = ascent - g.top;
    return r;
}

GlyphRecord blankRecord(uint32_t code, int advance) {
    GlyphRecord r{};
    r.code = uint16_t(code);
    r.x1 = 504;
    r.y1 = 54;
    r.x2 = 512;
    r.y2 = 80;
    r.advance = int16_t(advance);
    r.height = 27;
    return r;
}

Canvas paintPage(const std::vector<Placed> &placed, int width, int usedHeight, const Color &ink) {
    // Two rows stay spare below the glyphs: 62 used rows fit in 64, but 63 need 128.
    int h = 64;
    while (h < usedHeight + 2) h *= 2;
    Canvas page(width, h);
    for (const Placed &p : placed)
        for (int y = 0; y < p.bitmap.height; y++)
            for (int x = 0; x < p.bitmap.width; x++) {
                float a = p.bitmap.alpha[size_t(y) * p.bitmap.width + x] / 255.0f;
                if (a > 0) page.set(p.x + x, p.y + y, Color{ink.r, ink.g, ink.b, a});
            }
    return page;
}

Color fontInk(bool news) { return news ? Color{0.16f, 0.13f, 0.09f, 1} : Color{1, 1, 1, 1}; }

} // namespace datagen
