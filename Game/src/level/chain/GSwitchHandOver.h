#pragma once
// Balls handed over between sub-paths at the level's path switches: onto a side path when the
// train's front ball takes it, back onto the main path past either end of the side path, and
// back onto the side path when a train whose pusher is still on it backs up. A switch whose
// branch or re-join point was not found on the main path (-1) hands nothing over.

#include "GStateFormat.h"

namespace GSwitchHandOver {

/** A ball of a wave that has just crossed a switch's branch point on its main path goes onto
 *  the side path when the front ball of its train does (or, being that front ball, when the
 *  switch is set to the side path). */
void checkEntry(const GState &s, GBall &ball, int32_t nWave);

/** A ball past either end of a side path goes back onto the main path. */
void checkExit(const GState &s, GBall &ball);

/** A ball on a main path, before the re-join point of a switch whose side path is the given one
 *  (the sub-path of its train's pusher), goes back onto the end of that side path. */
void checkExitReEntry(const GState &s, GBall &ball, int32_t nSidePath);

}  // namespace GSwitchHandOver
