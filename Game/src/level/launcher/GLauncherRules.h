#pragma once
// The launcher's geometry and its magnet, as plain arithmetic: where the pointer puts the
// launcher on its path, the launcher's angle, the points of its balls and of its catch
// rectangle, and how the magnet upgrade draws a falling item towards it.

#include "GGeometry.h"

#include <cstdint>

namespace GLauncherRules {

/** The launcher picture's top-left lies this far before the launcher's path point. */
constexpr double kPictureOffsetX = 95;
constexpr double kPictureOffsetY = 42;
/** The swap moves by this much per physics substep (0 to 1). */
constexpr double kSwapStep = 0.004;
/** The recoil falls by this much per physics substep. */
constexpr float kRecoilStep = 0.017f;
/** A soul has no body shape: it moves itself this far per physics substep. */
constexpr double kSoulStep = 1.7;
constexpr double kSoulSpeed = 17;
/** Radius of a falling item for the catch test. */
constexpr double kCatchRadius = 25;

/** The distance along a launcher path of length fLength for a pointer at x (0 to 800; outside
 *  it is clamped): proportional, from the path's end when the level is mirrored. */
double launcherDistance(double fPointerX, double fLength, bool bMirrored);

/** The launcher's angle in degrees (0 to 360) from its path's tangent; a mirrored level turns
 *  the tangent round. */
double launcherAngle(const GVector &tangent, bool bMirrored);

/** A point given relative to the launcher picture's top-left (x, y), turned with the launcher:
 *  (x + dx, y + dy) rotated by minus the angle about (x + 95, y). */
GPoint launcherPoint(const GPoint &picture, double fAngle, double dx, double dy);

/** Where the loaded ball and the next ball sit, with the swap's progress (0 to 1): during a
 *  swap the two trade places. */
GPoint loadedBallPoint(const GPoint &picture, double fAngle, double fSwap);
GPoint nextBallPoint(const GPoint &picture, double fAngle, double fSwap);

/** The rectangle that catches falling items: (x + 15, y + 25) to (x + 175, y + 59) turned with
 *  the launcher, as its bounding box. */
GRectangle catchRectangle(const GPoint &picture, double fAngle);

/** How far to each side of the catch rectangle's centre the magnet of level m (1 to 4) reaches. */
double magnetRange(int32_t nLevel);
/** The magnet's strength for level m: 0.33, 0.5, 0.66, then 1.0. */
double magnetStrength(int32_t nLevel);

/** What the magnet works on: a falling item's point and speeds, and its two flags. */
struct GMagnetItem {
    GPoint pos;
    double fSpeedY = 0;
    double fSpeedX = 0;
    /** Horizontal acceleration towards the launcher. */
    double fPull = 0;
    bool bHeld = false;
    bool bPulled = false;
};

/** One substep of the magnet of level nLevel (0: none) on an item the rectangle did not catch.
 *  The item is drawn sideways towards the rectangle, and steered so that it comes down above
 *  it; its flags are cleared first. */
void applyMagnet(GMagnetItem &item, const GRectangle &rect, int32_t nLevel);

}  // namespace GLauncherRules
