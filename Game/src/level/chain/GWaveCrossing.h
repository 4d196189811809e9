#pragma once
// Where two sub-paths cross on one layer, a ball at the end of a wave that runs into a ball of
// another wave is handed over to that wave: it leaves its own wave (which may split there) and
// slides into the other one.

#include "GChainEffects.h"
#include "GStateFormat.h"

namespace GWaveCrossing {

/** Hands ball nBall of a wave over to another wave that it meets; true when it did. */
bool intersectBallWithWaves(GState &s, int32_t nWave, int32_t nBall);

/** Tests the end balls of every moving wave (only in levels with switches); after each hand-over
 *  the waves collide and the scan starts again, at most as many times as there are waves. */
void intersectWaves(GState &s, GChainEffects &effects);

}  // namespace GWaveCrossing
