#pragma once
// What the Latin and the CJK font pages share: glyphs packed on shelves, the record that says
// where a glyph lies and how it sits on the line, and the page painted from the packed glyphs.

#include "Canvas.h"
#include "FontFace.h"
#include "FontPages.h"

#include <vector>

namespace datagen {

constexpr int kGlyphPad = 3; // free pixels between two glyphs, so filtering never bleeds

/** Glyphs placed left to right on rows, each row as high as its tallest glyph. */
struct Shelf {
    int right = 500; // glyphs end left of this column
    int x = 2, y = 2, rowHeight = 0;
    void place(int w, int h, int &px, int &py);
    /** Starts the next glyph on a fresh row. */
    void newRow() { x = right + 1; }
    int usedHeight() const { return y + rowHeight; }
};

struct Placed {
    GlyphBitmap bitmap;
    int x, y;
};

/** The record of a placed glyph: its bearing in kernBefore, its advance net of the page's
 *  kerning, its top measured from a line whose baseline lies ascent pixels below the top. */
GlyphRecord recordOf(uint32_t code, const Placed &p, int ascent, int pageKerning);
/** The record of a character that draws nothing: the space's empty area (504,54)-(512,80) of
 *  page 0 with the given advance. */
GlyphRecord blankRecord(uint32_t code, int advance);

/** A page of the given width, the smallest power of two high that holds the glyphs, painted in
 *  one colour. */
Canvas paintPage(const std::vector<Placed> &placed, int width, int usedHeight, const Color &ink);

/** White for the game's own fonts (tinted where they are drawn), printer's ink for the news
 *  fonts, which only print on the story's newspaper. */
Color fontInk(bool news);

} // namespace datagen
