#pragma once
// The aiming guide's path, as a pure function of the level record: from a launcher's muzzle in
// its firing direction, unit step by unit step, bouncing off bumpers, up to the first ball,
// puzzle cell or screen edge it meets or the length the player's upgrade allows. Also when a
// launcher shows a guide, how long it may be, and where it starts.

#include "GGeometry.h"
#include "GStateFormat.h"

#include <cstdint>

namespace GAimTrace {

/** A trace holds at most this many straight segments. */
constexpr int32_t kMaxSegments = 16;
/** The trace starts this far ahead of the muzzle. */
constexpr double kStartAhead = 12;
/** No guide, and a guide of unlimited length. */
constexpr double kNoGuide = -1;
constexpr double kUnlimited = 0;

/** How a trace ended. */
enum class GEnd : int32_t {
    /** It left the screen. */
    Screen,
    /** It reached the length the guide may have. */
    Length,
    /** It met a ball of the chain. */
    Ball,
    /** It met a puzzle cell. */
    Puzzle,
    /** Its last segment ended at a bumper: no segment was left for the way on. */
    Segments,
};

struct GSegment {
    GPoint start;
    GPoint end;
    /** Direction in degrees. */
    double fAngle = 0;
};

struct GTrace {
    GSegment segment[kMaxSegments];
    int32_t nSegments = 0;
    GEnd nEnd = GEnd::Screen;
    /** Where the guide ends; on a ball or a cell, 14 beyond the step that met it. */
    GPoint endPoint;
    /** Unit steps taken. */
    double fLength = 0;
};

/** The guide's length for a launcher: kNoGuide, kUnlimited with a launcher path of the level's
 *  own or a running accuracy-shot bonus of this launcher, else (first upgrade + 1) x 100, and
 *  none at upgrade 0. */
double guideLength(const GState &s, int32_t nLauncher);

/** True when the launcher may show its guide: it exists and is visible (fFade above 0), and no
 *  ball has reached the exit, the chain is not cleared and neither stop flag is set. */
bool showsGuide(const GState &s, int32_t nLauncher, double fFade);

/** The muzzle of a launcher, where its loaded ball sits (it follows a swap), and its firing
 *  direction in degrees. */
GPoint muzzle(const GLauncher &launcher);
double firingAngle(const GLauncher &launcher);

/** Traces the guide from a point (the muzzle) in a direction (degrees) with a length limit
 *  (kUnlimited for none). Bumpers are the record's overlays of type 3; balls those in play on a
 *  layer of the moving waves; puzzles the record's grids. The bumper bounced off last is passed
 *  over until another one is met. */
GTrace trace(const GState &s, const GPoint &from, double fAngle, double fLimit);

}  // namespace GAimTrace
