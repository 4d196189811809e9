#pragma once
// The tutorial's bouncing arrows: the steps that point at something, where each arrow is drawn
// from the tutorial frame picture, and which way it points.

#include <cstdint>

struct GTutorialArrow {
    int32_t nStep;
    /** The arrow's source rows in the frame picture (its columns are 338 to 370). */
    float fTop, fBottom;
    /** Top-left of the drawn arrow, turned by fAngle degrees about its centre. */
    float x, y;
    float fAngle;
    /** The arrow bounces back along this direction (degrees) and forth again: it points the
     *  opposite way. */
    double fDirection;
};

inline constexpr GTutorialArrow kTutorialArrows[] = {
    {3, 75, 127, 389, 280, -180, 270},
    {4, 137, 189, 450, 227, -90, 180},
    {5, 15, 67, 491, 142, -90, 180},
};
