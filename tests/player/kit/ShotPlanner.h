#pragma once
// Where the headless player shoots: a pure function of the running level record. It foresees
// where every ball of the chain will be when a shot reaches its height (the ball moves on with
// its wave's speed while the shot flies), then tries the launcher under each ball and each
// puzzle cell, follows the shot's straight line from the muzzle to the first thing it meets
// (a ball, a cell, a tunnel, a bumper, an entry or an exit) and rates what the shot's colour
// does there: a run of three or more, a cell of its colour, a pair, or else a ball near the
// exit.

#include "GStateFormat.h"

#include <cstdint>

namespace levelplayer {

/** What a shot does where it lands, from worst to best. */
enum class ShotKind : int32_t {
    /** A puzzle cell of another colour: the cell closes for a while. */
    CellMiss,
    /** Nothing the player wants: a bumper turns the shot aside, or nothing is met at all. */
    Nothing,
    /** A ball of the chain, of another colour. */
    Ball,
    /** A ball beside one of its colour: a pair. */
    Pair,
    /** A puzzle cell of its colour (or a ball that matches any cell). */
    Cell,
    /** A run of three or more: it explodes. */
    Run,
};

struct ShotPlan {
    ShotKind kind = ShotKind::Nothing;
    /** Where the pointer puts the launcher (0 to 800). */
    double x = 400;
    /** Higher is better. */
    double fScore = -1e9;
    /** The run's length with the shot in it, for runs and pairs. */
    int32_t nRun = 0;
    /** The ball met (wave and index in it; -1 for none) and where it was foreseen. */
    int32_t nWave = -1;
    int32_t nBall = -1;
    GPoint target;
};

/** What the planner knows beyond the record: how fast a shot climbs (pixels per tick of 10 ms,
 *  as the player saw it) and how near the chain's front is to the exit (0 at the entry, 1 at the
 *  exit), which weighs breaking cells against clearing the chain. */
struct PlanContext {
    double fShotPixelsPerTick = 7;
    double fDanger = 0;
};

/** The best shot of a ball of kind nKind (0 to 5 a colour, 6 to 10 the special balls) from
 *  launcher nLauncher. */
ShotPlan planShot(const GState &s, int32_t nLauncher, int32_t nKind, const PlanContext &context);

/** Where a plain scripted finger lifts, without foresight: with bPuzzles first the lowest
 *  standing puzzle cell of launcher 0's loaded colour (the first cell a shot meets in its
 *  column); then the lowest ball of the chain of that colour; else the lowest ball; 400 when
 *  none. Balls lower than fLowestY (behind the launcher's bar) are passed over. */
double plainAim(const GState &s, bool bPuzzles, double fLowestY);

/** How far the chain's front has come along the main path: 0 at the entry, 1 at the exit; 0 with
 *  no ball on the path. */
double chainFront(const GState &s);

} // namespace levelplayer
