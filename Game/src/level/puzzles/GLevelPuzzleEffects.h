#pragma once
// The level object's answer to what the puzzle grids ask: particles in the level's lists, the
// game's sounds, the score and reward texts of player 0, and the impact ball's detonation.

#include "GPuzzleEffects.h"

class GLevel;

class GLevelPuzzleEffects : public GPuzzleEffects {
public:
    explicit GLevelPuzzleEffects(GLevel &level) : _level(level) {}

    void explodeBall(const GPoint &point, int32_t nColor) override;
    void burstCell(const GPoint &point) override;
    void playSound(int32_t nSound) override;
    void detonateImpactBomb(int32_t nLauncher, int32_t nShot) override;
    void addToScore(int32_t nPlayer, int32_t nPoints) override;
    void showHitRewards(const GRectangle &cell, int32_t nCombo, int32_t nPoints) override;

private:
    GLevel &_level;
};
