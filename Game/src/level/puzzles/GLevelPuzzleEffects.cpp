// The puzzle grids' effects in the level.

#include "GLevelPuzzleEffects.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GLevelBursts.h"
#include "GLevelChainEffects.h"
#include "GParticleSystem.h"

#include <algorithm>
#include <cstdio>

namespace {

// Carries the puzzle rules' requests into the level: bursts go to its explosion list, sounds to
// the game, and score, reward texts and impact detonations to the level's own methods. The object
// holds just a reference to the level, so GLevel::movePuzzles can build one for a single tick, and
// it must not outlive that level.
constexpr int32_t kBurstBehavior = 1;
constexpr double kBurstColor[3] = {255, 255, 140};
constexpr double kRewardRise = 26;

} // namespace

// The clamp keeps the index inside the colour table, as the hit rules pass a cell's colour or a
// ball's kind unchecked: a colour of -1 bursts as colour 0.
void GLevelPuzzleEffects::explodeBall(const GPoint &point, int32_t nColor) {
    GLevelBursts::explodeBall(explosionList(_level), point, GLevel::_fBallBaseColor[std::clamp(nColor, 0, 10)], 1);
}

void GLevelPuzzleEffects::burstCell(const GPoint &point) {
    KList<GParticleSystem> &list = explosionList(_level);
    const double r = kBurstColor[0], g = kBurstColor[1], b = kBurstColor[2];
    GParticleSystem *lpLarge = new GParticleSystem(0, r, g, b, 128, 50, point, 36, 300, kBurstBehavior);
    GParticleSystem *lpBright = new GParticleSystem(1, r, g, b, 128, 10, point, 36, 300, kBurstBehavior);
    GParticleSystem *lpCore = new GParticleSystem(0, r, g, b, 128, 15, point, 0, 5, kBurstBehavior);
    lpLarge->_fStep = lpBright->_fStep = 1.5f;
    lpCore->_row.fZoom = 0.75f;
    lpCore->_row.fVxSpread = lpCore->_row.fVySpread = 0.1f;
    lpCore->reset();
    for (GParticleSystem *lpSystem : {lpLarge, lpBright, lpCore})
        list.addToTail(lpSystem);
}

void GLevelPuzzleEffects::playSound(int32_t nSound) { GGame::playSfx(nSound, true, 100); }

void GLevelPuzzleEffects::detonateImpactBomb(int32_t nLauncher, int32_t nShot) {
    _level.detonateImpactBomb(nLauncher, nShot);
}

void GLevelPuzzleEffects::addToScore(int32_t nPlayer, int32_t nPoints) { _level.addToScore(nPlayer, nPoints); }

void GLevelPuzzleEffects::showHitRewards(const GRectangle &cell, int32_t nCombo, int32_t nPoints) {
    GRectangle rect = cell;
    GReward *lpCombo = nullptr;
    // The combo text takes the cell's square and pushes the points up by 26: with the cell's top
    // at 100 they stand at 74. Below a combo of 3 the points take the square themselves and
    // lpCombo stays null.
    if (nCombo >= 3) {
        const char *lpszFormat = GApp::getMessage(G_MSG_PLAY_ROW);
        char szText[256];
        snprintf(szText, sizeof(szText), lpszFormat ? lpszFormat : "%d", nCombo);
        lpCombo = _level.addReward(rect, szText);
        rect.y1 -= kRewardRise;
        rect.y2 -= kRewardRise;
    }
    char szPoints[16];
    snprintf(szPoints, sizeof(szPoints), "%d", nPoints);
    _level.fixRewards(_level.addReward(rect, szPoints), lpCombo);
}
