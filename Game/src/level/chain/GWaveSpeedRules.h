#pragma once
// How a wave's speed changes each tick, as arithmetic over plain numbers: friction, the two
// drives (the wave's own push and the pull back towards the wave behind it) and the braking of
// a rewinding wave. GLevel::moveWavesOnPath applies them to the waves of the level record.

namespace GWaveSpeedRules {

/** One drive: acceleration (per tick, times 0.04), the speed it drives towards, and a factor on
 *  that speed for forward motion. */
struct Drive {
    double fAccel = 0;
    double fMax = 0;
    double fFactor = 0;
};

/** The pull that draws a wave back to the wave behind it. */
constexpr Drive kPullBack{-4.0, 8.0, 1.0};

/** Friction: a speed moves 0.0125 towards 0 without crossing it. */
double friction(double fSpeed);

/** One tick of a drive on the speed; a drive with no acceleration and no speed is off. */
double drive(double fSpeed, const Drive &d);

/** The time bonus of bonus group 0 acting on a wave's own drive. */
enum class TimeBonus { None, Slow, Stop, Rewind };
/** The drive as the time bonus changes it: slow halves the speed, stop takes the acceleration
 *  away, rewind reverses it. */
Drive underTimeBonus(const Drive &d, TimeBonus bonus);

/** One tick of the braking of a wave that ran backwards under a time drive. bBacking is the
 *  wave's braking flag, updated here; fMax is its own drive's speed. Returns the new speed. */
double brake(double fSpeed, bool bTimeDrive, double fMax, bool &bBacking);

}  // namespace GWaveSpeedRules
