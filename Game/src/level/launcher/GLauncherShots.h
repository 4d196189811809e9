#pragma once
// What the launcher's movement and the shot's collisions share: the shot slots' box on the
// screen, ending a shot, and the in-play counters that never fall below 0.

#include "GStateFormat.h"

namespace GLauncherShots {

constexpr int32_t kShots = 5;
constexpr double kParked = -10000;
/** A launcher's state while its shot flies. */
constexpr int32_t kFlying = 2;

/** True while a shot lies where it can still hit something: x from -36 to 836, y from -36 to
 *  636 minus a quarter of the launcher bar's height. */
bool isInPlayBox(const GPoint &shot);

/** Ends a shot where it is: finished, its body reset without shape at its point. */
void finish(GLauncher &launcher, int32_t nShot);

/** One ball fewer in play; a counter never falls below 0. */
void dropInPlay(int32_t &nCounter);

}  // namespace GLauncherShots
