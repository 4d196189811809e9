/*
 * Stateless arithmetic for the level loop and set-up; scheduleTicks alone changes an argument, the
 * caller's lag counter, which carries the remainder from one frame to the next.
 */
#include "GLevelLoopRules.h"

#include <cmath>
#include <numbers>

namespace GLevelLoopRules {

int32_t scheduleTicks(double &fLag, double fElapsed, double fMaxCatchUp) {
    fLag -= fElapsed;
    if (fLag < -fMaxCatchUp)
        fLag = -fMaxCatchUp;
    int32_t nTicks = 0;
    // From 0, a 16 ms frame goes -16, -6, 4: two ticks, with 4 left over. At the -200 cap 21 ticks
    // run, as a counter of exactly 0 still earns one.
    while (fLag <= 0) {
        fLag += kTickMillis;
        nTicks++;
    }
    return nTicks;
}

std::array<GFirstWave, 3> firstWaves(double fSpeed, int32_t nSpacingUpgrade, bool bSwitches) {
    const double d = fSpeed * nSpacingUpgrade * 117;
    if (!bSwitches)
        return {{{0, 0.75 * fSpeed, 13}, {d + 1400, 0.75 * fSpeed, 15}, {d + 1600, 0.75 * fSpeed, 20}}};
    return {{{0, 0.7 * fSpeed, 20}, {0.5 * d + 500, 0.75 * fSpeed, 20}, {d + 2000, 0.75 * fSpeed, 20}}};
}

double impactShake(double fRadius) {
    if (fRadius > 100)
        return 0;
    const double fLeft = 100 - fRadius;
    // Radius 0 gives 25; the sine factor is at least 0, so the result is never negative.
    return fLeft * 0.25 * (1 + std::sin(fLeft * 7.2 * std::numbers::pi / 180.0));
}

double shakeZoom(double fShake) { return 1 + (fShake / 25) * 0.25; }

int32_t openingPhase(bool bInProgress, bool bSkipMenu) {
    if (bInProgress)
        return 8;
    return bSkipMenu ? 3 : 1;
}

int32_t playableLevel(int32_t nLevel) {
    if (nLevel > kLastLevel)
        return kLastLevel;
    return nLevel < 1 ? 1 : nLevel;
}

}  // namespace GLevelLoopRules
