#pragma once
// The glyph record of the game's bitmap fonts and the sixteen compiled-in glyph tables. The
// tables themselves are written by the data-set generator beside the font pages it paints.

#include <cstddef>
#include <cstdint>

/** Where one character lies in a font page and how it sits on the line. A table ends with a
 *  record whose nCode is 0. */
struct GFont {
    uint16_t nCode;      // code point up to U+FFFF; 0 ends the table
    int16_t nX1, nY1;    // top-left corner in the page, inclusive; nX1 < 0: stored turned by a
    int16_t nX2, nY2;    // half turn from column -nX1, drawn flipped on both axes
    int16_t nAdvance;    // pen advance
    int16_t nHeight;     // glyph height; not read when measuring or drawing
    int32_t nPage;       // font page 0 to 3
    int32_t nKernBefore; // pen movement before the glyph
    int32_t nYOffset;    // glyph top below the line top
};

static_assert(sizeof(GFont) == 28);
static_assert(offsetof(GFont, nHeight) == 12);
static_assert(offsetof(GFont, nPage) == 16);
static_assert(offsetof(GFont, nKernBefore) == 20);
static_assert(offsetof(GFont, nYOffset) == 24);

extern const GFont g_fontSmallData[];
extern const GFont g_fontSmallJpData[];
extern const GFont g_fontSmallKrData[];
extern const GFont g_fontSmallCnSimpData[];
extern const GFont g_fontBigData[];
extern const GFont g_fontBigJpData[];
extern const GFont g_fontBigKrData[];
extern const GFont g_fontBigCnSimpData[];
extern const GFont g_fontSmallNewsData[];
extern const GFont g_fontSmallNewsJpData[];
extern const GFont g_fontSmallNewsKrData[];
extern const GFont g_fontSmallNewsCnSimpData[];
extern const GFont g_fontBigNewsData[];
extern const GFont g_fontBigNewsJpData[];
extern const GFont g_fontBigNewsKrData[];
extern const GFont g_fontBigNewsCnSimpData[];
