#pragma once
// The particle trails of the special balls, one step at a time: the joker's ring of the six
// colours, the soul's glow (denser while it flies), the impact ball's sparks and the hammers'
// flicker. The particles start at the origin: their lists are drawn at the ball they follow.

#include "KList.h"

#include <cstdint>

class GParticleSystem;

namespace GBallTrails {

struct Target {
    /** The ball's two lists: its trail's fine particles go into A, the bright ones into B. */
    KList<GParticleSystem> &listA;
    KList<GParticleSystem> &listB;
    /** The ball is a launcher's flying shot (slot 0 while the shot is in flight). */
    bool bFlyingShot;
    /** The launcher's visibility, 0 to 1 (1 for a ball on the path). */
    double fFade;
    /** The minigame forces souls: their glow is brighter. */
    bool bForced;
};

/** One step of the trail of a ball kind 6 to 10; the phase turns as the kind's trail wants.
 *  Other kinds emit nothing. */
void emitStep(int32_t nKind, double &fPhase, const Target &target);

}  // namespace GBallTrails
