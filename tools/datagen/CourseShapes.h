#pragma once
// The shapes of the courses as polylines whose corners the course rounds (Course.h): rows,
// arches, columns, spirals winding in to the exit, loops and figure-eights that cross
// themselves on bridges, waves, and the side lanes that run beside a main path. Each shape is
// drawn from the cannon to the exit; the level layouts pick one per level file.

#include "Course.h"

#include <vector>

namespace datagen {

/** A corner at (x, y) rounded with radius r; the cover lies on the run that leaves it. */
Waypoint P(double x, double y, double r = 45, RunCover cover = RunCover::None);
/** A corner whose quarter turn runs under a tunnel. */
Waypoint B(double x, double y, RunCover cover = RunCover::None);

/** Lays a polyline by walking it: straight on, then turn at a corner. */
class CornerWalk {
public:
    CornerWalk(Vec2 start, double heading, RunCover cover = RunCover::None);
    /** Straight on for length (corner to corner), then a corner of the given radius turning by
     *  degrees (positive: right, clockwise on the screen); the cover lies on the run after it. */
    CornerWalk &corner(double length, double degrees, double radius, RunCover cover = RunCover::None);
    /** Straight on for length to the end of the course. */
    std::vector<Waypoint> end(double length);
    Vec2 at() const { return _at; }
    double heading() const { return _fHeading; }

private:
    std::vector<Waypoint> _points;
    Vec2 _at;
    double _fHeading;
};

/** Mirrors a course left to right (a design of its own, not the level table's mirroring). */
std::vector<Waypoint> flipped(std::vector<Waypoint> w);

// Rows and their kin.
/** Rows at the given heights (the turn between two rows has half their distance as radius):
 *  row 0 from entryX to ends[0], row k from ends[k - 1] to ends[k], the last to exitX. */
std::vector<Waypoint> rowsAt(double entryX, const std::vector<double> &ys, const std::vector<double> &ends, double exitX,
                             const std::vector<RunCover> &covers = {});
/** Rows in the upper part of the screen, leaving open ground above the launcher. */
std::vector<Waypoint> upperRows();
/** Rows confined to the right part of the screen (x 240..760), leaving the left side open. */
std::vector<Waypoint> rightRows();
/** Long rows with a wide gap under the first for a lane. */
std::vector<Waypoint> laneRows(RunCover second = RunCover::None);

// Arches.
/** Three nested arches from the bottom left, the exit inside the last one. */
std::vector<Waypoint> arches();
/** Arches with room for a lane under the outer top bar. */
std::vector<Waypoint> wideArches();
/** Narrow arches in the middle of the screen, the sides left open. */
std::vector<Waypoint> narrowArches(double top = 50, double inner = 140);

// Columns.
/** Columns up and down at the given xs between top and bottom (their turns round with half
 *  the columns' distance), from the cannon above the first to the exit at the end of the last. */
std::vector<Waypoint> comb(const std::vector<double> &xs, double top, double bottom);

// Spirals.
/** A spiral in the box [left, right] x [top, bottom]: from the cannon at (left, top) heading
 *  right, clockwise, each lap pitch inside the one before; corner k is rounded with radius
 *  firstRadius - k x pitch / 4, so that each corner is concentric with the one a lap outside.
 *  The last two corners turn round into the middle of the room left inside, and the course
 *  runs on from the last one for `finish` to the exit. */
std::vector<Waypoint> spiralIn(double left, double top, double right, double bottom, double pitch, double firstRadius, int corners,
                               double finish);

// Crossings.
/** A row course whose third row ties a loop under itself, crossing on a bridge. */
std::vector<Waypoint> pretzel(RunCover second = RunCover::None);
/** Two loops that cross three times. */
std::vector<Waypoint> doubleLoop();
/** A top row, then a row back that curls into a loop under itself twice on its way down. */
std::vector<Waypoint> curls();
/** A figure-eight leaning to the right: the lower loop clockwise, the upper anticlockwise, the
 *  two crossing in the middle on a bridge; the cannon's row and the exit's column cross too. */
std::vector<Waypoint> figureEight();
/** A figure-eight of two long loops, one above the other, crossing on the middle row; the
 *  cannon stands on the top row at entryX. */
std::vector<Waypoint> wideEight(double entryX = 760);

// Waves.
/** Rows of waves: from the cannon at (entryX, ys[0]) each row runs to the other side between
 *  left and right, waving halfWaves times (odd) by slope degrees, and turns round to the next row;
 *  the rows are drawn in step, so that they keep their distance. The last row ends at exitX. */
std::vector<Waypoint> waveRows(double entryX, const std::vector<double> &ys, double left, double right, int halfWaves, double slope,
                               double exitX);

// Lanes.
/** A side lane beside the straight run from (ax, y) to (bx, y): it leaves and rejoins the run
 *  at 45 degrees and runs offset below it (above for a negative offset). */
std::vector<Waypoint> lane(double ax, double bx, double y, double offset);
/** A side lane beside the main course from point `from` on its run `fromRun` (the run from
 *  corner fromRun to the next) to point `to` on run `toRun`, offset to the right of the way the
 *  chain runs (left for a negative offset), turning with the main course's corners. */
std::vector<Waypoint> alongside(const std::vector<Waypoint> &main, size_t fromRun, double from, size_t toRun, double to, double offset);

} // namespace datagen
