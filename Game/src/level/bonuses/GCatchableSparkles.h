#pragma once
// The particles of the falling bonus items: the ring of sparkles that follows an item, the
// glints of a coin, the blue trail of an item the magnet pulls, and the flash of a catch.

#include "GGeometry.h"
#include "KList.h"

class GParticleSystem;

namespace GCatchableSparkles {

/** Sixteen pairs of sparkles on a circle of radius 16 around the origin of a list that follows
 *  the item. */
void ring(KList<GParticleSystem> &itemList);

/** Glints at an item's point: two small systems into the upper list and a faint glow into the
 *  explosion list; gold for a coin, blue-white for a magnet trail. */
void glints(KList<GParticleSystem> &upper, KList<GParticleSystem> &explosions, const GPoint &point, bool bTrail);

/** The flash of a catch at the item's point: a burst drifting against the item's fall (fSpeedY)
 *  into the explosion list and a white flash into the upper list. */
void catchFlash(KList<GParticleSystem> &explosions, KList<GParticleSystem> &upper, const GPoint &point, double fSpeedY);

} // namespace GCatchableSparkles
