#pragma once
// Where a flying shot meets the chain, as plain arithmetic over points: the shot's flight line
// is compared with points of the path around a ball, and the best point of all tested balls
// decides where the shot goes in.

#include "GGeometry.h"

#include <cstdint>
#include <limits>

namespace GShotRules {

/** A shot this close to a ball searches the path around it finely; farther away only the ends
 *  of a wave are tried, more widely. */
constexpr double kNearBall = 28;
constexpr double kFineRange = 16;
constexpr double kEndRange = 24.75;
/** The end balls are tried when the path point this far beyond them is near the shot. */
constexpr double kEndProbe = 16;
constexpr double kSearchStep = 0.5;
/** The flight line runs this far from the shot along its angle. */
constexpr double kLineLength = 2000;
/** Along the path, the space one ball takes. */
constexpr double kBallSpacing = 33;

/** The miss of a path point against the shot's flight line: with u the share of the line's
 *  height at the point's y and h the point's horizontal distance from the line there, the
 *  score is ((point y - shot y) / 2)^2 + h^2. A line without height (a shot flying level)
 *  meets nothing: infinity. */
double missScore(const GPoint &shot, double fFlightAngle, const GPoint &point);

/** The largest score that still counts as a hit for a search range. */
double hitLimit(double fRange);

/** The best offset of a search: offsets t from -range to +range in steps of 0.5 are tried and
 *  the first smallest score wins. */
struct GSearch {
    double fScore = std::numeric_limits<double>::infinity();
    double t = 0;
    GPoint point;
};

/** Runs a search; pointAt(t) gives the path point t beyond the ball. */
template <class PointAt>
GSearch searchAround(const GPoint &shot, double fFlightAngle, double fRange, PointAt pointAt) {
    GSearch best;
    const int32_t nSamples = static_cast<int32_t>(2 * fRange / kSearchStep + 0.5) + 1;
    for (int32_t i = 0; i < nSamples; i++) {
        const double t = -fRange + i * kSearchStep;
        const GPoint point = pointAt(t);
        const double fScore = missScore(shot, fFlightAngle, point);
        if (fScore < best.fScore) {
            best.fScore = fScore;
            best.t = t;
            best.point = point;
        }
    }
    return best;
}

/** The best hit of a shot so far. */
struct GCandidate {
    bool bFound = false;
    int32_t nWave = -1;
    int32_t nBall = -1;
    double fScore = 0;
    /** The y of the path point hit. */
    double fY = 0;
    /** The new ball goes in front of the ball hit (it lies ahead on the path). */
    bool bAfter = false;
    /** Where on the path the new ball goes in. */
    double fInsertPos = 0;
};

/** True when a hit at score, point y and offset t beats the candidate: there is none yet, or
 *  the score is smaller, or the candidate goes in front of its ball while this one goes behind
 *  (t < 0) with its point at least as close to the shot's height. */
bool isBetterHit(const GCandidate &best, double fScore, double fPointY, double t, double fShotY);

/** Records a hit on a ball lying at fBallPos as the candidate. */
void takeHit(GCandidate &best, int32_t nWave, int32_t nBall, double fBallPos, const GSearch &search);

}  // namespace GShotRules
