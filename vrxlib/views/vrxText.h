#pragma once
// Text of the view kit, drawn with FreeType in DejaVu Sans (bold: DejaVu Sans Bold), which
// stands for the tablet's system font: measuring, breaking into lines for a box, and drawing a
// box of text into a picture (the labels' and buttons' titles). Lines are centred vertically in
// the box, as labels show them. When the font cannot be opened, one log line, and text measures
// and draws as nothing. Main thread only.

#include "vrxColor.h"
#include "vrxGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class vrxImage;

struct vrxFont {
    /** Points. */
    float fSize = 17;
    bool bBold = false;
    bool operator==(const vrxFont &) const = default;
};

enum class vrxTextAlignment : int32_t { LEFT = 0, CENTER, RIGHT };

enum class vrxLineBreak : int32_t {
    /** Lines broken between words (inside a word too long for a line); lines past the limit
     *  are left out. */
    WORD_WRAP = 0,
    /** Each paragraph on one line, cut at the box's edge. */
    CLIP,
    /** As WORD_WRAP, and the last line shown ends in "..." (one character) when text is left. */
    TAIL_TRUNCATION,
};

struct vrxTextStyle {
    vrxFont font;
    vrxColor color = vrxColor::black();
    vrxTextAlignment alignment = vrxTextAlignment::LEFT;
    vrxLineBreak lineBreak = vrxLineBreak::TAIL_TRUNCATION;
    /** The most lines; 0: as many as the box holds. */
    int32_t nLines = 1;
    /** A copy of the text under it, moved by the offset (points); none when clear. */
    vrxColor shadowColor = vrxColor::clear();
    vrxPoint shadowOffset;
    bool operator==(const vrxTextStyle &) const = default;
};

class vrxText {
public:
    /** The size a text needs on one line (its height: one line's). */
    static vrxSize measure(const std::string &szText, const vrxFont &font);
    /** The lines a text shows in a box of that width (for a height of nMaxLines lines; 0: any). */
    static std::vector<std::string> breakLines(const std::string &szText, const vrxTextStyle &style, float fWidth,
                                               int32_t nMaxLines);
    /** One line's height. */
    static float lineHeight(const vrxFont &font);
    /** How many characters of the text neither the sans face nor its CJK fallback has a glyph for
     *  (spaces and line ends aside); 0 when no face can be opened. */
    static int32_t missingGlyphs(const std::string &szText, const vrxFont &font);
    /** The largest size from the font's down to fMinSize (whole points) at which the text fits
     *  the width on one line; fMinSize when none does. */
    static float fitSize(const std::string &szText, const vrxFont &font, float fWidth, float fMinSize);
    /** The text laid out in a box and drawn at fScale pixels per point into a picture of the
     *  box's size times the scale; null for an empty box or text. */
    static std::shared_ptr<vrxImage> render(const std::string &szText, const vrxTextStyle &style, vrxSize box,
                                            float fScale);
    /** Whether the font could be opened (it is tried once). */
    static bool isAvailable();
};
