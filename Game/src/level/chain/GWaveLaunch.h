#pragma once
// Waves coming out of the entry: a queued wave waits until every wave already out has gone its
// start distance, is filled with its balls, waits at the entry cannon until the cannon is idle
// and then passes it. Puzzle levels get endless waves.

#include "GChainEffects.h"
#include "GStateFormat.h"

namespace GWaveLaunch {

/** The entry cannon's states. */
constexpr int32_t kGateRaising = 0, kGateFiring = 1, kGateIdle = 2;

/** Fills a queued wave with its balls (a pusher at the rear, then colours by the level's rules,
 *  the front ball at 33 and each ball 33 behind the next), gives it its entry speed (faster in
 *  the menu's demo, slot 0) and counts it. */
void launchWave(GState &s, int32_t nWave, int32_t nSlot);

/** The area whose cannon paces the waves: the entry path's when it has one, else area 0; -1
 *  when the level has no entry cannon, and then waves are not paced by one. */
int32_t entryGate(const GState &s);

/** Once a tick: launches the waves that need not wait, lets launched waves pass the cannon and
 *  adds endless waves in puzzle levels. */
void startWaves(GState &s, int32_t nSlot, GChainEffects &effects);

}  // namespace GWaveLaunch
