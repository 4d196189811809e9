#pragma once
// How a line of a justified paragraph is spread over its width. A full line's gaps grow so that
// its last word ends at the right edge, but only while they stay those of words: no gap grows
// wider than kMaxGap spaces. A line that would need more (a line of too few or too long words,
// as Swedish, Dutch, Spanish and Italian texts have in narrow boxes) is not stretched at all and
// is left ragged, as typesetting leaves such a line, and so is the last line of a paragraph:
// their words stand the font's own word space apart. A paragraph drawn with a tighter kerning
// than its font's gives each of its spaces back what that kerning takes from it, so that its
// words do not run together.

#include <cstdint>

namespace GJustify {

/** The widest a gap between two words may grow, in spaces for each space it holds: the font's
 *  own word space and one and a half spaces more. */
constexpr float kMaxGap = 2.5f;

/** What each space of a text drawn with an extra kerning (and zoom) takes beyond its width so that
 *  two words stand as far apart as the font sets them: the kerning moves the pen twice between
 *  them, after the first word's last letter and after the space. */
float wordSpaceGrowth(float fKerning, float fZoom);

struct GSpread {
    /** The extra width each space of the line would take to fill the width. */
    float fStretch;
    /** The extra width each space takes: fStretch for a line that fills its width, else the
     *  font's own word space (fWordSpaceGrowth). */
    float fGrowth;
    /** The line fills its width: its last word ends at the right edge. */
    bool bJustified;
};

/** The spread of a line of fWidth whose words, each with the spaces after it, are fWordsWidth
 *  wide and hold nSpaces spaces of fSpaceWidth, as drawn; fWordSpaceGrowth as wordSpaceGrowth
 *  gives it for the line's kerning; bLastLine for a paragraph's last line. */
GSpread spread(float fWidth, float fWordsWidth, int32_t nSpaces, float fSpaceWidth, float fWordSpaceGrowth,
               bool bLastLine);

} // namespace GJustify
