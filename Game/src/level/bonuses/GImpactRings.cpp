// An impact ring's timer and growth.

#include "GBonusRules.h"

namespace GImpactRings {

namespace {

constexpr double kSlowDown = 0.2;

// Both entry points test the index here before they touch the launcher's impact arrays.
bool isImpact(int32_t nImpact) { return nImpact >= 0 && nImpact < 5; }

} // namespace

int32_t particlesDue(GLauncher &launcher, int32_t nImpact, double fElapsed) {
    if (!isImpact(nImpact))
        return 0;
    // The floor limits the backlog, so one very long tick cannot release an unbounded number of
    // rings.
    double fTimer = std::max(launcher.fImpactTimer[nImpact] - fElapsed, kParticleFloor);
    int32_t nDue = 0;
    // A timer of exactly 0 owes nothing; what remains after the last added period carries over to
    // the next tick.
    for (; fTimer < 0; fTimer += kParticlePeriod)
        nDue++;
    launcher.fImpactTimer[nImpact] = fTimer;
    return nDue;
}

bool grow(GLauncher &launcher, int32_t nImpact) {
    if (!isImpact(nImpact))
        return false;
    // The speed drops before it is applied: radius 50 at speed 1 becomes 50.8 at speed 0.8.
    const double fSpeed = launcher.fImpactSpeed[nImpact] - kSlowDown;
    const double fRadius = launcher.fImpactRadius[nImpact] + fSpeed;
    launcher.fImpactSpeed[nImpact] = fSpeed;
    launcher.fImpactRadius[nImpact] = fRadius;
    if (fRadius < kMaxRadius && fSpeed >= 0)
        return true;
    // Clearing the flag here is what makes GLevel::moveBonuses skip this impact from the next tick
    // on.
    launcher.bDetonated[nImpact] = 0;
    launcher.nImpactShot[nImpact] = -1;
    return false;
}

} // namespace GImpactRings
