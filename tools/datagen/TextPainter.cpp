// Text is first laid into a coverage mask; outline, shadow and fill are then painted from
// the mask (the outline by taking the largest coverage within its width).

#include "TextPainter.h"

#include <cmath>

namespace datagen {

int textWidth(const FontFace &face, const std::string &text) {
    int w = 0;
    GlyphBitmap g;
    for (uint32_t code : decodeUtf8(text))
        if (face.render(code, g)) w += g.advance;
    return w;
}

void paintText(Canvas &c, const FontFace &face, const std::string &text, float x, float y, const TextLook &look,
               bool centred) {
    const int pad = int(std::ceil(look.outlineWidth + look.shadowOffset)) + 2;
    const int w = textWidth(face, text) + 2 * pad, h = face.ascender() + face.descender() + 2 * pad;
    std::vector<float> mask(size_t(w) * h, 0.0f);
    int pen = pad;
    GlyphBitmap g;
    for (uint32_t code : decodeUtf8(text)) {
        if (!face.render(code, g)) continue;
        for (int j = 0; j < g.height; j++)
            for (int i = 0; i < g.width; i++) {
                int mx = pen + g.left + i, my = pad + face.ascender() - g.top + j;
                if (mx >= 0 && my >= 0 && mx < w && my < h)
                    mask[size_t(my) * w + mx] = std::max(mask[size_t(my) * w + mx], g.alpha[size_t(j) * g.width + i] / 255.0f);
            }
        pen += g.advance;
    }
    auto cover = [&](int i, int j) { return i < 0 || j < 0 || i >= w || j >= h ? 0.0f : mask[size_t(j) * w + i]; };
    const int ox = int(std::lround(centred ? x - w / 2.0f : x - pad));
    const int oy = int(std::lround(y - face.ascender() - pad));
    const int ow = int(std::ceil(look.outlineWidth));
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            if (look.shadow.a > 0) {
                int s = int(look.shadowOffset);
                float a = cover(i - s, j - s);
                if (look.outline.a > 0)
                    for (int dy = -ow; dy <= ow; dy++)
                        for (int dx = -ow; dx <= ow; dx++) a = std::max(a, cover(i - s + dx, j - s + dy));
                c.blend(ox + i, oy + j, look.shadow, a);
            }
        }
    }
    if (look.outline.a > 0) {
        for (int j = 0; j < h; j++)
            for (int i = 0; i < w; i++) {
                float a = 0;
                for (int dy = -ow; dy <= ow; dy++)
                    for (int dx = -ow; dx <= ow; dx++)
                        if (dx * dx + dy * dy <= (look.outlineWidth + 0.5f) * (look.outlineWidth + 0.5f))
                            a = std::max(a, cover(i + dx, j + dy));
                c.blend(ox + i, oy + j, look.outline, a);
            }
    }
    for (int j = 0; j < h; j++) {
        float t = clamp01(float(j - pad) / std::max(face.ascender(), 1));
        Color fill = mix(look.top, look.bottom, t);
        for (int i = 0; i < w; i++) c.blend(ox + i, oy + j, fill, cover(i, j));
    }
}

} // namespace datagen
