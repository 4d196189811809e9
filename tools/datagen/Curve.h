#pragma once
// The generator's picture of a ball path: chains of cubic bezier segments in game-screen
// coordinates (800 x 600, y down), each segment with the layer the game reads from the path
// file, and the sampling the level designs, the track painter and the previews share.

#include <cstdint>
#include <vector>

namespace datagen {

struct Vec2 {
    double x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
double length(Vec2 v);
double distance(Vec2 a, Vec2 b);
/** v at length 1; (1, 0) for a vector of no length. */
Vec2 unit(Vec2 v);
/** The unit vector of a heading in degrees (0 right, 90 down the screen). */
Vec2 headingVector(double degrees);
/** The heading in degrees (-180..180) of a vector. */
double headingOf(Vec2 v);

struct CubicSegment {
    Vec2 p[4];
    int layer = 0; // 1: the ball rolls under bridges and tunnels
};

/** One sub-path of a path file: its colour tag and its segments, start to end. */
struct Curve {
    uint32_t tag = 0;
    std::vector<CubicSegment> segments;
};

/** Point and derivative of a segment at t in 0..1. */
Vec2 cubicPoint(const CubicSegment &s, double t);
Vec2 cubicDerivative(const CubicSegment &s, double t);

/** One point of a curve sampled by arc length. */
struct CurveSample {
    Vec2 point;
    Vec2 direction; // unit vector, towards the curve's end
    double along = 0;
    int segment = 0;
    int layer = 0;
};

/** Samples about every step units of arc length, first and last point included. */
std::vector<CurveSample> sampleCurve(const Curve &curve, double step);
/** Total arc length (fine chord sum). */
double curveLength(const Curve &curve);
/** The point at an arc length (clamped to the curve). */
CurveSample curveAt(const Curve &curve, double along);

} // namespace datagen
