// The field is stamped from samples every 2 pixels; the bed, rims and shadow are bands of
// distance, so crossings and turns come out right without any geometry of their own.

#include "TrackArt.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <memory>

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

namespace {

struct RoadPoint {
    Vec2 point;
    int path;
    double along;
    int layer;
};

std::vector<RoadPoint> roadPoints(const LevelDesign &design) {
    std::vector<RoadPoint> out;
    for (size_t p = 0; p < design.paths.size(); p++)
        for (const CurveSample &s : sampleCurve(design.paths[p], 2)) out.push_back({s.point, int(p), s.along, s.layer});
    return out;
}

} // namespace

TrackField::TrackField(const LevelDesign &design, int layer) : TrackField([&] {
    std::vector<Vec2> points;
    for (const RoadPoint &r : roadPoints(design))
        if (layer < 0 || r.layer == layer) points.push_back(r.point);
    return points;
}()) {}

TrackField::TrackField(const std::vector<Vec2> &points) : _distance(size_t(kWidth) * kHeight, kReach * kReach) {
    // Squared distances while stamping; the root is taken once per pixel at the end.
    for (Vec2 p : points) {
        int x0 = std::max(0, int(p.x - kReach)), x1 = std::min(kWidth - 1, int(p.x + kReach));
        int y0 = std::max(0, int(p.y - kReach)), y1 = std::min(kHeight - 1, int(p.y + kReach));
        for (int y = y0; y <= y1; y++) {
            float dy = float(y + 0.5 - p.y);
            float *row = &_distance[size_t(y) * kWidth];
            for (int x = x0; x <= x1; x++) {
                float dx = float(x + 0.5 - p.x);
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
    std::vector<RoadPoint> road = roadPoints(design);
    std::vector<Vec2> all, lower, over;
    for (const RoadPoint &r : road) {
        all.push_back(r.point);
        if (r.layer != 0) lower.push_back(r.point);
    }
    TrackField field(all);
    paintBands(canvas, field, palette);
    // Where a road passes over a lower stretch of another run, it is painted again on top. A
    // road's own ends beside its lower stretch are not: they would cap it where it dips.
    for (const RoadPoint &r : road) {
        if (r.layer != 0) continue;
        for (const RoadPoint &l : road)
            if (l.layer != 0 && distance(l.point, r.point) < kShade && (l.path != r.path || std::fabs(l.along - r.along) > 100)) {
                over.push_back(r.point);
                break;
            }
    }
    if (!over.empty()) paintBands(canvas, TrackField(over), palette, std::make_unique<TrackField>(lower).get());
    return field;
}

} // namespace datagen
