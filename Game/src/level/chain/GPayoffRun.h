#pragma once
// The payoff run after a won level (phase 4): from the exit of each sub-path a marker runs back
// along the path, 3 units a tick, dropping a coin every 99 units and trailing sparks, until it
// meets the path head and both burst.

#include "GChainEffects.h"
#include "GStateFormat.h"

namespace GPayoffRun {

/** One motion sub-step of the run; fElapsedMillis is the frame's time (0 after a frame's first
 *  tick) and sets how many pairs of sparks each marker leaves. */
void run(GState &s, double fElapsedMillis, GChainEffects &effects);

/** True when the marker's rolled distance is at a coin: 33 minus it a multiple of 99. */
bool dropsCoin(double fRolled);

}  // namespace GPayoffRun
