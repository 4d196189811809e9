#pragma once
// The four Latin bitmap fonts: their glyphs rendered with FreeType into two pages
// ("font.tga" for the small and big fonts, "fontnews.tga" for the two news fonts) and the
// glyph records that say where each character lies and how it sits on the line.

#include "Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

/** One glyph record, field for field the game's compiled-in record. */
struct GlyphRecord {
    uint16_t code;
    int16_t x1, y1, x2, y2; // inclusive; x1 < 0: drawn flipped from column -x1
    int16_t advance, height;
    int32_t page, kernBefore, yOffset;
};

struct FontTable {
    std::string name;                 // e.g. "g_fontSmallData"
    std::vector<GlyphRecord> glyphs;  // without the closing zero record
};

struct FontSet {
    Canvas mainPage{512, 512};        // "font.tga": small and big
    Canvas newsPage{512, 512};        // "fontnews.tga": small news and big news
    std::vector<FontTable> tables;    // the sixteen tables in the order of the game's header
};

/** Lays out and renders the four fonts for the characters of the language files in dir. */
FontSet buildFonts(const std::string &languageDir);
/** The glyph tables as C++ source for the game. */
std::string fontTablesSource(const FontSet &fonts);

} // namespace datagen
