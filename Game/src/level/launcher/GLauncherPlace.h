#pragma once
// Where the player's pointer must be for a launcher to stand at a given place: the launcher
// follows the pointer along its path, so a launcher read back from a saved game is kept where it
// was by the pointer that leads there.

#include "GBezier.h"
#include "GGeometry.h"

namespace GLauncherPlace {

/** The pointer x (0 to 800) that puts a launcher of this path with its picture's top-left at
 *  `picture` (its path point less 95 and 42), or the nearest place the path offers; the middle
 *  (400) for a place that is not a number. */
double pointerFor(const GBezier &path, bool bMirrored, const GPoint &picture);

}  // namespace GLauncherPlace
