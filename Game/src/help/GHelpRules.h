#pragma once
// The help demonstration's timing and placement as plain arithmetic of its clock, apart from
// the drawing: where the launcher swings, when text blocks cross-fade, when the balls swap and
// the shot flies, how the lower squares' balls fade and roll, how the bonus items bob, and the
// sparkle timers. Times are milliseconds; angles degrees.

#include <cstdint>

namespace GHelpRules {

/** The launcher square's cycle and the puzzle square's cycle. */
constexpr double kLauncherCycle = 7500;
constexpr double kPuzzleCycle = 10000;
/** A text block's cross-fade. */
constexpr double kCrossFade = 250;
/** Where the lower squares' chains wrap to their start. */
constexpr double kChainWrap = 264;
/** Pixels a millisecond the lower squares' chains roll, and fade a millisecond. */
constexpr double kChainSpeed = 0.045;
constexpr double kFadeSpeed = 0.005;

/** The launcher's x at clock t. */
double launcherX(double t);

/** The factor of the first of two text blocks that take turns within a cycle: 1 until
 *  fSwitch, down to 0 over 250 ms, 0 until fBack, up to 1 over 250 ms. The second block's
 *  factor is 1 minus it. e is the time within the cycle. */
double firstBlockFactor(double e, double fSwitch, double fBack);
/** Blocks 0 and 1 (launcher square) and blocks 2 and 3 (puzzle square). */
double launcherBlockFactor(double e);
double puzzleBlockFactor(double h);

/** How far the launcher's two balls have moved towards each other's place (0 to 28). */
double swapOffset(double e);

/** The shot of the launcher square: true while it flies (500 <= e < 1000), with the ball's
 *  alpha and how far it has risen. */
bool launcherShot(double e, double &fAlpha, double &fRise);

/** The puzzle square's shot: true while it flies (2000 <= h <= 2500), with its top. */
bool puzzleShot(double h, double &fTop);
/** The cell breaks from this time of the puzzle cycle, while the shot still flies. */
constexpr double kCellBreaks = 2450;
/** The grid is put back after this time of the cycle. */
constexpr double kGridBack = 9750;
/** The entry bursts from this time of the cycle. */
constexpr double kEntryBursts = 7000;
/** The mask over the entry: 0 before 7250, up to e2 over 250 ms, then e2. */
double maskBlend(double h, double e2);

/** The chain square's ball fade from its position on a path of length fLength. */
double chainFade(double fPosition, double fLength);
/** The exit square's ball fade: 0 below 16, up to 1 at 32. */
double exitFade(double fPosition);
/** A ball's roll: its position after fStep, wrapped to 0 at 264; true when it wrapped. */
bool rollBall(double &fPosition, double fStep);
/** The angle of a tangent in 0 to 360 (screen y grows downwards). */
double tangentAngle(double dx, double dy);

/** The chain square's shot is in the air while ball 0 lies from 30 to 48; its y there. */
bool chainShot(double p0, double &fY);
/** Ball 0 and 1 explode when ball 0 reaches this position. */
constexpr double kChainMatch = 40;

/** A bonus item's bobbing y around fBaseY for a bob angle. */
double bobY(double fBaseY, double fBobDegrees);
/** The falling item's animation frame (0 to 35 within its strip) and the coin's frame, which
 *  turns backwards, at clock t. */
int32_t itemFrame(double t);
int32_t coinFrame(double t);

/** A sparkle timer: it drops by the elapsed time but not below -100; returns how many
 *  sparkles are due, adding fStep to it for each until it is above 0. */
int32_t dueSparkles(double &fTimer, double fElapsed, double fStep);

/** A count-down that fires when the elapsed time reaches it: true when it fired (the caller
 *  sets it anew), else it drops by the elapsed time. */
bool countDown(double &fDelay, double fElapsed);

} // namespace GHelpRules
