#pragma once
// Small operations on whole parts of the level record that several of its users share.

#include "GStateFormat.h"

namespace GStateOps {

/** A count read from the record, held to 0 to nMax. */
inline int32_t clampCount(int32_t n, int32_t nMax) { return n < 0 ? 0 : n > nMax ? nMax : n; }

/** Forgets the physics links of every body the record holds (both launchers' five shots, the
 *  thirty overlays) without touching the world: what a record read from a file needs before
 *  anything initialises its bodies. */
void clearBodyLinks(GState &state);

/** Destroys the world bodies the record owns (both launchers' five shots, the thirty overlays);
 *  every link is clear afterwards. */
void releaseBodies(GState &state);

/** No puzzles: count 0, both puzzle flags clear, every puzzle's group -1, every group empty and
 *  not done. */
void clearPuzzleTables(GState &state);

/** True when the level names a launcher path of its own rather than the default one. (The byte
 *  the level file sets for that, bStarted, is also set when play begins, so it cannot tell.) */
bool hasOwnLauncherPath(const GState &state);

/** Makes a track a copy of another, keeping its own type word. */
void copyTrack(GBezier &to, const GBezier &from);

} // namespace GStateOps
