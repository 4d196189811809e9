#pragma once
// Points and rectangles as the game's binary records store them (the level record, the bezier
// segments in it). Those records pack their doubles on 4-byte boundaries, so a GPoint inside
// one may sit where a double may not be referenced: these twins have the same bytes but 4-byte
// alignment, and convert to and from the plain types by value. Read a field into a GPoint, work
// on that, and assign it back; never bind a GPoint&, a double& or a double* to a record field.

#include "GGeometry.h"

#pragma pack(push, 4)

struct GPackedPoint {
    double x;
    double y;

    GPackedPoint &operator=(const GPoint &point) {
        x = point.x;
        y = point.y;
        return *this;
    }
    operator GPoint() const { return GPoint{x, y}; }
};
static_assert(sizeof(GPackedPoint) == 16 && alignof(GPackedPoint) == 4);

struct GPackedRect {
    double x1;
    double y1;
    double x2;
    double y2;

    GPackedRect &operator=(const GRectangle &rect) {
        x1 = rect.x1;
        y1 = rect.y1;
        x2 = rect.x2;
        y2 = rect.y2;
        return *this;
    }
    operator GRectangle() const { return GRectangle{x1, y1, x2, y2}; }
};
static_assert(sizeof(GPackedRect) == 32 && alignof(GPackedRect) == 4);

#pragma pack(pop)
