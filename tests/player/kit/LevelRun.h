#pragma once
// A whole level played in the headless host: by the player until the level is decided and its
// end cards are up, or by the player for a fixed stretch of game time. The run watches what a
// person would notice: failed assertions, the game stopping on an error box, a chain that stands
// still while it should move.

#include "LevelHost.h"
#include "LevelPlayer.h"
#include "PlayedLevels.h"

#include <cstdint>
#include <string>

namespace levelplayer {

struct LevelOutcome {
    /** The level's row of the played-levels table. */
    datagen::PlayedLevel row;
    /** Failed assertions logged while it played. */
    int32_t nAssertions = 0;
    /** The game's error box, "" when none. */
    std::string szAborted;
    /** The longest stretch of game time (seconds) during which balls lay on the path in play and
     *  none of them moved, though no bonus stopped them. */
    double fLongestStandstill = 0;
    /** Physics bodies left after the level's clean-up. */
    int32_t nBodiesLeft = 0;
    int32_t nSwaps = 0;
    /** Shots by what the player expected of them (indexed by ShotKind). */
    int32_t nShotsOfKind[6] = {};
    /** Shots aimed at runs after which balls exploded. */
    int32_t nRunsExploded = 0;
    /** Falling bonus items released and caught. */
    int32_t nItemsReleased = 0;
    int32_t nItemsCaught = 0;
    /** Balls of the chain exploded. */
    int32_t nExploded = 0;
};

/** Plays level n with the player until it is decided and its end cards are up (or, for the
 *  tutorial, it has ended), at most fMaxSeconds of game time (then it is "unfinished"). */
LevelOutcome playLevel(LevelHost &host, int32_t nLevel, uint32_t nSeed, const PlayerRules &rules, double fMaxSeconds);

} // namespace levelplayer
