#pragma once
// Once a tick, the speed of every wave on the path (friction, its own drive, the pull back
// towards the wave behind it, the time bonuses, the braking after a rewind) becomes the travel
// it still has to go in this tick; and whether the chain has been cleared from the path.

#include "GStateFormat.h"

namespace GWaveSpeed {

/** Updates the speed and the tick's travel of every wave in state 3 or 4. */
void updateSpeeds(GState &s);

/** In phase 3, once no wave can bring a ball onto the path any more (and the puzzles, if any,
 *  are solved), the chain is cleared and player 0 has won. */
void checkCleared(GState &s, int32_t nPhase);

}  // namespace GWaveSpeed
