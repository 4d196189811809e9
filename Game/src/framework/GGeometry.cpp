// Rotation, bounding box, union and circle overlap of the game's geometry records.

#include "GGeometry.h"

#include <algorithm>
#include <cmath>

// The offsets from the pivot are taken before x and y are overwritten, since both results need
// both old values. At 90 degrees about (0, 0), (1, 0) becomes (0, 1).
void GPoint::rotate(const GPoint &pivot, double fAngle) {
    double a = fAngle * 3.141592653589793 / 180.0;
    double c = std::cos(a), s = std::sin(a);
    double dx = x - pivot.x, dy = y - pivot.y;
    x = pivot.x + c * dx - s * dy;
    y = pivot.y + c * dy + s * dx;
}

// The box is refitted around the turned corners, so it can grow: a 2 by 2 square turned 45 degrees
// about its centre becomes about 2.83 wide, and turning it back does not restore it.
void GRectangle::rotate(const GPoint &pivot, double fAngle) {
    GPoint corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (GPoint &p : corners)
        p.rotate(pivot, fAngle);

    // Starting from a turned corner keeps the old bounds out of the result.
    x1 = x2 = corners[0].x;
    y1 = y2 = corners[0].y;
    for (const GPoint &p : corners) {
        x1 = std::min(x1, p.x);
        y1 = std::min(y1, p.y);
        x2 = std::max(x2, p.x);
        y2 = std::max(y2, p.y);
    }
}

void GRectangle::expand(const GRectangle &other) {
    x1 = std::min(x1, other.x1);
    y1 = std::min(y1, other.y1);
    x2 = std::max(x2, other.x2);
    y2 = std::max(y2, other.y2);
}

bool GRectangle::holds(const GRectangle &other) const {
    return x1 < x2 && y1 < y2 && x1 <= other.x1 && other.x2 <= x2 && y1 <= other.y1 && other.y2 <= y2;
}

int32_t GRectangle::partsOutside(const GRectangle &cover, GRectangle lpParts[4]) const {
    const double ix1 = std::max(x1, cover.x1), ix2 = std::min(x2, cover.x2);
    const double iy1 = std::max(y1, cover.y1), iy2 = std::min(y2, cover.y2);
    if (ix1 >= ix2 || iy1 >= iy2) {
        lpParts[0] = *this;
        return 1;
    }
    int32_t n = 0;
    // For 0,0,10,10 with cover 4,4,6,6 the parts are 0,0,10,4, then 0,6,10,10, then 0,4,4,6 and
    // 6,4,10,6: no overlap, and 96 of the 100 units.
    if (y1 < iy1)
        lpParts[n++] = {x1, y1, x2, iy1};
    if (iy2 < y2)
        lpParts[n++] = {x1, iy2, x2, y2};
    if (x1 < ix1)
        lpParts[n++] = {x1, iy1, ix1, iy2};
    if (ix2 < x2)
        lpParts[n++] = {ix2, iy1, x2, iy2};
    return n;
}

bool GRectangle::intersectsWithCircle(const GPoint &centre, double fRadius) const {
    // Offset from the centre to the nearest point of the rectangle, per axis.
    double dx = 0, dy = 0;
    if (x1 - centre.x > 0)
        dx = x1 - centre.x;
    else if (x2 - centre.x < 0)
        dx = x2 - centre.x;
    if (y1 - centre.y > 0)
        dy = y1 - centre.y;
    else if (y2 - centre.y < 0)
        dy = y2 - centre.y;
    return dx * dx + dy * dy < fRadius * fRadius;
}
