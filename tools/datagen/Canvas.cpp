// Canvas: premultiplied float storage and the anti-aliased shape filler.

#include "Canvas.h"

#include <cmath>

namespace datagen {

// Pixels are stored as four floats each, row by row, with colour already multiplied by alpha. The
// single-pixel methods take straight colours and convert them on the way in, and the fill methods
// clip their area and go through blend or add. draw, maskAlpha and crop work on the stored floats
// directly, while get and toRGBA8 divide the alpha out again. Coordinates outside the picture are
// ignored or read as transparent. A size below 1 becomes 1, so there is at least one pixel, and a
// new canvas is fully transparent.
Canvas::Canvas(int width, int height)
    : _nWidth(width > 0 ? width : 1), _nHeight(height > 0 ? height : 1),
      _pixels(size_t(_nWidth) * size_t(_nHeight) * 4, 0.0f) {}

void Canvas::blend(int x, int y, const Color &c, float coverage) {
    if (x < 0 || y < 0 || x >= _nWidth || y >= _nHeight) return;
    float a = clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    float *p = &_pixels[(size_t(y) * _nWidth + x) * 4];
    // What was there keeps the share the new colour leaves: opaque white at coverage 0.5 over
    // opaque black gives 0.5 in each colour channel and alpha 0.5 + 1 * 0.5 = 1.
    float k = 1.0f - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Canvas::add(int x, int y, const Color &c, float coverage) {
    if (x < 0 || y < 0 || x >= _nWidth || y >= _nHeight) return;
    float a = clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    float *p = &_pixels[(size_t(y) * _nWidth + x) * 4];
    // Alpha must rise first, because it is the cap for the colour channels below. Stored colour
    // above alpha would come out of get brighter than 1. With red 0.6 and alpha 0.8, adding white
    // at 0.5 gives alpha 1 and red 1, not 1.1.
    p[3] = std::min(p[3] + a, 1.0f);
    p[0] = std::min(p[0] + c.r * a, p[3]);
    p[1] = std::min(p[1] + c.g * a, p[3]);
    p[2] = std::min(p[2] + c.b * a, p[3]);
}

Color Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= _nWidth || y >= _nHeight) return {0, 0, 0, 0};
    const float *p = &_pixels[(size_t(y) * _nWidth + x) * 4];
    // A transparent pixel has no colour to recover, and this avoids dividing by zero.
    if (p[3] <= 0.0f) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::set(int x, int y, const Color &c) {
    if (x < 0 || y < 0 || x >= _nWidth || y >= _nHeight) return;
    float *p = &_pixels[(size_t(y) * _nWidth + x) * 4];
    float a = clamp01(c.a);
    p[0] = c.r * a;
    p[1] = c.g * a;
    p[2] = c.b * a;
    p[3] = a;
}

void Canvas::clear(const Color &c) {
    for (int y = 0; y < _nHeight; y++)
        for (int x = 0; x < _nWidth; x++) set(x, y, c);
}

void Canvas::fillRect(int x0, int y0, int x1, int y1, const ShaderFn &shader) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, _nWidth);
    y1 = std::min(y1, _nHeight);
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) blend(x, y, shader(x + 0.5f, y + 0.5f));
}

void Canvas::fillShape(float x0, float y0, float x1, float y1, const DistanceFn &dist, const ShaderFn &shader,
                       bool additive) {
    // The box is widened by a pixel on each side because the soft edge reaches half a pixel beyond
    // the shape. Distances are not evaluated outside this box, so one that is too small cuts the
    // shape off.
    int ix0 = std::max(int(std::floor(x0)) - 1, 0);
    int iy0 = std::max(int(std::floor(y0)) - 1, 0);
    int ix1 = std::min(int(std::ceil(x1)) + 1, _nWidth);
    int iy1 = std::min(int(std::ceil(y1)) + 1, _nHeight);
    for (int y = iy0; y < iy1; y++) {
        for (int x = ix0; x < ix1; x++) {
            float px = x + 0.5f, py = y + 0.5f;
            // The edge is a ramp one pixel wide around distance 0: -0.5 or less covers fully, 0
            // gives 0.5, 0.2 gives 0.3, and 0.5 or more paints nothing.
            float cover = clamp01(0.5f - dist(px, py));
            if (cover <= 0.0f) continue;
            if (additive)
                add(x, y, shader(px, py), cover);
            else
                blend(x, y, shader(px, py), cover);
        }
    }
}

void Canvas::fillShape(float x0, float y0, float x1, float y1, const DistanceFn &dist, const Color &c) {
    fillShape(x0, y0, x1, y1, dist, [&c](float, float) { return c; });
}

void Canvas::draw(const Canvas &src, int dx, int dy, float opacity) {
    for (int y = 0; y < src._nHeight; y++) {
        for (int x = 0; x < src._nWidth; x++) {
            int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= _nWidth || ty >= _nHeight) continue;
            const float *s = &src._pixels[(size_t(y) * src._nWidth + x) * 4];
            float *p = &_pixels[(size_t(ty) * _nWidth + tx) * 4];
            // The source is already premultiplied, so opacity scales its four channels alike. An
            // opaque source pixel at opacity 0.25 leaves 0.75 of what lies below. Opacity is not
            // clamped here, so callers keep it within 0..1.
            float k = 1.0f - s[3] * opacity;
            for (int i = 0; i < 4; i++) p[i] = s[i] * opacity + p[i] * k;
        }
    }
}

void Canvas::maskAlpha(const std::function<float(float x, float y)> &mask) {
    for (int y = 0; y < _nHeight; y++) {
        for (int x = 0; x < _nWidth; x++) {
            float m = clamp01(mask(x + 0.5f, y + 0.5f));
            float *p = &_pixels[(size_t(y) * _nWidth + x) * 4];
            // Scaling colour together with alpha keeps the pixel premultiplied, so its straight
            // colour stays the same.
            for (int i = 0; i < 4; i++) p[i] *= m;
        }
    }
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    // The loops use the new canvas's own size, since the constructor may have raised w or h to 1.
    for (int j = 0; j < out._nHeight; j++) {
        for (int i = 0; i < out._nWidth; i++) {
            int sx = x + i, sy = y + j;
            if (sx < 0 || sy < 0 || sx >= _nWidth || sy >= _nHeight) continue;
            const float *s = &_pixels[(size_t(sy) * _nWidth + sx) * 4];
            float *p = &out._pixels[(size_t(j) * out._nWidth + i) * 4];
            for (int k = 0; k < 4; k++) p[k] = s[k];
        }
    }
    return out;
}

std::vector<uint8_t> Canvas::toRGBA8() const {
    std::vector<uint8_t> out(size_t(_nWidth) * _nHeight * 4);
    for (size_t i = 0; i < size_t(_nWidth) * _nHeight; i++) {
        const float *p = &_pixels[i * 4];
        float a = clamp01(p[3]);
        for (int k = 0; k < 3; k++) {
            // Fully transparent pixels are written as black. A stored 0.25 at alpha 0.5 becomes
            // 0.5, which rounds from 127.5 to 128.
            float v = a > 0.0f ? clamp01(p[k] / a) : 0.0f;
            out[i * 4 + k] = uint8_t(std::lround(v * 255.0f));
        }
        out[i * 4 + 3] = uint8_t(std::lround(a * 255.0f));
    }
    return out;
}

} // namespace datagen
