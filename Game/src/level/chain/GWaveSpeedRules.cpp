/*
 * Computes one tick of a wave's speed from plain numbers, where positive is forward and negative
 * backward. The caller applies friction first, then each drive, then the brake, and carries the
 * braking flag from tick to tick.
 */
#include "GWaveSpeedRules.h"

namespace GWaveSpeedRules {

namespace {
constexpr double kFriction = 0.0125;
constexpr double kAccelScale = 0.04;
constexpr double kBackingStart = -5.0;
constexpr double kBackingBrake = 0.0375;
}  // namespace

double friction(double fSpeed) {
    if (fSpeed > 0) return fSpeed > kFriction ? fSpeed - kFriction : 0;
    if (fSpeed < 0) return fSpeed < -kFriction ? fSpeed + kFriction : 0;
    return 0;
}

double drive(double fSpeed, const Drive &d) {
    const double a = d.fAccel, m = d.fMax;
    // A drive without acceleration and speed is off; taken as a drive towards 0 it would stop
    // every wave that runs backwards (a rewind, a fragment coasting back).
    if (a == 0 && m == 0) return fSpeed;
    // A forward speed above the limit is not cut by a drive with positive acceleration; friction
    // has to wear it down. A negative acceleration acts at any forward speed: -4 takes off 0.16 a
    // tick.
    if (fSpeed >= 0) {
        const double fLimit = m * d.fFactor;
        if (fSpeed < fLimit || a < 0) {
            fSpeed += a * kAccelScale;
            if (fSpeed > fLimit && a >= 0) fSpeed = fLimit;
        }
        return fSpeed;
    }
    if (fSpeed > -m || a > 0) fSpeed += a * kAccelScale;
    // Backward speed is capped at fMax without the factor: from -7.95, a pull of -4 towards 8
    // gives -8.11, which becomes -8.
    if (fSpeed < -m && a <= 0) fSpeed = -m;
    return fSpeed;
}

Drive underTimeBonus(const Drive &d, TimeBonus bonus) {
    Drive r = d;
    switch (bonus) {
    case TimeBonus::Slow: r.fMax *= 0.5; break;
    case TimeBonus::Stop: r.fAccel = 0; break;
    case TimeBonus::Rewind: r.fAccel = -r.fAccel; break;
    case TimeBonus::None: break;
    }
    return r;
}

double brake(double fSpeed, bool bTimeDrive, double fMax, bool &bBacking) {
    if (!bBacking) {
        if (bTimeDrive && fSpeed < kBackingStart) bBacking = true;
        return fSpeed;
    }
    // Once set, the flag no longer depends on the time drive. With fMax 1, a speed of -3 becomes
    // -2.9625, and braking ends at the first speed above -2.
    if (fSpeed > -2 * fMax) {
        bBacking = false;
        return fSpeed;
    }
    return fSpeed + kBackingBrake;
}

}  // namespace GWaveSpeedRules
