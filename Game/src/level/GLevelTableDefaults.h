#pragma once
// The level table's values before "leveltable.ini" is read, and as the menu's demonstration and
// the minigame keep them.

#include "GStateFormat.h"

namespace GLevelTableDefaults {

/** Ball colours of a level whose table gives none, and of the demonstration and the minigame. */
constexpr int32_t kLevelColors = 4;
constexpr int32_t kShowColors = 6;

/** Not mirrored, the colour count given, the wave parameters 50, 99, 5, 2, 35, speed factor 1,
 *  the six level timers 20000, 25000, 20000, 20000, 30000, 10000 ms, one hit a puzzle cell,
 *  pods that never close, no tutorial. */
void apply(GState &state, int32_t nColors);

} // namespace GLevelTableDefaults
