// Text is first laid into a coverage mask; outline, shadow and fill are then painted from
// the mask (the outline by taking the largest coverage within its width).

#include "TextPainter.h"

#include <cmath>

namespace datagen {

// Adds up the advances of the glyphs the face can render. A code that render refuses adds nothing,
// just as layMask skips it without moving its pen. Empty text gives 0.
int textWidth(const FontFace &face, const std::string &text) {
    int w = 0;
    GlyphBitmap g;
    for (uint32_t code : decodeUtf8(text))
        if (face.render(code, g)) w += g.advance;
    return w;
}

namespace {

/** Text laid into a coverage mask with a margin of pad pixels around it, its first pen at pad
 *  plus a fraction of a pixel. */
struct TextMask {
    int pad = 0, w = 0, h = 0;
    std::vector<float> cover;
    float at(int i, int j) const { return i < 0 || j < 0 || i >= w || j >= h ? 0.0f : cover[size_t(j) * w + i]; }
};

TextMask layMask(const FontFace &face, const std::string &text, const TextLook &look, float penShift) {
    TextMask m;
    // Room for the outline and shadow on each side: an outline of 1.5 and a shadow of 2 give
    // ceil(3.5) + 2 = 6 pixels.
    m.pad = int(std::ceil(look.outlineWidth + look.shadowOffset)) + 2;
    // A pen shifted by part of a pixel can spill into one more column.
    m.w = textWidth(face, text) + 2 * m.pad + (penShift > 0 ? 1 : 0);
    m.h = face.ascender() + face.descender() + 2 * m.pad;
    m.cover.assign(size_t(m.w) * m.h, 0.0f);
    int pen = m.pad;
    GlyphBitmap g;
    for (uint32_t code : decodeUtf8(text)) {
        if (!face.render(code, g, penShift)) continue;
        for (int j = 0; j < g.height; j++)
            for (int i = 0; i < g.width; i++) {
                // Row pad + ascender is the baseline, and g.top counts upwards from it.
                int mx = pen + g.left + i, my = m.pad + face.ascender() - g.top + j;
                // Glyph pixels outside the mask are dropped. Where glyphs overlap, the larger
                // coverage stays, so joins don't add up.
                if (mx >= 0 && my >= 0 && mx < m.w && my < m.h)
                    m.cover[size_t(my) * m.w + mx] = std::max(m.cover[size_t(my) * m.w + mx], g.alpha[size_t(j) * g.width + i] / 255.0f);
            }
        pen += g.advance;
    }
    return m;
}

/** Paints the mask's shadow, outline and fill with its top-left at (ox, oy). */
void paintMask(Canvas &c, const FontFace &face, const TextMask &m, int ox, int oy, const TextLook &look) {
    const int ow = int(std::ceil(look.outlineWidth));
    for (int j = 0; j < m.h; j++) {
        for (int i = 0; i < m.w; i++) {
            if (look.shadow.a > 0) {
                int s = int(look.shadowOffset);
                // Reading up and to the left moves the shadow down and to the right. With an
                // outline it is widened by ow, to lie under the outline as well.
                float a = m.at(i - s, j - s);
                if (look.outline.a > 0)
                    for (int dy = -ow; dy <= ow; dy++)
                        for (int dx = -ow; dx <= ow; dx++) a = std::max(a, m.at(i - s + dx, j - s + dy));
                c.blend(ox + i, oy + j, look.shadow, a);
            }
        }
    }
    // Each layer is finished over the whole mask before the next, so no shadow pixel lands on an
    // outline or fill.
    if (look.outline.a > 0) {
        for (int j = 0; j < m.h; j++)
            for (int i = 0; i < m.w; i++) {
                float a = 0;
                // The half pixel rounds the disc: a width of 1.5 gives ow 2 and a limit of 4, so
                // (2, 0) counts and (2, 1) does not.
                for (int dy = -ow; dy <= ow; dy++)
                    for (int dx = -ow; dx <= ow; dx++)
                        if (dx * dx + dy * dy <= (look.outlineWidth + 0.5f) * (look.outlineWidth + 0.5f))
                            a = std::max(a, m.at(i + dx, j + dy));
                c.blend(ox + i, oy + j, look.outline, a);
            }
    }
    for (int j = 0; j < m.h; j++) {
        // Runs from 0 at the ascender's top to 1 at the baseline; descenders keep the bottom
        // colour.
        float t = clamp01(float(j - m.pad) / std::max(face.ascender(), 1));
        Color fill = mix(look.top, look.bottom, t);
        for (int i = 0; i < m.w; i++) c.blend(ox + i, oy + j, fill, m.at(i, j));
    }
}

} // namespace

void paintText(Canvas &c, const FontFace &face, const std::string &text, float x, float y, const TextLook &look,
               bool centred) {
    const TextMask m = layMask(face, text, look, 0);
    const int ox = int(std::lround(centred ? x - m.w / 2.0f : x - m.pad));
    const int oy = int(std::lround(y - face.ascender() - m.pad));
    paintMask(c, face, m, ox, oy, look);
}

void paintTextAt(Canvas &c, const FontFace &face, const std::string &text, float x, int baseline, const TextLook &look) {
    // Rounding down keeps the shift from 0 up to 1 for negative x too: -0.25 gives -1 and 0.75.
    const float whole = std::floor(x);
    const TextMask m = layMask(face, text, look, x - whole);
    paintMask(c, face, m, int(whole) - m.pad, baseline - face.ascender() - m.pad, look);
}

} // namespace datagen
