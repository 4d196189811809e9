#pragma once
// A ball on the level's ball path: its place on the screen from its sub-path and distance, and
// the distance between two balls along the path, also across a switch between two sub-paths.

#include "GStateFormat.h"

namespace GBallPath {

/** Distances at or above this cannot be compared (the sub-paths are not linked). */
constexpr double kNotComparable = 99999.0;
/** What distance() answers for two sub-paths that no switch links. */
constexpr double kUnlinked = 100000.0;

/** The number of path switches in use, brought into 0 to 5. */
int32_t switchCount(const GState &s);

/** The total length of a sub-path of the ball path; 0 for one it does not hold. */
double length(const GState &s, int32_t nPath);

/** b's distance minus a's along the path (positive when b lies ahead). Across a switch it is
 *  measured through the switch's branch or re-join point, whichever is nearer; kUnlinked when
 *  no switch links their sub-paths. */
double distance(const GState &s, const GBall &a, const GBall &b);

/** The distance from a ball to the end of a sub-path (kUnlinked when not comparable). */
double distanceToEnd(const GState &s, const GBall &ball, int32_t nPath);

/** Screen point, segment, drawing angle and layer of a ball from its sub-path and distance. A
 *  ball sliding into the chain is drawn part of the way from where it started. */
void place(const GState &s, GBall &ball);

}  // namespace GBallPath
