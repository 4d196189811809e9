// Where a ball of the chain is on the screen: its point, segment, layer and drawing angle from
// its sub-path and distance.

#include "GLevel.h"

#include <cmath>
#include <numbers>

namespace {

double normalizedDegrees(double fAngle) {
    fAngle = std::fmod(fAngle, 360.0);
    return fAngle < 0 ? fAngle + 360.0 : fAngle;
}

} // namespace

void GLevel::updateBallLocation(GBall *lpBall) {
    const GBezier &path = state().ballPath;
    GPoint point;
    GVector tangent;
    int32_t nSegment = 0;
    path.computeFromLength(point, tangent, nSegment, lpBall->nPath, lpBall->fDistance);
    // A ball sliding into the chain is drawn part of the way from where it started.
    double fBlend = lpBall->fBlend;
    lpBall->pos.x = point.x + (lpBall->posBlendFrom.x - point.x) * fBlend;
    lpBall->pos.y = point.y + (lpBall->posBlendFrom.y - point.y) * fBlend;
    double fTarget = 0;
    if (fBlend == 0)
        fTarget = normalizedDegrees(-std::atan2(tangent.y, tangent.x) * 180.0 / std::numbers::pi);
    if (lpBall->bAngleValid) {
        // An eighth of the shortest way round.
        double fTurn = std::fmod(fTarget - lpBall->fAngle + 540.0, 360.0) - 180.0;
        lpBall->fAngle = normalizedDegrees(lpBall->fAngle + fTurn / 8);
    } else {
        lpBall->fAngle = fTarget;
    }
    lpBall->bAngleValid = fBlend == 0;
    lpBall->nSegment = nSegment;
    lpBall->nLayer = path.getLayer(lpBall->nPath, nSegment) & 7;
}
