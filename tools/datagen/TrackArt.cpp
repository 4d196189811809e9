// The field is stamped from samples every 2 pixels; the bed, rims and shadow are bands of
// distance, so crossings and turns come out right without any geometry of their own.

#include "TrackArt.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

constexpr float kBed = 18.5f;  // half width of the bed (a ball is 36 across)
constexpr float kRim = 24.0f;  // outer edge of the rims
constexpr float kShade = 34.0f; // outer edge of the shadow

/** The shadow the raised road casts around it, at distance d from its centre. */
Color shadowColour(float d, const Color &ground) {
    float fall = std::clamp((d - kRim) / (kShade - kRim), 0.0f, 1.0f);
    return withAlpha(shade(ground, 0.55f), 0.55f * (1.0f - fall) * (1.0f - fall));
}

/** The road itself at distance d from its centre: the worn bed, then the lit rims. */
Color roadColour(float d, float x, float y, const WorldPalette &p) {
    const Color bed = mix(shade(p.groundDark, 0.45f), hex(0x2A2418), 0.35f);
    const Color rim = mix(hex(0xC9A15A), p.accent, 0.25f);
    float grain = fbm(x, y, 6, 2, 77) - 0.5f;
    if (d < kBed - 1.5f) {
        float depth = d / kBed;
        Color c = shade(bed, 1.1f - 0.35f * depth * depth + grain * 0.15f);
        return mix(c, tint(bed, 0.3f), std::max(0.0f, 1.0f - d / 3.0f) * 0.25f);
    }
    float u = (d - (kBed - 1.5f)) / (kRim - kBed + 1.5f);
    return shade(rim, 0.7f + 0.5f * std::sin(u * 3.14159f) + grain * 0.1f);
}

/** Paints the road of a field; with a limit, only where the limit's road would lie. */
void paintBands(Canvas &canvas, const TrackField &field, const WorldPalette &p, const TrackField *limit = nullptr) {
    for (int y = 0; y < TrackField::kHeight && y < canvas.height(); y++)
        for (int x = 0; x < TrackField::kWidth && x < canvas.width(); x++) {
            float d = field.at(x, y);
            if (d >= kShade || (limit && limit->at(x, y) >= kShade)) continue;
            if (d > kRim - 1) canvas.blend(x, y, shadowColour(d, canvas.get(x, y)));
            if (d < kRim) canvas.blend(x, y, roadColour(d, float(x), float(y), p), std::min(1.0f, kRim - d));
        }
}

} // namespace

TrackField::TrackField(const LevelDesign &design, int layer) : _distance(size_t(kWidth) * kHeight, kReach * kReach) {
    // Squared distances while stamping; the root is taken once per pixel at the end.
    for (const Curve &curve : design.paths)
        for (const CurveSample &s : sampleCurve(curve, 2)) {
            if (layer >= 0 && s.layer != layer) continue;
            int x0 = std::max(0, int(s.point.x - kReach)), x1 = std::min(kWidth - 1, int(s.point.x + kReach));
            int y0 = std::max(0, int(s.point.y - kReach)), y1 = std::min(kHeight - 1, int(s.point.y + kReach));
            for (int y = y0; y <= y1; y++) {
                float dy = float(y + 0.5 - s.point.y);
                float *row = &_distance[size_t(y) * kWidth];
                for (int x = x0; x <= x1; x++) {
                    float dx = float(x + 0.5 - s.point.x);
                    row[x] = std::min(row[x], dx * dx + dy * dy);
                }
            }
        }
    for (float &d : _distance) d = std::sqrt(d);
}

float TrackField::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return kReach;
    return _distance[size_t(y) * kWidth + size_t(x)];
}

TrackField paintTrack(Canvas &canvas, const LevelDesign &design, const WorldPalette &palette) {
    // The exit's socket: a dark hollow the exit's ring sits in.
    const float ex = float(design.exit.x), ey = float(design.exit.y);
    canvas.fillShape(ex - 80, ey - 80, ex + 80, ey + 80, [=](float x, float y) { return std::hypot(x - ex, y - ey) - 72; },
                     [=](float x, float y) { return Color{0.02f, 0.01f, 0.04f, 0.6f * std::clamp(1.0f - std::hypot(x - ex, y - ey) / 72, 0.0f, 1.0f) + 0.2f}; });
    TrackField all(design, -1);
    paintBands(canvas, all, palette);
    // Where a lower stretch runs, the upper road is painted again over it.
    bool lowerStretches = false;
    for (const Curve &c : design.paths)
        for (const CubicSegment &s : c.segments) lowerStretches = lowerStretches || s.layer != 0;
    if (lowerStretches) {
        TrackField lower(design, 1);
        paintBands(canvas, TrackField(design, 0), palette, &lower);
    }
    return all;
}

} // namespace datagen
