#pragma once
// The level loop's arithmetic, apart from the loop itself so that tables can check it: how many
// 10 ms logic ticks a frame runs, the first three waves of a level, the screen shake of an
// impact and the phase a level opens in.

#include <array>
#include <cstdint>

namespace GLevelLoopRules {

/** Game time of one logic tick, in milliseconds. */
constexpr double kTickMillis = 10.0;
/** The most a frame catches up; a slower frame loses the rest and the game slows down. */
constexpr double kMaxCatchUpMillis = 200.0;
/** Physics world steps per logic tick. */
constexpr int32_t kSubSteps = 10;
/** Physics steps run before a level is shown, so that its bodies settle. */
constexpr int32_t kSettleSteps = 500;
/** The last level of the game. */
constexpr int32_t kLastLevel = 111;
/** From this level on, reaching a level completes the deep-level achievement. */
constexpr int32_t kDeepLevel = 34;
constexpr int32_t kDeepLevelAchievement = 6;

/** One frame of the tick scheduler. fLag is the loop's lag counter (milliseconds, starting at
 *  0); the frame took fElapsed milliseconds. The counter drops by the frame's time (never below
 *  -fMaxCatchUp), then a tick runs while it is at or below 0 and each tick raises it by
 *  kTickMillis. Returns the number of ticks the frame runs and leaves the counter where the
 *  last tick left it. */
int32_t scheduleTicks(double &fLag, double fElapsed, double fMaxCatchUp = kMaxCatchUpMillis);

/** A wave the level queues at its start. */
struct GFirstWave {
    double fStart;
    double fSpeed;
    int32_t nBalls;
};

/** The first three waves of a level that is not the tutorial, from the level's speed factor,
 *  the wave-spacing upgrade level and whether the level has path switches. */
std::array<GFirstWave, 3> firstWaves(double fSpeed, int32_t nSpacingUpgrade, bool bSwitches);

/** The screen's downward shake (pixels) while an impact ring of radius fRadius grows: strong
 *  at the detonation, swinging, gone once the ring passes 100. */
double impactShake(double fRadius);
/** The zoom the shake gives the world view. */
double shakeZoom(double fShake);

/** The phase a level opens in: paused (8) when resumed from a saved game, else play (3) when
 *  the menu is skipped, else the start-up card (1). */
int32_t openingPhase(bool bInProgress, bool bSkipMenu);

/** The level a slot's level number plays: above the last level it plays the last one; a
 *  number below 1 (a damaged record) plays the first. */
int32_t playableLevel(int32_t nLevel);

}  // namespace GLevelLoopRules
