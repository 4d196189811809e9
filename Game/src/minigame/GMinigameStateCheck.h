#pragma once
// The checks a minigame state read from a file must pass before the minigame uses it: every
// count, index and kind in its range and every number a finite one; for a minigame under way
// also the free list, a chain of free balloons without a loop. (A slot that no minigame has
// filled yet is all zeros: its free list is not a list, and the minigame's set-up rebuilds it
// before use.)

#include "GMinigameState.h"

namespace GMinigameStateCheck {

/** Null when the record can be used as it stands, else a short description of the first fault
 *  found (for the log). */
const char *findFault(const GMinigameState &state, bool bUnderWay);

} // namespace GMinigameStateCheck
