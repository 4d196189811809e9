#pragma once
// Balls exploding: a run found by the matching, a ball hit by a soul, a wave left without a
// pusher behind it, a pusher left alone. The record changes here; particles, points, rewards,
// bonus items and achievements go through the effects.

#include "GChainEffects.h"
#include "GStateFormat.h"

namespace GExplosion {

/** Explodes balls nFirst to nEnd - 1 of a wave. bByPlayer: the player caused it, so it scores;
 *  nPlayer becomes the wave's owner and receives a dropped bonus item. A pusher left with
 *  nothing to push explodes too. nSlot 1 is the player's game (only there do bonus items drop
 *  by chance). Balls already exploding are not counted again. */
void explodeBalls(GState &s, int32_t nWave, int32_t nFirst, int32_t nEnd, bool bByPlayer, int32_t nPlayer,
                  int32_t nSlot, GChainEffects &effects);

/** Every moving wave without a pusher of its own or behind it explodes whole, for no points,
 *  and starts dying. */
void explodeStrayWaves(GState &s, int32_t nSlot, GChainEffects &effects);

/** Every pusher alone in its wave that drives no other wave explodes. */
void explodeStrayPushers(GState &s, GChainEffects &effects);

/** The record's part of a pusher's explosion: it starts exploding and counts as exploded. */
void markPusherExploded(GState &s, GBall &pusher);

}  // namespace GExplosion
