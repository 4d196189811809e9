/*
 * Answers questions about accelerometer readings and touch positions from the arguments alone,
 * keeping no state between calls.
 */
#include "GInputRules.h"

#include <cmath>

namespace GInputRules {

bool isDeviceShaking(const float lpPrevious[3], const float lpCurrent[3], float fThreshold) {
    int32_t nAxes = 0;
    for (int32_t i = 0; i < 3; i++)
        if (std::fabs(lpCurrent[i] - lpPrevious[i]) > fThreshold)
            nAxes++;
    return nAxes >= 2;
}

float shakeStartThreshold(int32_t nAccelThreshold) {
    if (nAccelThreshold < 0)
        nAccelThreshold = 0;
    if (nAccelThreshold > 100)
        nAccelThreshold = 100;
    // An option of 0 gives 0.6, 50 gives 0.35 and 100 gives 0.1.
    return (static_cast<float>(100 - nAccelThreshold) * 0.5f) / 100.0f + 0.1f;
}

bool isInReservedCorner(double x, double y) { return x > 697 && y > 569; }

}  // namespace GInputRules
