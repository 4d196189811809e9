#pragma once
// The particle bursts of the chain: a ball's explosion (in its colour, larger along a chain
// reaction), the burst of a pusher or an exit marker with its sparks flying out on curves, and
// the sparks an exit marker leaves on its payoff run.

#include "GGeometry.h"
#include "KList.h"

class GParticleSystem;

namespace GLevelBursts {

/** A ball's explosion: colour red, green, blue 0 to 255, chain factor f (1 or more). */
void explodeBall(KList<GParticleSystem> &list, const GPoint &point, const double rgb[3], double f);

/** The burst of a pusher or an exit marker, with 40 sparks. */
void burst(KList<GParticleSystem> &list, const GPoint &point);

/** One pair of sparks behind an exit marker: the first into lower, the second into upper. */
void payoffSparks(KList<GParticleSystem> &lower, KList<GParticleSystem> &upper, const GPoint &point);

}  // namespace GLevelBursts
