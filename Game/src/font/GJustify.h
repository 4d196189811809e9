#pragma once
// How a line of a justified paragraph is spread over its width. A full line is stretched word by
// word so that its last word ends at the right edge, but only while its gaps stay those of
// words: a line whose gaps would grow wider than kMaxGap spaces (a line of too few or too long
// words, as Swedish, Dutch, Spanish and Italian texts have in narrow boxes) is left ragged, as
// typesetting leaves it, and so are a line without gaps and the last line of a paragraph.

#include <cstdint>

namespace GJustify {

/** The widest a gap between two words may grow, in the widths of the spaces it holds. */
constexpr float kMaxGap = 2.5f;

struct GSpread {
    /** The extra width each space of the line takes to fill the width (even when the line is
     *  left ragged: how much it would stretch). */
    float fStretch;
    /** The line is stretched word by word; otherwise it is laid out as the paragraph's last
     *  line is. */
    bool bJustified;
};

/** The spread of a line of fWidth whose words, each with the spaces after it, are fWordsWidth
 *  wide and hold nSpaces spaces of fSpaceWidth; bLastLine for a paragraph's last line. */
GSpread spread(float fWidth, float fWordsWidth, int32_t nSpaces, float fSpaceWidth, bool bLastLine);

} // namespace GJustify
