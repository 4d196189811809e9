#pragma once
// What a puzzle grid's rules need from the rest of the game while they change the record:
// particles, sounds, score, reward texts and the detonation of an impact ball. The level object
// answers it (GLevelPuzzleEffects); tests answer it with a recording fake.

#include "GGeometry.h"

#include <cstdint>

class GPuzzleEffects {
public:
    virtual ~GPuzzleEffects() = default;

    /** A ball bursting at a point, in a ball colour 0 to 10 (a cell hit, a ball used up). */
    virtual void explodeBall(const GPoint &point, int32_t nColor) = 0;
    /** A broken cell bursting when its grid blows up. */
    virtual void burstCell(const GPoint &point) = 0;
    /** A game sound (GSoundId). */
    virtual void playSound(int32_t nSound) = 0;
    /** An impact ball touching the grid goes off (once). */
    virtual void detonateImpactBomb(int32_t nLauncher, int32_t nShot) = 0;
    virtual void addToScore(int32_t nPlayer, int32_t nPoints) = 0;
    /** The texts over a hit cell's square: the combo ("PLAY_ROW" with nCombo) when nCombo is 3 or
     *  more, and the points above it, both kept on the screen. */
    virtual void showHitRewards(const GRectangle &cell, int32_t nCombo, int32_t nPoints) = 0;
};
