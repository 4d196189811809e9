#pragma once
// Draws a ball path the way a level designer thinks of it: from a start point and heading,
// straight runs and turns of a given radius, each turned into cubic segments with smooth
// joins, plus a closing piece that lands exactly on a given point and heading.

#include "Curve.h"

#include <vector>

namespace datagen {

/** Where the builder stands: point, heading in degrees and arc length so far. */
struct CurveMark {
    Vec2 point;
    double heading = 0;
    double along = 0;
};

class CurveBuilder {
public:
    CurveBuilder(Vec2 start, double heading);

    /** Straight on for a length. */
    CurveBuilder &line(double length);
    /** A circular turn: positive degrees turn right (clockwise on the screen). */
    CurveBuilder &arc(double radius, double degrees);
    /** The layer of the segments that follow (1 runs under bridges and tunnels). */
    CurveBuilder &layer(int layer);
    /** One smooth piece to an exact point, arriving with the given heading. */
    CurveBuilder &joinTo(Vec2 end, double heading);

    CurveMark mark() const { return {_position, _fHeading, _fAlong}; }
    Vec2 position() const { return _position; }
    double heading() const { return _fHeading; }
    double along() const { return _fAlong; }
    /** The path so far, under a colour tag. */
    Curve curve(uint32_t tag) const;

private:
    void add(Vec2 c1, Vec2 c2, Vec2 end);

    std::vector<CubicSegment> _segments;
    Vec2 _position;
    double _fHeading;
    double _fAlong = 0;
    int _nLayer = 0;
};

} // namespace datagen
