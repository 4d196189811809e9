// Evaluation and arc length of cubic segments, and the cumulative tables of a path.

#include "GBezierMath.h"

#include "KSysDebug.h"

#include <cmath>

namespace GBezierMath {

namespace {

constexpr int32_t kLast = GSegment::kSamples - 1;

/** The published 10-point Gauss-Legendre abscissae (positive half) and weights. */
constexpr double kAbscissa[5] = {0.1488743389, 0.4333953941, 0.6794095682, 0.8650633666, 0.9739065285};
constexpr double kWeight[5] = {0.2955242247, 0.2692667193, 0.2190863625, 0.1494513491, 0.0666713443};

/** The square root of the squared speed; rounding can push it just below 0 where the speed is 0. */
double speedAt(const GBezierPolynomial &poly, double t) {
    double fSquare = evaluatePolynomial(poly, t);
    return fSquare > 0 ? std::sqrt(fSquare) : 0;
}

double distance(const GPoint &a, const GPoint &b) { return std::hypot(b.x - a.x, b.y - a.y); }

} // namespace

void computeLinear(GPoint &out, const GPoint &a, const GPoint &b, double t) {
    out.x = a.x + (b.x - a.x) * t;
    out.y = a.y + (b.y - a.y) * t;
}

void computeCubic(GPoint &point, GVector &tangent, const GPoint &p0, const GPoint &p1, const GPoint &p2,
                  const GPoint &p3, double t) {
    GPoint q0, q1, q2, r0, r1;
    computeLinear(q0, p0, p1, t);
    computeLinear(q1, p1, p2, t);
    computeLinear(q2, p2, p3, t);
    computeLinear(r0, q0, q1, t);
    computeLinear(r1, q1, q2, t);
    computeLinear(point, r0, r1, t);
    tangent.x = r0.x - r1.x;
    tangent.y = r0.y - r1.y;
}

void computeCubic(GPoint &point, GVector &tangent, const GSegment &segment, double t) {
    const GPoint p0 = segment._p[0], p1 = segment._p[1], p2 = segment._p[2], p3 = segment._p[3];
    computeCubic(point, tangent, p0, p1, p2, p3, t);
}

GBezierPolynomial speedPolynomial(const GSegment &s) {
    const GPoint p0 = s._p[0], p1 = s._p[1], p2 = s._p[2], p3 = s._p[3];
    // B'(t) = 3 a t^2 + 2 b t + c.
    double ax = p3.x - 3 * p2.x + 3 * p1.x - p0.x, ay = p3.y - 3 * p2.y + 3 * p1.y - p0.y;
    double bx = 3 * (p0.x - 2 * p1.x + p2.x), by = 3 * (p0.y - 2 * p1.y + p2.y);
    double cx = 3 * (p1.x - p0.x), cy = 3 * (p1.y - p0.y);
    GBezierPolynomial poly;
    poly.c[4] = 9 * (ax * ax + ay * ay);
    poly.c[3] = 12 * (ax * bx + ay * by);
    poly.c[2] = 4 * (bx * bx + by * by) + 6 * (ax * cx + ay * cy);
    poly.c[1] = 4 * (bx * cx + by * cy);
    poly.c[0] = cx * cx + cy * cy;
    poly.nDegree = 4;
    return poly;
}

double evaluatePolynomial(const GBezierPolynomial &poly, double t) {
    int32_t nDegree = poly.nDegree < 0 ? 0 : poly.nDegree > 4 ? 4 : poly.nDegree;
    double fValue = poly.c[nDegree];
    for (int32_t i = nDegree - 1; i >= 0; i--)
        fValue = fValue * t + poly.c[i];
    return fValue;
}

double doIntegrate(const GBezierPolynomial &poly, double a, double b) {
    double m = (a + b) / 2, h = (b - a) / 2;
    double fSum = 0;
    for (int32_t i = 0; i < 5; i++)
        fSum += kWeight[i] * (speedAt(poly, m + h * kAbscissa[i]) + speedAt(poly, m - h * kAbscissa[i]));
    return h * fSum;
}

double subdivide(const GBezierPolynomial &poly, const GBezierInterval &whole, double fTolerance, int32_t nDepth) {
    double m = (whole.a + whole.b) / 2;
    GBezierInterval left{whole.a, m, doIntegrate(poly, whole.a, m)};
    GBezierInterval right{m, whole.b, doIntegrate(poly, m, whole.b)};
    double fHalves = left.fEstimate + right.fEstimate;
    // Numbers that are not finite never agree; past the depth limit the halves are as good as
    // it gets (neither happens with the coordinates a path file may hold).
    if (std::fabs(whole.fEstimate - fHalves) <= fTolerance || !std::isfinite(fHalves) || nDepth >= kMaxDepth)
        return fHalves;
    return subdivide(poly, left, fTolerance, nDepth + 1) + subdivide(poly, right, fTolerance, nDepth + 1);
}

double computeArcLength(const GBezierPolynomial &poly, double t0, double t1) {
    GBezierInterval whole{t0, t1, doIntegrate(poly, t0, t1)};
    return subdivide(poly, whole, kTolerance);
}

double computeArcLength(const GSegment &segment, double t0, double t1) {
    return computeArcLength(speedPolynomial(segment), t0, t1);
}

void createArcLengthTables(GSegment *lpSegments, int32_t nCount) {
    double s = 0;
    for (int32_t n = 0; n < nCount; n++) {
        GSegment &segment = lpSegments[n];
        const GBezierPolynomial poly = speedPolynomial(segment);
        GPoint previous, point;
        GVector tangent;
        computeCubic(previous, tangent, segment, 0);
        double fPrevLength = 0;
        segment._fArcLength[0] = s;
        for (int32_t i = 1; i <= kLast; i++) {
            double t = static_cast<double>(i) / kLast;
            // The length from 0 to t, integrated a sample step at a time: the same quantity
            // as one integration over [0, t], closer to exact and a fraction of the work.
            double fLength = fPrevLength + computeArcLength(poly, static_cast<double>(i - 1) / kLast, t);
            computeCubic(point, tangent, segment, t);
            // Where the chord is longer than the integrated step, the table takes the chord.
            double fChord = distance(previous, point);
            if (fChord > fLength - fPrevLength)
                s += fChord - (fLength - fPrevLength);
            segment._fArcLength[i] = s + fLength;
            fPrevLength = fLength;
            previous = point;
        }
        s += fPrevLength;
    }
}

GLengthPlace findLength(const GSegment *lpSegments, int32_t nCount, double d) {
    GLengthPlace place;
    if (nCount < 1)
        return place;
    // One halving step, then a scan of that half for the first segment that reaches d.
    int32_t nFirst = 0, nEnd = nCount;
    if (nCount > 1) {
        if (d <= lpSegments[nCount / 2 - 1]._fArcLength[kLast])
            nEnd = nCount / 2;
        else
            nFirst = nCount / 2;
    }
    int32_t nFound = -1;
    for (int32_t i = nFirst; i < nEnd && nFound < 0; i++)
        if (lpSegments[i]._fArcLength[kLast] >= d)
            nFound = i;
    // A clamped length always lies in some segment of sound tables.
    KAssert(nFound >= 0);
    if (nFound < 0)
        nFound = nCount - 1;
    place.nSegment = nFound;

    // Three comparisons pick a run of ten samples; k is the run's last sample not above d.
    // (The samples are read by value: they may lie on 4-byte boundaries.)
    const GSegment &found = lpSegments[nFound];
    auto e = [&found](int32_t i) -> double { return found._fArcLength[i]; };
    int32_t nRun;
    if (d < e(40))
        nRun = d < e(20) ? (d < e(10) ? 0 : 10) : (d < e(30) ? 20 : 30);
    else
        nRun = d < e(60) ? (d < e(50) ? 40 : 50) : (d < e(70) ? 60 : 70);
    int32_t k = nRun;
    for (int32_t j = nRun + 1; j < nRun + 10 && e(j) <= d; j++)
        k = j;

    double t = static_cast<double>(k) / kLast;
    if (k < kLast && e(k) != e(k + 1))
        t += (d - e(k)) * (1.0 / kLast) / (e(k + 1) - e(k));
    place.t = t < 0 ? 0 : t > 1 ? 1 : t;
    return place;
}

} // namespace GBezierMath
