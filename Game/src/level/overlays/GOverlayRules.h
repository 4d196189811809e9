#pragma once
// What overlays do while a level runs, as plain arithmetic: the steam vents' cycle (when they
// push shot balls and puff), where a vent blows and how hard, a bumper's slide back to its
// place, a switch arrow turning towards its switch's way, the sparks of a shot grazing a tunnel,
// and which mask picture an overlay may show.

#include "GGeometry.h"
#include "GStateFormat.h"

#include <cstdint>

namespace GOverlayRules {

/** A vent pushes while its timer is at or below this, and puffs from kPuffFirst down to
 *  kPuffLast (milliseconds left of its period). */
constexpr double kPushFirst = 1750;
constexpr double kPuffFirst = 2000;
constexpr double kPuffLast = 250;
/** Milliseconds between two puffs. */
constexpr double kPuffInterval = 33;
/** The box the steam blows through: this long from the vent, this wide on each side. */
constexpr double kSteamReach = 100;
constexpr double kSteamHalfWidth = 25;
/** A shot ball's radius as the steam sees it. */
constexpr double kShotRadius = 18;
/** The mask pictures are graphics 111 to 120; an overlay of mask 0 is cut from graphic 110. */
constexpr int32_t kMaskBase = 110;
constexpr int32_t kMasks = 10;

/** The steam timer after a tick: it runs down by the tick's milliseconds and starts the period
 *  again once it has run out. */
double steamTimer(double fTimer, double fElapsed, double fPeriod);
/** True while the vent pushes. */
bool steamPushes(double fTimer);
/** The force of the push. */
double steamForce(double fTimer);
/** True while the vent puffs. */
bool steamPuffs(double fTimer);
/** How strongly a puff blows: 1 once the vent pushes, rising from 0.1 before. */
double puffStrength(double fTimer);
/** The puff countdown after a tick (not below -100) and how many puffs are due; the countdown
 *  grows by the interval for each. */
int32_t duePuffs(double &fCountdown, double fElapsed);

/** The vent's point on the screen: its offset turned with the picture about the overlay's
 *  centre. */
GPoint ventPoint(const GOverlay &overlay);
/** The steam's direction, a unit vector along the overlay's angle. */
GVector steamDirection(double fAngle);
/** True when a shot ball at the point lies in the steam's box (the bounding box of the box
 *  turned by the angle about the vent). */
bool inSteam(const GPoint &vent, double fAngle, const GPoint &shot);

/** Where an animated bumper wants its top-left on its axis: between min and max on a sine of
 *  the phase (degrees), less half its size. */
double bumperTarget(double fPhase, double fMin, double fMax, double fSize);
/** One tenth of the way from a value towards a target. */
double easeTowards(double fFrom, double fTo);

/** The switch (0 to 4) whose way an overlay's arrow shows, -1 when it shows none or names a
 *  switch the level does not have. */
int32_t arrowSwitch(const GState &s, const GOverlay &overlay);
/** The arrow's angle after a tick: -1 (never set) jumps to the target, else it turns by one
 *  degree towards it and reaches it when within one. */
double turnArrow(double fAngle, double fTarget);

/** The tunnel spark timer after a tick of contact and how many sparks are due: a timer that
 *  fell below -100 (no contact for a while) starts again at 100 without a spark. */
int32_t dueSparks(double &fTimer, double fElapsed);

/** The picture of a mask number (0 to 10), -1 for any other number. */
int32_t maskPicture(int32_t nMask);

}  // namespace GOverlayRules
