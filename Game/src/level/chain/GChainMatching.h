#pragma once
// Runs of one colour in the chain, after every motion sub-step: a run of three or more that the
// player caused (a shot ball being inserted, or a ball where two parts of the chain met)
// explodes; so does a run the scanner bonus touches and a ball of the colour band's colour in
// its band. Exploding balls are cut out of their wave into a dying wave, which goes once their
// explosions have burnt out.

#include "GChainEffects.h"
#include "GStateFormat.h"

namespace GChainMatching {

/** A run that explodes: balls nFirst to nEnd - 1 of a wave, whether the player caused it and
 *  the launcher whose shot made it (-1: the wave's owner gets the credit). */
struct Run {
    int32_t nFirst = 0;
    int32_t nEnd = 0;
    bool bByPlayer = false;
    int32_t nShooter = -1;
};

/** The bonuses that make runs explode besides the player: the scanner sweeping a band of the
 *  screen, and the colour band that explodes its colour inside the band. */
struct Bonus {
    bool bScanner = false;
    bool bColorBand = false;
    int32_t nBandColor = -1;
    double fBandY = -10000;
};
/** The scanner and colour-band bonuses the record runs (in bonus slot 1). */
Bonus runningBonus(const GState &s);

/** Scans one moving wave rear to front: clears the balls' touched marks, sets the record's
 *  run-of-three flag and writes the runs that explode into lpRuns (room for 150); returns how
 *  many. */
int32_t scanWave(GState &s, int32_t nWave, const Bonus &bonus, Run *lpRuns);

/** The whole matching of one sub-step: scan, explosions, cutting and removal of dying waves;
 *  then the launchers' colours and the level's progress. Returns whether anything exploded. */
bool matchBalls(GState &s, int32_t nSlot, GChainEffects &effects);

/** Cuts the blocks of exploding balls out of the moving waves into dying waves (state 4). */
void splitDyingBlocks(GState &s);

/** Removes the dying waves none of whose balls is still exploding. */
void removeDeadWaves(GState &s);

}  // namespace GChainMatching
