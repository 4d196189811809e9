// Bezier evaluation and arc-length sampling by fine chord sums (a 64-step polyline per
// segment is within a fraction of a pixel of the true length at these sizes).

#include "Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen {

namespace {

// Evaluates cubic segments and measures along them by arc length. Everything that depends on
// length goes through walk, which breaks each segment into 64 chords and reports the running sum
// to a callback. Sampling and lookup remember the previous visit and interpolate t between it and
// the current one, then evaluate the real cubic there, so points lie on the curve and not on the
// chords. Lengths agree between the functions because they share the same chord sum.
constexpr int kSteps = 64;

/** Calls visit(segment, t, point, arc length so far) along the fine polyline of the curve. */
template <typename Visit> void walk(const Curve &curve, Visit visit) {
    double along = 0;
    for (size_t s = 0; s < curve.segments.size(); s++) {
        Vec2 last = cubicPoint(curve.segments[s], 0);
        // The start is reported for the first segment alone; later segments begin where the
        // previous visit ended, so a join is not reported twice. A curve of n segments gives 1 +
        // 64n visits, an empty one none.
        if (s == 0) visit(int(s), 0.0, last, along);
        for (int i = 1; i <= kSteps; i++) {
            double t = double(i) / kSteps;
            Vec2 p = cubicPoint(curve.segments[s], t);
            along += distance(p, last);
            last = p;
            visit(int(s), t, p, along);
        }
    }
}

} // namespace

Vec2 unit(Vec2 v) {
    double l = length(v);
    // The cutoff avoids dividing by a length near zero; the fallback (1, 0) is heading 0.
    return l > 1e-12 ? v * (1.0 / l) : Vec2{1, 0};
}

double length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
double distance(Vec2 a, Vec2 b) { return length(a - b); }
Vec2 headingVector(double degrees) { return {std::cos(degrees * std::numbers::pi / 180), std::sin(degrees * std::numbers::pi / 180)}; }
double headingOf(Vec2 v) { return std::atan2(v.y, v.x) * 180 / std::numbers::pi; }

Vec2 cubicPoint(const CubicSegment &s, double t) {
    double u = 1 - t;
    // The four weights add up to 1. At t = 0 and t = 1 a single weight is left, so the ends hit
    // their control points exactly.
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * s.p[0].x + b * s.p[1].x + c * s.p[2].x + d * s.p[3].x, a * s.p[0].y + b * s.p[1].y + c * s.p[2].y + d * s.p[3].y};
}

// Near a zero derivative the result is a chord, so its direction is usable but its size is not the
// speed.
Vec2 cubicDerivative(const CubicSegment &s, double t) {
    double u = 1 - t;
    Vec2 d = (s.p[1] - s.p[0]) * (3 * u * u) + (s.p[2] - s.p[1]) * (6 * u * t) + (s.p[3] - s.p[2]) * (3 * t * t);
    // A zero-length handle at an end: take the chord towards the next control point.
    if (length(d) < 1e-9) d = t < 0.5 ? s.p[2] - s.p[0] : s.p[3] - s.p[1];
    return d;
}

std::vector<CurveSample> sampleCurve(const Curve &curve, double step) {
    std::vector<CurveSample> out;
    if (curve.segments.empty() || step <= 0) return out;
    double next = 0, prevAlong = 0, prevT = 0;
    int prevSeg = 0;
    walk(curve, [&](int seg, double t, Vec2, double along) {
        // A loop, since one chord may span several steps when step is small.
        while (along >= next) {
            // Interpolate t between the previous fine point and this one.
            double k = along > prevAlong ? (next - prevAlong) / (along - prevAlong) : 0;
            // On the first visit of a new segment prevT still belongs to the old one, so t runs
            // from 0 instead. Within a segment, prevAlong 10, along 14 and next 11 give k = 0.25,
            // a quarter of the way from prevT to t.
            double st = seg == prevSeg ? prevT + (t - prevT) * k : t * k;
            const CubicSegment &cs = curve.segments[size_t(seg)];
            CurveSample sample{cubicPoint(cs, st), unit(cubicDerivative(cs, st)), next, seg, cs.layer};
            out.push_back(sample);
            next += step;
        }
        prevAlong = along;
        prevT = t;
        prevSeg = seg;
    });
    const CubicSegment &last = curve.segments.back();
    // Closes the list with the curve's end unless a sample already sits there. Length 10 at step 4
    // gives 0, 4, 8 and then 10, so the last gap may be shorter than step.
    if (out.empty() || out.back().along < prevAlong - 1e-6)
        out.push_back({last.p[3], unit(cubicDerivative(last, 1)), prevAlong, int(curve.segments.size()) - 1, last.layer});
    return out;
}

double curveLength(const Curve &curve) {
    double total = 0;
    walk(curve, [&](int, double, Vec2, double along) { total = along; });
    return total;
}

CurveSample curveAt(const Curve &curve, double along) {
    CurveSample best{};
    if (curve.segments.empty()) return best;
    along = std::max(0.0, along);
    bool found = false;
    double prevAlong = 0, prevT = 0;
    int prevSeg = 0;
    walk(curve, [&](int seg, double t, Vec2, double a) {
        // walk has no early exit, so the remaining visits are skipped here.
        if (found) return;
        if (a >= along) {
            double k = a > prevAlong ? (along - prevAlong) / (a - prevAlong) : 0;
            double st = seg == prevSeg ? prevT + (t - prevT) * k : t * k;
            const CubicSegment &cs = curve.segments[size_t(seg)];
            best = {cubicPoint(cs, st), unit(cubicDerivative(cs, st)), along, seg, cs.layer};
            found = true;
        }
        prevAlong = a;
        prevT = t;
        prevSeg = seg;
    });
    // Past the end, the result carries the curve's full length as its along, not the length asked
    // for.
    if (!found) {
        const CubicSegment &last = curve.segments.back();
        best = {last.p[3], unit(cubicDerivative(last, 1)), prevAlong, int(curve.segments.size()) - 1, last.layer};
    }
    return best;
}

} // namespace datagen
