#pragma once
// The help demonstration's particle effects: a ball bursting, the ball entry bursting, the
// bonus item's ring of sparkles, the coin's sparkle and the exit's sparks.

#include "GGeometry.h"
#include "KList.h"

#include <cstdint>

class GParticleSystem;
struct GSegment;

namespace GHelpParticles {

/** A ball of colour 0 to 10 bursting (three systems). */
void ballBurst(KList<GParticleSystem> &list, const GPoint &point, int32_t nColor);
/** The ball entry bursting (two systems). */
void entryBurst(KList<GParticleSystem> &list, const GPoint &point);
/** The bonus item's ring: 16 points of radius 16 around the centre, two systems at each. */
void bonusRing(KList<GParticleSystem> &list, const GPoint &centre);
/** The coin's sparkle: two systems into list A while the panel stands still, one into list B
 *  always. */
void coinSparkle(KList<GParticleSystem> &listA, KList<GParticleSystem> &listB, const GPoint &point,
                 bool bPanelStill);
/** The exit's volley: a glow and twenty sparks on curves, the curves built in lpSegment. */
void exitSparks(KList<GParticleSystem> &list, const GPoint &point, GSegment &segment);

} // namespace GHelpParticles
