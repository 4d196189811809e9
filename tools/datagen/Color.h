#pragma once
// Colours of the generated art: straight (not premultiplied) RGBA floats in 0..1, with the
// few mixing helpers the painters share.

#include <algorithm>
#include <cstdint>

namespace datagen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Color rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
inline Color hex(uint32_t v, float a = 1.0f) { return rgb(int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255), a); }

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float mixf(float a, float b, float t) { return a + (b - a) * t; }

inline Color mix(const Color &a, const Color &b, float t) {
    return {mixf(a.r, b.r, t), mixf(a.g, b.g, t), mixf(a.b, b.b, t), mixf(a.a, b.a, t)};
}
/** Scales the colour's brightness (alpha kept); above 1 brightens, below 1 darkens. */
inline Color shade(const Color &c, float k) {
    return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a};
}
/** Moves the colour towards white by t. */
inline Color tint(const Color &c, float t) { return mix(c, Color{1, 1, 1, c.a}, t); }
inline Color withAlpha(Color c, float a) { c.a = a; return c; }

} // namespace datagen
