#pragma once
// How a line of a justified paragraph is spread over its width. A full line's gaps grow so that
// its last word ends at the right edge, but only while they stay those of words: no gap grows
// wider than kMaxGap spaces. A line that would need more (a line of too few or too long words,
// as Swedish, Dutch, Spanish and Italian texts have in narrow boxes) keeps its gaps at that
// width and leaves the rest of its width empty at its end, as typesetting leaves such a line
// ragged; a line without gaps and the last line of a paragraph are not stretched at all.

#include <cstdint>

namespace GJustify {

/** The widest a gap between two words may grow, in the widths of the spaces it holds. */
constexpr float kMaxGap = 2.5f;

struct GSpread {
    /** The extra width each space of the line would take to fill the width. */
    float fStretch;
    /** The extra width each space takes: fStretch, at most what brings a gap to kMaxGap
     *  spaces; 0 for a line that is not stretched. */
    float fGrowth;
    /** The line fills its width: its last word ends at the right edge. */
    bool bJustified;
};

/** The spread of a line of fWidth whose words, each with the spaces after it, are fWordsWidth
 *  wide and hold nSpaces spaces of fSpaceWidth; bLastLine for a paragraph's last line. */
GSpread spread(float fWidth, float fWordsWidth, int32_t nSpaces, float fSpaceWidth, bool bLastLine);

} // namespace GJustify
