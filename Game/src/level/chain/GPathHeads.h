#pragma once
// The path heads: one marker per sub-path that the chain pushes ahead of its front ball, so
// that the level shows how far the chain has come. With the pull-back upgrade a head the chain
// no longer touches slides back towards where it last rested.
//
// A head marker keeps its resting position in its shrink-rate word (fBlendSpeed) and whether it
// is held there in its special byte (bFlag8).

#include "GStateFormat.h"

namespace GPathHeads {

/** The sub-paths that have a head: the ball path's sub-paths, at most two. */
int32_t headCount(const GState &s);

/** A chain ball that was just moved (bOnPath: it is on the path) pushes the heads it reaches;
 *  bTouched and fPull (the level's two head pulls) record the touch. */
void pushByBall(GState &s, const GBall &ball, bool bOnPath, bool bTouched[2], double fPull[2]);

/** The end of a motion sub-step for the heads: resting and held states, the pull-back (in
 *  phase 3, with the upgrade), switches passed, their screen points and their fading. */
void settle(GState &s, const bool bTouched[2], double fPull[2], int32_t nPhase);

}  // namespace GPathHeads
