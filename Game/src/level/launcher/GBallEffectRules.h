#pragma once
// The special balls' effects as plain rules: which balls on the path are jokers (and which one
// trails particles this tick), how much time a ball's trail sees, and how far its emission timer
// moves with each step of its trail.

#include "GStateFormat.h"

#include <cstdint>

namespace GBallEffectRules {

/** Ball colours: 6 the joker (power ball), 7 the soul, 8 the impact ball, 9 and 10 the
 *  hammers. */
constexpr int32_t kJoker = 6, kSoul = 7, kImpact = 8;
/** Emission timers are not run down below this. */
constexpr double kTimerFloor = -100;

/** Marks the jokers of the moving and dying waves: a ball of a special colour on the path
 *  (state 0 or 1, placed on a layer) becomes colour 6 and sets bJokerOnPath, which is cleared
 *  first. Returns the first such ball in play (state 0) in wave and ball order, the one that
 *  trails particles this tick; null when none. */
GBall *markJokers(GState &s);

/** True when the ball of a kind in a launcher slot is the flying shot: slot 0 of a launcher
 *  whose shot is in flight. */
bool isFlyingShot(int32_t nSlot, int32_t nLauncherState);

/** The time a trail sees: the tick's milliseconds, or for a flying soul the frame's (at most
 *  10 while the minigame forces souls). */
double trailElapsed(int32_t nKind, bool bFlyingShot, double fTickMillis, double fFrameMillis, bool bForced);

/** The timer grows by this after each step of a kind's trail; 0 for the playing colours,
 *  which have no trail. */
double stepMillis(int32_t nKind);

/** Runs the emission timer down by the elapsed time and returns how many steps of the trail
 *  are due, growing the timer by the kind's step for each: none for the playing colours or a
 *  zero time (the timer is then left alone). */
int32_t dueSteps(double &fTimer, int32_t nKind, double fElapsed);

}  // namespace GBallEffectRules
