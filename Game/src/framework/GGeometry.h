#pragma once
// The game's plane geometry in doubles: points, vectors and axis-aligned rectangles, with the
// rotations (in degrees), bounding boxes and circle test used by collisions and bonus areas,
// and the containment and parts outside a cover that leave hidden drawing out.

#include <cstdint>

struct GPoint {
    double x = 0;
    double y = 0;

    /** Turns the point about the pivot by an angle in degrees. */
    void rotate(const GPoint &pivot, double fAngle);
};

/** A direction or offset; same layout as GPoint. */
struct GVector {
    double x = 0;
    double y = 0;
};

/** Corners (x1, y1) and (x2, y2), with x1 <= x2 and y1 <= y2. */
struct GRectangle {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    /** Turns the four corners about the pivot and becomes their bounding box. */
    void rotate(const GPoint &pivot, double fAngle);
    /** Grows to hold the other rectangle too. */
    void expand(const GRectangle &other);
    /** True when the other rectangle lies wholly inside this one; an empty one holds nothing. */
    bool holds(const GRectangle &other) const;
    /** The parts of this rectangle outside the cover: the bands above and below it, then those
     *  left and right of it between the bands. None when the cover holds it, itself whole when
     *  they do not meet. Returns how many (at most 4). */
    int32_t partsOutside(const GRectangle &cover, GRectangle lpParts[4]) const;
    /** True when the circle overlaps the rectangle; a circle that only touches it does not. */
    bool intersectsWithCircle(const GPoint &centre, double fRadius) const;
};
