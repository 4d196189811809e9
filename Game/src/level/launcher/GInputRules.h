#pragma once
// The device-input arithmetic of a level: the shake test of the accelerometer and its
// thresholds, and the corner of the screen that a touch never aims in.

#include <cstdint>

namespace GInputRules {

/** The threshold that holds a shake once it runs, in g. */
constexpr float kShakeHoldThreshold = 0.1f;

/** True when two readings (x, y, z in g) differ by strictly more than the threshold on at least
 *  two of the three axes. */
bool isDeviceShaking(const float lpPrevious[3], const float lpCurrent[3], float fThreshold);

/** The threshold that starts a shake for the "accelthreshold" option (0 to 100, higher is more
 *  sensitive): 0.165 g at the default 87. A value outside 0 to 100 is taken as the nearest
 *  end, so that the threshold never falls to 0 or below. */
float shakeStartThreshold(int32_t nAccelThreshold);

/** The bottom-right corner (the pause button) where a touch neither aims nor fires. */
bool isInReservedCorner(double x, double y);

}  // namespace GInputRules
