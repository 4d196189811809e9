#pragma once
// The chain's motion arithmetic, kept apart from the level record so that tables can check it:
// how a tick's travel is cut into sub-steps, how a pusher slows down near the exit and when the
// danger warning switches. The level's motion (GLevelChainMotion.cpp) applies these rules.

#include <cstdint>

namespace GChainMotionRules {

/** Path units one ball takes on the path. */
constexpr double kBallSpacing = 33.0;
/** The longest move of one sub-step, forwards or backwards, so that no ball passes another. */
constexpr double kMaxSubStep = 9.0;
/** Balls closer to the start of their own sub-path than this are still inside the entry. */
constexpr double kEntryHidden = 20.0;
/** The warning comes on when the chain is this close to the exit, and goes off beyond the other. */
constexpr double kWarningOnDistance = 800.0;
constexpr double kWarningOffDistance = 900.0;

/** The part of the travel left in this tick that one sub-step moves: at most kMaxSubStep either
 *  way. The wave has settled once the travel left after the step is 0. */
double subStep(double fTravel);

/** The speed factor of a pusher-driven wave whose front ball has come a share p (0 to 1) of the
 *  way to the exit: 1 up to 0.6, then falling in bands to 0.25 beyond 0.85; at the band edges
 *  0.65, 0.7, 0.75, 0.8 and 0.85 the current factor stays. */
double pusherSpeedFactor(double fProgress, double fCurrent);

/** What the danger warning does at the end of a settled sub-step, with fExitDistance the closest
 *  ball's distance to the exit: +1 turn on, -1 turn off, 0 leave it. */
int32_t warningChange(bool bOn, double fExitDistance);

/** The music track the warning asks for when a player's warning has changed: 2 ("warning1")
 *  when a warning is on, 1 (the level's music) when none is; 0 for no change, once the level is
 *  80% done or when the track already plays. */
int32_t warningMusic(bool bAnyWarning, double fLevelProgress, int32_t nCurrentTrack);

/** The slowest pull-back of a path head with the pull-back upgrade level (0 to 5). */
double headPullLimit(int32_t nUpgrade);
/** One tick of a path head's pull-back: the pull grows by -0.001 down to the limit while the
 *  pulled position stays at or ahead of the resting position, else it starts again at 0. */
double headPullStep(double fPull, double fPosition, double fResting, double fLimit);

}  // namespace GChainMotionRules
