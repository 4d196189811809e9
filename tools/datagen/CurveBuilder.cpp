// Runs are single straight cubics, turns are split into pieces of at most 90 degrees with
// the usual handle length 4/3 tan(angle / 4) x radius, which stays within 0.03 % of a circle.

#include "CurveBuilder.h"

#include <cmath>
#include <numbers>

namespace datagen {

namespace {
constexpr double kShortest = 1e-3;
}

CurveBuilder::CurveBuilder(Vec2 start, double heading) : _position(start), _fHeading(heading) {}

void CurveBuilder::add(Vec2 c1, Vec2 c2, Vec2 end) {
    CubicSegment s;
    s.p[0] = _position;
    s.p[1] = c1;
    s.p[2] = c2;
    s.p[3] = end;
    s.layer = _nLayer;
    _segments.push_back(s);
    _position = end;
}

CurveBuilder &CurveBuilder::line(double length) {
    // Two turns that meet leave a run of no length (give or take rounding): no segment for it.
    if (length < kShortest) return *this;
    Vec2 d = headingVector(_fHeading);
    Vec2 end = _position + d * length;
    add(_position + d * (length / 3), _position + d * (2 * length / 3), end);
    _fAlong += length;
    return *this;
}

CurveBuilder &CurveBuilder::arc(double radius, double degrees) {
    if (radius <= 0 || degrees == 0) return *this;
    int pieces = int(std::ceil(std::fabs(degrees) / 90.0 - 1e-9));
    double step = degrees / pieces;
    double side = degrees > 0 ? 90 : -90;
    for (int i = 0; i < pieces; i++) {
        Vec2 centre = _position + headingVector(_fHeading + side) * radius;
        double endHeading = _fHeading + step;
        Vec2 end = centre - headingVector(endHeading + side) * radius;
        double handle = 4.0 / 3.0 * std::tan(std::fabs(step) * std::numbers::pi / 180 / 4) * radius;
        add(_position + headingVector(_fHeading) * handle, end - headingVector(endHeading) * handle, end);
        _fHeading = endHeading;
    }
    _fAlong += std::fabs(degrees) * std::numbers::pi / 180 * radius;
    return *this;
}

CurveBuilder &CurveBuilder::layer(int layer) {
    _nLayer = layer;
    return *this;
}

CurveBuilder &CurveBuilder::joinTo(Vec2 end, double heading) {
    double handle = distance(_position, end) / 3;
    add(_position + headingVector(_fHeading) * handle, end - headingVector(heading) * handle, end);
    Curve piece;
    piece.segments.push_back(_segments.back());
    _fAlong += curveLength(piece);
    _fHeading = heading;
    return *this;
}

Curve CurveBuilder::curve(uint32_t tag) const {
    Curve c;
    c.tag = tag;
    c.segments = _segments;
    return c;
}

} // namespace datagen
