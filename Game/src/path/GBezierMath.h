#pragma once
// The arithmetic of cubic bezier segments shared by every track size: de Casteljau evaluation,
// the arc length by 10-point Gauss-Legendre quadrature with adaptive halving, the cumulative
// length tables of a run of segments and the search of a length in them.

#include "GGeometry.h"
#include "GSegment.h"

#include <cstdint>

namespace GBezierMath {

/** Absolute tolerance of the adaptive arc-length integration, the same at every depth. */
constexpr double kTolerance = 0.0005;
/** Halvings after which the integration takes what it has (only degenerate input gets there). */
constexpr int32_t kMaxDepth = 24;

/** The squared speed of a segment as a polynomial in t: c[0] + c[1] t + ... + c[4] t^4. */
struct GBezierPolynomial {
    double c[5] = {};
    int32_t nDegree = 4;
};

/** An interval [a, b] of the parameter with the integral estimated over it. */
struct GBezierInterval {
    double a = 0;
    double b = 0;
    double fEstimate = 0;
};

/** a + (b - a) x t. */
void computeLinear(GPoint &out, const GPoint &a, const GPoint &b, double t);
/** Position at t; the tangent is r0 - r1 of the last step, so it points backwards along the
 *  curve and is a third of the derivative in length. */
void computeCubic(GPoint &point, GVector &tangent, const GPoint &p0, const GPoint &p1, const GPoint &p2,
                  const GPoint &p3, double t);
/** computeCubic on a segment's own control points. */
void computeCubic(GPoint &point, GVector &tangent, const GSegment &segment, double t);

/** |B'(t)|^2 of the segment. */
GBezierPolynomial speedPolynomial(const GSegment &segment);
double evaluatePolynomial(const GBezierPolynomial &poly, double t);
/** 10-point Gauss-Legendre estimate of the integral of sqrt(poly) over [a, b]. */
double doIntegrate(const GBezierPolynomial &poly, double a, double b);
/** Halves the interval until the halves agree with the whole within the tolerance. */
double subdivide(const GBezierPolynomial &poly, const GBezierInterval &whole, double fTolerance,
                 int32_t nDepth = 0);
/** Arc length of the segment from t0 to t1 (given the segment or its speed polynomial). */
double computeArcLength(const GSegment &segment, double t0, double t1);
double computeArcLength(const GBezierPolynomial &poly, double t0, double t1);

/** Fills the cumulative length samples of a path's segments, the first starting at 0; each
 *  sample adds the integral over its own step. */
void createArcLengthTables(GSegment *lpSegments, int32_t nCount);

/** Where a length lies in a path's tables: the segment and the parameter in it. */
struct GLengthPlace {
    int32_t nSegment = 0;
    double t = 0;
};
/** Finds a length (already clamped to the path) among nCount >= 1 segments: a halving step,
 *  a scan for the first segment that reaches it, three comparisons picking a run of ten
 *  samples, the last sample not above it, and a linear step to the next sample. */
GLengthPlace findLength(const GSegment *lpSegments, int32_t nCount, double fLength);

} // namespace GBezierMath
