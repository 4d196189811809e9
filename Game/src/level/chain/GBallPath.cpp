/*
 * Measures signed distances between balls and turns a ball's sub-path and distance into what is
 * drawn. Balls on one sub-path are simply subtracted; for two sub-paths the first switch that
 * links them projects the side ball onto the main path's scale. The two projections mirror each
 * other, so swapping the balls only flips the sign. place() reads the distance but changes only
 * the drawing fields, and its angle depends on the previous call through fAngle and bAngleValid.
 */
#include "GBallPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GBallPath {

namespace {

double normalizedDegrees(double fAngle) {
    fAngle = std::fmod(fAngle, 360.0);
    return fAngle < 0 ? fAngle + 360.0 : fAngle;
}

// a on the switch's main sub-path, b on its side path.
double mainToSide(const GSwitch &sw, double a, double b, double fSide) {
    const double E = sw.fEntry, X = sw.fExit;
    // The side ball is laid out on the side of the entry away from a. With E = 100 and b = 30, a =
    // 150 gives 70 - 150 = -80: 50 back to the entry and 30 along the side path.
    const double P1 = E <= a ? E - b : E + b;
    const double P2 = X <= a ? X + (b - fSide) : fSide + X - b;
    // At equal distances the exit is used, as in sideToMain; changing one comparison alone would
    // break the symmetry.
    return std::fabs(a - E) < std::fabs(a - X) ? P1 - a : P2 - a;
}

// a on the side path, b on the main sub-path.
double sideToMain(const GSwitch &sw, double a, double b, double fSide) {
    const double E = sw.fEntry, X = sw.fExit;
    const double P1 = E <= b ? E - a : E + a;
    // Q is what is left of the side path, with its sign set by where b lies: X = 500, length 200,
    // a = 150 and b = 520 give 520 - 450 = 70.
    const double Q = b < X ? fSide - a : a - fSide;
    return std::fabs(b - X) <= std::fabs(b - E) ? b - (X + Q) : b - P1;
}

}  // namespace

int32_t switchCount(const GState &s) {
    return std::clamp(s._nSwitchCount, 0, GState::kMaxSwitches);
}

double length(const GState &s, int32_t nPath) {
    return s.ballPath.getTotalLength(nPath);
}

double distance(const GState &s, const GBall &a, const GBall &b) {
    const double da = a.fDistance, db = b.fDistance;
    if (a.nPath == b.nPath) return db - da;
    for (int32_t i = 0; i < switchCount(s); i++) {
        const GSwitch &sw = s._switch[i];
        if (sw.nMainPath == a.nPath && sw.nSidePath == b.nPath)
            return mainToSide(sw, da, db, length(s, sw.nSidePath));
        if (sw.nSidePath == a.nPath && sw.nMainPath == b.nPath)
            return sideToMain(sw, da, db, length(s, sw.nSidePath));
    }
    return kUnlinked;
}

double distanceToEnd(const GState &s, const GBall &ball, int32_t nPath) {
    // Only the sub-path and distance of this copy count; the ball itself is left alone.
    GBall end = ball;
    end.nPath = nPath;
    end.fDistance = length(s, nPath);
    return distance(s, ball, end);
}

void place(const GState &s, GBall &ball) {
    const GBezier &path = s.ballPath;
    GPoint point;
    GVector tangent;
    int32_t nSegment = 0;
    path.computeFromLength(point, tangent, nSegment, ball.nPath, ball.fDistance);
    const double fBlend = ball.fBlend;
    const GPoint from = ball.posBlendFrom;
    // Blend 1 is the starting point and 0 the path point: from 140 to 100 at blend 0.25 gives 110.
    ball.pos = GPoint{point.x + (from.x - point.x) * fBlend, point.y + (from.y - point.y) * fBlend};
    double fTarget = 0;
    if (fBlend == 0) fTarget = normalizedDegrees(-std::atan2(tangent.y, tangent.x) * 180.0 / std::numbers::pi);
    if (ball.bAngleValid) {
        // An eighth of the shortest way round.
        const double fTurn = std::fmod(fTarget - ball.fAngle + 540.0, 360.0) - 180.0;
        // Turning from 350 to 10 gives fTurn = 20, not -340, so the angle becomes 352.5.
        ball.fAngle = normalizedDegrees(ball.fAngle + fTurn / 8);
    } else {
        ball.fAngle = fTarget;
    }
    // A sliding ball leaves this false, so the first call after the slide takes the path's angle
    // at once instead of easing towards it.
    ball.bAngleValid = fBlend == 0;
    ball.nSegment = nSegment;
    ball.nLayer = path.getLayer(ball.nPath, nSegment) & 7;
}

}  // namespace GBallPath
