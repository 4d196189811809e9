#pragma once
// Titles and labels painted into pictures (the logo, the publisher's card, signs): FreeType
// text with an outline, a drop shadow and a gradient fill.

#include "Canvas.h"
#include "FontFace.h"

#include <string>

namespace datagen {

struct TextLook {
    Color top = {1, 1, 1, 1}, bottom = {1, 1, 1, 1}; // fill gradient over the glyph height
    Color outline = {0, 0, 0, 0};                    // alpha 0: no outline
    float outlineWidth = 0.0f;
    Color shadow = {0, 0, 0, 0};                     // alpha 0: no shadow
    float shadowOffset = 3.0f;
};

/** Width in pixels of the text. */
int textWidth(const FontFace &face, const std::string &text);
/** Paints text with its baseline at y; x is the left edge, or the centre when centred. */
void paintText(Canvas &c, const FontFace &face, const std::string &text, float x, float y, const TextLook &look,
               bool centred = false);
/** Paints text with its first pen at x, to a fraction of a pixel, and its baseline on row
 *  baseline. */
void paintTextAt(Canvas &c, const FontFace &face, const std::string &text, float x, int baseline, const TextLook &look);

} // namespace datagen
