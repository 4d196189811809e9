#pragma once
// How close a font's glyphs come to each other in a drawn string, row by row of pixels, from where
// each glyph is filled in its font page (the page pictures of the data set; a glyph's outline
// aside): a text squeezed by a negative kerning makes its letters overlap and merge ("Mjn
// muziek") and its words run together ("Alignez troisboules"). The font's own spacing may let
// some glyphs touch, which is its design and not counted.

#include "GText.h"

#include <vector>

namespace textfit {

class GlyphSpacing {
public:
    /** Reads where each glyph of the font is filled from its pages' pictures in the mounted data set. */
    explicit GlyphSpacing(GText *lpFont);

    struct Squeeze {
        /** How far two neighbouring letters overlap beyond what the same two overlap at the font's
         *  own spacing (kerning 0, scaled to the zoom), as the largest share of the narrower
         *  letter's stroke on a row that they cover by more than half a pixel; 0 when none does. */
        float fOverlap = 0;
        /** The narrowest space between two words as a share of the space the font leaves there
         *  (1 when the text has no space). */
        float fWordGap = 1;
    };
    /** How much closer the text's glyphs are drawn with this kerning and zoom than its font sets them. */
    Squeeze squeeze(const char *lpszText, float fKerning, float fZoom, GText::Placement placement) const;

private:
    /** The filled columns of one row of a glyph, from the left of its cell. */
    struct Row {
        int32_t nLine; // the row's place below the line's top
        float fLeft, fRight;
    };
    /** A glyph in a string: its filled rows placed on the screen's x, and whether a space comes
     *  before it. */
    struct Placed {
        const std::vector<Row> *lpRows;
        float fLeft, fZoom; // the screen x of its cell's left, its zoom
        bool bAfterSpace;
    };
    /** The filled glyphs of the string, left to right, drawn so. */
    std::vector<Placed> layout(const char *lpszText, float fKerning, float fZoom, GText::Placement placement) const;
    /** The space between two placed glyphs on each row both fill (negative where they overlap),
     *  with the narrower of their strokes on that row. */
    struct RowGap {
        int32_t nLine;
        float fGap, fStroke;
    };
    static std::vector<RowGap> gapsBetween(const Placed &left, const Placed &right);

    GText *_lpFont;
    std::vector<std::vector<Row>> _rows; // by glyph index
};

} // namespace textfit
