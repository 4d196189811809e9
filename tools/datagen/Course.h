#pragma once
// A course is a ball path drawn as a polyline whose corners are rounded with a radius each:
// the straight runs between the corners' tangent points and the circular turns become cubic
// segments. Runs may be covered by a tunnel or leaves, or pass under another run at a
// crossing; the course then sets the layer of those stretches and says where the covering
// pieces go.

#include "Curve.h"
#include "OverlaySheet.h"

#include <string>
#include <vector>

namespace datagen {

enum class RunCover {
    None,
    Tunnel,  // a tunnel piece over the middle of the run (the run must be level or upright)
    Canopy,  // leaves or rocks over the middle of the run
    Under,   // the run passes under every run it crosses (a bridge deck carries the other)
};

struct Waypoint {
    Vec2 point;
    double radius = 45;          // rounding of the corner at this point
    RunCover cover = RunCover::None; // on the run from this point to the next
    bool coveredTurn = false;    // a tunnel over this corner's quarter turn (radius 70)
};

/** A covering piece the course needs: which sheet piece, where and turned how far. */
struct CoverPiece {
    SheetRect source;
    Vec2 centre;
    int angle = 0;   // degrees, counter-clockwise on the screen as the game turns overlays
    bool tunnel = false;
};

struct Course {
    Curve curve;
    std::vector<CoverPiece> covers;
    std::string problem; // empty when the polyline could be rounded as asked
};

/** Rounds the polyline into a curve with the given tag. */
Course buildCourse(const std::vector<Waypoint> &points, uint32_t tag);

/** The point of the curve nearest to p, and its arc length. */
CurveSample nearestOnCurve(const Curve &curve, Vec2 p);

} // namespace datagen
