#pragma once
// The wave table of the level record: up to 150 waves, used from index 0 without holes, each
// holding up to 150 balls from its rear (index 0) to its front. Waves are added queued, removed,
// split in two and joined; balls are inserted. A full table or a full wave refuses what does
// not fit, and balls that leave play that way are taken out of the in-play count so that the
// level's progress can still reach 1.

#include "GStateFormat.h"

namespace GWaveTable {

/** Appends a queued wave with its start distance, target speed, number of balls (at most 150)
 *  and sub-path, and adds the balls to the in-play count. Its balls are blank until it is
 *  launched: nothing of a wave that held the place before is drawn or hit. False when the table
 *  is full. */
bool addWave(GState &s, double fStart, double fSpeed, int32_t nBalls, int32_t nPath);

/** A wave record emptied: free, without balls, each of its ball records blank. */
void clearWave(GWave &wave);

/** Deletes a wave; the waves after it move down one place. */
void removeWave(GState &s, int32_t nWave);

/** Cuts a wave before ball nIndex (1 to its count - 1): the wave keeps balls nIndex and above,
 *  its sub-path, flags, current speed, travel and owner, with no drive of its own, settled; a
 *  new wave right after it in the table takes balls below nIndex with all the wave's values.
 *  False (and nothing changes) when the table is full or the index cuts nothing off. */
bool splitWave(GState &s, int32_t nWave, int32_t nIndex);

/** Puts the balls of the front wave after the front ball of the back wave (as many as fit into
 *  150) and removes the front wave; the back wave takes the front wave's owner when it has none
 *  and its time-bonus and braking flags. Returns the back wave's index afterwards, -1 when the
 *  two cannot be joined. */
int32_t joinWaves(GState &s, int32_t nFront, int32_t nBack);

/** Copies a ball into a wave at nIndex, or at nIndex + 1 when bAfter (in front of that ball);
 *  the balls from there on move up one place; the ball is then handed over at switches and
 *  placed. A full wave refuses it (false). */
bool insertBall(GState &s, const GBall &ball, int32_t nWave, int32_t nIndex, bool bAfter);

}  // namespace GWaveTable
