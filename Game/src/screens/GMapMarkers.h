#pragma once
// The level markers of the world map: where they stand along the worlds' paths, which ones are
// big, how the level-1 intro reveals them and when they show a completed level.
//
// The worlds' paths are walked in order. World k's markers stand at i times its step (never a
// running sum, so that the last one is exactly at the path's end); each marker drawn takes the
// next level number, and a big marker directly after another big one is skipped, so the shared
// end and start of two worlds show one marker. World 9 carries one stop more than it has levels:
// the first level of world 10 stands at world 9's end, and the last marker, at world 10's end,
// is numbered one past the last level: the journey's goal, which names no level.

#include "GResourceTables.h"

#include <cstdint>
#include <vector>

namespace GMapMarkers {

struct GMapMarker {
    /** 1 to 111, or past 111 for the goal. */
    int32_t nLevel = 0;
    /** The world's path, 0 to 9. */
    int32_t nWorld = 0;
    /** Distance along the world's path. */
    double fLength = 0;
    /** End or start of a path, or the middle of a world. */
    bool bBig = false;
    /** A big marker in the middle of a world (the other big ones are ends). */
    bool bMiddle = false;
    /** The marker stands at the end of its world's path. */
    bool bPathEnd = false;
};

/** The distance between two markers of world k (0-based) whose path is fLength long (1 when 0). */
double stepOf(int32_t nWorld, const GMapWorld &world, double fLength);

/** The markers of the worlds of GGame::_mapWorld (up to the record without levels), given the
 *  length of each world's path. Level numbers come from GGame::getLocation's worlds. */
std::vector<GMapMarker> layout(const double *lpPathLengths, int32_t nPaths);

/** A level number that indexes the 111 per-level flags: 1 to 111. */
bool hasLevelFlag(int32_t nLevel);

/** The intro's reveal thresholds of a marker: fully shown once the remaining intro time is below
 *  the lower bound, hidden while it is at or above the upper one (milliseconds). */
int32_t revealLowerBound(int32_t nLevel);
int32_t revealUpperBound(int32_t nLevel);
/** The marker's opacity with fRemainingMillis of the 2000 ms intro left: 0, fading in over 18 ms,
 *  then 1. */
float revealOpacity(int32_t nLevel, double fRemainingMillis);

/** A marker shows a completed level: its level is below the highest reached, or below the one
 *  before it while the airship has yet to fly there and the labels are below 0.7. */
bool isCompleted(int32_t nLevel, int32_t nBestLevel, bool bAdvancePending, float fLabelOpacity);

} // namespace GMapMarkers
