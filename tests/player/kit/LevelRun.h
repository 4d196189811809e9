#pragma once
// Whole levels in the headless host: played by the player until they are decided and their end
// cards are up, or tapped at by a plain scripted finger for a stretch of game time (the level
// begun again whenever it ends). Each run watches what a person would notice: failed
// assertions, the game stopping on an error box, a chain that stands still while it should
// move, physics bodies left behind.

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
     *  none of them moved, though nothing held them. */
    double fLongestStandstill = 0;
    /** Physics bodies left after the level's clean-up. */
    int32_t nBodiesLeft = 0;
    int32_t nSwaps = 0;
    /** The level's buttons pressed (the tutorial's). */
    int32_t nPresses = 0;
    /** Falling bonus items released and caught. */
    int32_t nItemsReleased = 0;
    int32_t nItemsCaught = 0;
    /** Times the level was begun (a scripted run begins it again when it ends). */
    int32_t nBegun = 0;
};

/** Plays level n with the player until it is decided and its end cards are up (or, for the
 *  tutorial, it has ended), at most fMaxSeconds of game time (then it is "unfinished"). */
LevelOutcome playLevel(LevelHost &host, int32_t nLevel, uint32_t nSeed, const PlayerRules &rules, double fMaxSeconds);

/** Taps at level n for fSeconds of game time: every 700 ms a finger lifts at a place of its own
 *  sequence over the screen's width, or (each fifth time) a second finger swaps, whatever the
 *  level shows; when the level ends it is begun again with the next seed. The row tells the last
 *  game. */
LevelOutcome tapLevel(LevelHost &host, int32_t nLevel, uint32_t nSeed, double fSeconds);

} // namespace levelplayer
