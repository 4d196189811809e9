#pragma once
// The layout of GGame::createMultilineText, apart from the widgets it makes: a text broken into
// lines (its own line feeds kept, wrapped to a width on request, each line at most 511 bytes
// without wrapping), lines centred on request, wrapped lines of languages that break at spaces
// justified word by word unless their gaps would open too wide (GJustify), and a height limit
// that leaves the rest of the text for later.

#include <cstdint>
#include <string>
#include <vector>

class GText;

namespace GMultilineText {

enum : int32_t { kCentre = 1, kWrap = 2 };

/** The longest line without wrapping, in bytes. */
constexpr int32_t kMaxUnwrapped = 511;

/** One text widget to make: where it goes relative to the call's x and y, and what it shows. */
struct GPiece {
    float x, y, fWidth;
    std::string szText;
};

struct GLayout {
    std::vector<GPiece> pieces;
    /** The height used, which the call adds to its y. */
    float fHeight = 0;
    /** The first byte not laid out, null when the whole text was. */
    const char *lpszRest = nullptr;
};

/** Lays the text out; a wrap with a width of 0 or less is refused (assertion) and the text is
 *  laid out without wrapping. */
GLayout layout(const char *lpszText, GText *lpFont, float fWidth, float fSpacing, float fLineHeight, float fZoom,
               int32_t nFlags, float fKerning, float fHeightLimit, bool bBreakAnywhere);

} // namespace GMultilineText
