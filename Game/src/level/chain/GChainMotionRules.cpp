#include "GChainMotionRules.h"

#include <algorithm>

namespace GChainMotionRules {

double subStep(double fTravel) {
    // A whole backward travel in one step would let a ball pass another as surely as a forward
    // one: both directions are cut.
    return std::clamp(fTravel, -kMaxSubStep, kMaxSubStep);
}

double pusherSpeedFactor(double p, double fCurrent) {
    // Back below 0.6 (after a rewind) the wave runs at its full speed again.
    if (p <= 0.6) return 1.0;
    if (p < 0.65) return (0.65 - p) * 5 + 0.75;
    if (p > 0.65 && p < 0.7) return 0.75;
    if (p > 0.7 && p < 0.75) return (0.75 - p) * 5 + 0.5;
    if (p > 0.75 && p < 0.8) return 0.5;
    if (p > 0.8 && p < 0.85) return (0.85 - p) * 5 + 0.25;
    if (p > 0.85) return 0.25;
    return fCurrent;
}

int32_t warningChange(bool bOn, double fExitDistance) {
    if (!bOn && fExitDistance <= kWarningOnDistance) return 1;
    if (bOn && fExitDistance >= kWarningOffDistance) return -1;
    return 0;
}

int32_t warningMusic(bool bAnyWarning, double fLevelProgress, int32_t nCurrentTrack) {
    if (fLevelProgress >= 0.8) return 0;
    if (!bAnyWarning) return 1;
    return nCurrentTrack == 2 ? 0 : 2;
}

double headPullLimit(int32_t nUpgrade) {
    return nUpgrade * -0.23 / 5;
}

double headPullStep(double fPull, double fPosition, double fResting, double fLimit) {
    if (fPosition + fPull < fResting) return 0;
    return std::max(fPull - 0.001, fLimit);
}

}  // namespace GChainMotionRules
