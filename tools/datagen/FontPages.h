#pragma once
// The bitmap fonts: the four Latin fonts rendered with FreeType into two pages ("font.tga" for
// the small and big fonts, "fontnews.tga" for the two news fonts), the Japanese, Korean and
// simplified Chinese pages beside them, and the glyph records that say where each character
// lies and how it sits on the line.

#include "Canvas.h"
#include "CjkCharset.h"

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

/** The four fonts, in the order of the game's header. */
enum FontKind { kFontSmall, kFontBig, kFontSmallNews, kFontBigNews, kFontKinds };

/** How one Latin font is drawn; its CJK pages take the same pixel size and line. */
struct FontSpec {
    const char *name;    // "Small", "Big", "SmallNews", "BigNews"
    const char *file;    // the DejaVu face
    int pixelSize;
    int spaceAdvance;
    int pageKerning;     // the game's kerning of page 0
    int targetCount;     // the table size the game's tables have; shorter sets are padded
    bool screensStop;    // 0x1E: the full stop again, where the screens write it for "."
    bool playerSymbols;  // 16..20: play, stop, next, previous, pause
    bool flippedInverted;// U+00BF drawn as the question mark turned
};
const FontSpec &fontSpec(FontKind kind);

struct LatinFonts {
    Canvas mainPage{512, 512};        // "font.tga": small and big
    Canvas newsPage{512, 512};        // "fontnews.tga": small news and big news
    FontTable tables[kFontKinds];     // the plain tables, page 0 only
};

/** The Latin fonts for the characters of the language files in dir. */
LatinFonts buildLatinFonts(const std::string &languageDir);

/** One CJK language's pages and the records of its characters, on page 1 of its tables. */
struct CjkFonts {
    CjkLanguage language;
    Canvas smallPage{64, 64};         // "font_<suffix>_small.tga"
    Canvas bigPage{64, 64};           // "font_<suffix>_big.tga"
    Canvas newsPage{64, 64};          // "fontnews_<suffix>.tga": both news fonts
    std::vector<GlyphRecord> records[kFontKinds];
};

struct FontSet {
    Canvas mainPage{512, 512};
    Canvas newsPage{512, 512};
    std::vector<CjkFonts> cjk;        // Japanese, Korean, simplified Chinese
    std::vector<FontTable> tables;    // the sixteen tables in the order of the game's header
};

/** Every font page and the sixteen tables: each CJK table is its Latin table (page 0) followed
 *  by the language's records on page 1. */
FontSet buildFonts(const std::string &languageDir);
/** The glyph tables as C++ source for the game. */
std::string fontTablesSource(const FontSet &fonts);

} // namespace datagen
