#pragma once
// Waves that meet: a wave touching the one behind it joins it (a pusher caught from behind
// explodes instead), and a wave whose rear ball matches the front ball of the wave behind it is
// pulled back to it, which keeps the player's chain alive.

#include "GChainEffects.h"
#include "GStateFormat.h"

namespace GWaveCollision {

/** Runs over the moving waves once, joining, exploding pushers and starting or ending pulls. */
void collideWaves(GState &s, GChainEffects &effects);

}  // namespace GWaveCollision
