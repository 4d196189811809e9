#pragma once
// What a scripted player of a level needs: the game's generated data mounted from the build's
// bundle folder, and where to aim so that a level makes progress (at what the launcher's loaded
// ball can break).

#include "GStateFormat.h"

namespace levelplayer {

/** Makes the bundle folder the game's folder and mounts its "data_ipad.gpk"; false (with a
 *  line on stderr) when the archive cannot be mounted. */
bool mountBundle(const char *lpszBundle);

/** The x a finger lifts at: with bPuzzles first the lowest standing puzzle cell of the loaded
 *  colour (the first cell a shot meets in its column); then the lowest ball of the chain of that
 *  colour (a shot meets the lowest ball first); else the lowest ball; 400 when none. Balls lower
 *  than fLowestY (behind the launcher's bar) are passed over. */
double aimX(const GState &s, bool bPuzzles, double fLowestY);

} // namespace levelplayer
