// Rectangle and transform arithmetic.

#include "vrxGeometry.h"

#include <algorithm>
#include <cmath>

// Works out rectangle overlap and composes, inverts and applies affine transforms. The operations
// on transforms share one column-vector convention, so the product in after(), the inverse and the
// corner mapping must keep the same coefficient order.
vrxRect vrxRect::intersection(const vrxRect &other) const {
    const float x1 = std::max(minX(), other.minX()), y1 = std::max(minY(), other.minY());
    const float x2 = std::min(maxX(), other.maxX()), y2 = std::min(maxY(), other.maxY());
    // Rectangles that only share an edge count as not meeting.
    if (x2 <= x1 || y2 <= y1)
        return make(x1, y1, 0, 0);
    return make(x1, y1, x2 - x1, y2 - y1);
}

vrxTransform vrxTransform::rotation(float fRadians) {
    const float c = std::cos(fRadians), s = std::sin(fRadians);
    return {c, s, -s, c, 0, 0};
}

vrxTransform vrxTransform::after(const vrxTransform &first) const {
    const vrxTransform &t = first;
    // The right-hand operand acts first: scale(2, 2).after(translation(3, 0)) has tx = 2 * 3 = 6.
    return {a * t.a + c * t.b,        b * t.a + d * t.b,        a * t.c + c * t.d,
            b * t.c + d * t.d,        a * t.tx + c * t.ty + tx, b * t.tx + d * t.ty + ty};
}

bool vrxTransform::invert(vrxTransform &inverse) const {
    const float fDet = a * d - b * c;
    // A refusal leaves inverse untouched.
    if (std::fabs(fDet) < 1e-12f)
        return false;
    inverse.a = d / fDet;
    inverse.b = -b / fDet;
    inverse.c = -c / fDet;
    inverse.d = a / fDet;
    // Uses the inverted coefficients just stored: scale 2 with tx 10 gives -(0.5 * 10) = -5.
    inverse.tx = -(inverse.a * tx + inverse.c * ty);
    inverse.ty = -(inverse.b * tx + inverse.d * ty);
    return true;
}

vrxRect vrxTransform::applyToRect(const vrxRect &rect) const {
    // Under rotation any corner can become an extreme, so all four are mapped.
    const vrxPoint corners[4] = {apply({rect.minX(), rect.minY()}), apply({rect.maxX(), rect.minY()}),
                                 apply({rect.maxX(), rect.maxY()}), apply({rect.minX(), rect.maxY()})};
    float x1 = corners[0].x, x2 = x1, y1 = corners[0].y, y2 = y1;
    for (const vrxPoint &p : corners) {
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y);
        y2 = std::max(y2, p.y);
    }
    return vrxRect::make(x1, y1, x2 - x1, y2 - y1);
}
