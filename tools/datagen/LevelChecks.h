#pragma once
// The rules every generated level keeps, checked on the designs: paths inside the play field,
// smooth, with no turn tighter than the chain can follow and no segment of no length, and apart
// from each other except where they cross on different layers under a bridge or tunnel or where
// a side path leaves and rejoins its main path, the cannon and the exit clear of other track,
// stretches under tunnels on the lower layer, pieces clear of the track and of each other, and
// the game's limits on segments, overlays, switches and puzzles.

#include "LevelDesign.h"

#include <string>
#include <vector>

namespace datagen {

/** Closest two stretches of track may come, centre to centre (a ball is 36 wide). */
constexpr double kTrackSpacing = 60;
/** The tightest turn a path may take: balls 36 apart along a tighter one crowd onto each other
 *  (a kink, where two segments meet at an angle, is a turn of no radius at all). */
constexpr double kTightestTurn = 24;

/** Everything wrong with a design, one line each; empty when it keeps every rule. The menu's
 *  demonstration has no launcher, bar, cannon or exit on show: its paths may use the whole
 *  screen down to the buttons' row. */
std::vector<std::string> checkDesign(const LevelDesign &design, bool menu = false);

/** Distance from a point to a convex quad (0 inside). */
double distanceToQuad(Vec2 p, const std::array<Vec2, 4> &quad);

} // namespace datagen
