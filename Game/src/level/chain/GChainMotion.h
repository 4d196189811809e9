#pragma once
// One motion sub-step of the chain: every moving wave goes at most 9 units of its travel for
// the tick, its balls kept 33 apart (less while a ball grows into the chain) and handed over at
// switches; inserted balls grow, exploding balls burn out, balls reaching the exit start the
// game-over rush, pusher-driven waves slow down near the exit, the path heads are pushed and
// the danger warning follows the chain. In phase 4 the payoff run moves too.

#include "GChainEffects.h"
#include "GStateFormat.h"

namespace GChainMotion {

/** What the motion needs of the level object besides its record. */
struct Context {
    /** 0 the menu's demo level, 1 the player's game. */
    int32_t nSlot = 1;
    /** The level phase (3 playing, 4 payoff run). */
    int32_t nPhase = 3;
    /** The frame's milliseconds (0 after the first tick of a frame). */
    double fElapsedMillis = 0;
    /** The pull-back of the two path heads (GLevel::_fHeadPull, its first two values). */
    double *lpHeadPull = nullptr;
};

/** One sub-step; sets the record's chain-settled flag when no wave has travel left. */
void moveBalls(GState &s, const Context &ctx, GChainEffects &effects);

}  // namespace GChainMotion
