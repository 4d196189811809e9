/*
 * Scores how far a path point misses a shot's flight line and keeps the best hit: searchAround
 * picks the smallest missScore, hitLimit turns a range into a score to hold it against, and
 * takeHit overwrites the candidate without asking isBetterHit itself.
 */
#include "GShotRules.h"

#include <cmath>
#include <numbers>

namespace GShotRules {

double missScore(const GPoint &shot, double fFlightAngle, const GPoint &point) {
    const double a = fFlightAngle * std::numbers::pi / 180;
    const double fLineW = std::cos(a) * kLineLength;
    const double fLineH = std::sin(a) * kLineLength;
    if (std::fabs(fLineH) < 1e-9)
        return std::numeric_limits<double>::infinity();
    const double u = (point.y - shot.y) / fLineH;
    const double h = point.x - (shot.x + u * fLineW);
    const double v = (point.y - shot.y) / 2;
    return v * v + h * h;
}

double hitLimit(double fRange) {
    // Squared because missScore is a squared distance: a range of 18 gives 20 * 20 = 400.
    const double r = fRange * 20 / 18;
    return r * r;
}

bool isBetterHit(const GCandidate &best, double fScore, double fPointY, double t, double fShotY) {
    if (!best.bFound || fScore < best.fScore)
        return true;
    // A hit behind its ball can win here even with the larger score.
    return best.bAfter && t < 0 && std::fabs(fPointY - fShotY) <= std::fabs(best.fY - fShotY);
}

void takeHit(GCandidate &best, int32_t nWave, int32_t nBall, double fBallPos, const GSearch &search) {
    best.bFound = true;
    best.nWave = nWave;
    best.nBall = nBall;
    best.fScore = search.fScore;
    best.fY = search.point.y;
    best.bAfter = search.t >= 0;
    best.fInsertPos = best.bAfter ? fBallPos + kBallSpacing : fBallPos;
}

}  // namespace GShotRules
