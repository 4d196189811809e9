// A hammer's split: three more shots fanning out from where it left the launcher's reach.

#include "GBonusRules.h"

#include <numbers>

namespace GHammerSplit {

namespace {

constexpr double kSpread = 36;
constexpr double kPieceAngle[3] = {-45, -22.5, 22.5};
constexpr double kPieceRadius = 14;
constexpr double kPieceDensity = 0.25;

} // namespace

void move(GLauncher &launcher) {
    if (!launcher.bSplit)
        return;
    const double fDistance = launcher.fSplitTimer + launcher.fSplitSpeed;
    launcher.fSplitTimer = fDistance;
    const bool bFree = !(fDistance < kSpread);
    if (bFree)
        launcher.bSplit = 0;
    const GPoint from = launcher.splitPos;
    const double fFlight = launcher.fShotAngle[0];
    for (int32_t i = 1; i <= 3; i++) {
        const double fRadians = (fFlight + kPieceAngle[i - 1]) * std::numbers::pi / 180;
        const GPoint pos{from.x + fDistance * std::cos(fRadians), from.y + fDistance * std::sin(fRadians)};
        launcher.shotPos[i] = pos;
        launcher.nBallKind[i] = launcher.nBallKind[0];
        GBody &body = launcher.body[i];
        if (bFree) {
            // A ball of its own: a fresh body with the shot's shape, flying off at the split's speed.
            body.initialize();
            body.setShape(kPieceDensity, G_GEOM_CIRCLE, kPieceRadius, 0, 0);
        }
        body.setPosition(pos.x, pos.y);
        body.setZAngle(fFlight);
        const double fSpeed = bFree ? launcher.fSplitSpeed : 0;
        body.setLinearVelocity(fSpeed * std::cos(fRadians), fSpeed * std::sin(fRadians));
    }
}

} // namespace GHammerSplit
