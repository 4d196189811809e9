#pragma once
// The minigame's particle effects: a balloon's pop (also the start card's demonstration pop),
// the sparks that fly from a popped colour balloon, the bursts along a running shock ring and
// the demonstration shot's trail.

#include "GGeometry.h"
#include "KList.h"

#include <cstdint>

class GParticleSystem;

namespace GMinigameBursts {

/** The pop: an orange cloud of nCloud particles (opacity fCloudAlpha), a few large ones and a
 *  glow, spread over fDistance. */
void pop(KList<GParticleSystem> &list, const GPoint &point, double fCloudAlpha, int32_t nCloud, double fDistance);

/** nSparks sparks flying out from the point on curves, each in a direction of its own. */
void sparks(KList<GParticleSystem> &list, const GPoint &point, int32_t nSparks);

/** One burst along a ring of the radius around the centre, every 10 degrees: a faint spark to
 *  lower and two bright ones to upper at each point. */
void ring(KList<GParticleSystem> &lower, KList<GParticleSystem> &upper, const GPoint &centre, double fRadius);

/** Two small blue sparks of the demonstration shot's trail. */
void trail(KList<GParticleSystem> &list, const GPoint &point);

} // namespace GMinigameBursts
