// Dealing a new minigame: the world of the level decides how many colour balloons and mines
// float, each at a random place, heading and speed; the statistics start from zero.

#include "GMinigame.h"

#include "GGame.h"
#include "GLevel.h"
#include "GMinigameRules.h"

#include <cmath>
#include <cstring>
#include <numbers>

void GMinigame::setup() {
    GLevel *lpLevel = GGame::_lpLevel;
    // Without a level there is no world to deal for, so the previous state stays untouched.
    if (!lpLevel)
        return;
    GState &level = lpLevel->state();
    int32_t nWorld = 1, nLevelInWorld = 1;
    GGame::getLocation(level.nLevel, nWorld, nLevelInWorld);
    const GMinigameRules::GBalloonCounts counts = GMinigameRules::countsForWorld(nWorld);
    const double f = playfieldHeight();

    _nActiveState = lpLevel->_nActiveState;
    GMinigameState &s = state();
    s.nToSpawn = counts.nColors + counts.nMines;
    s.bCleared = 0;
    memset(s.nStat, 0, sizeof(s.nStat));
    level.nStat[2] = level.nStat[5] = 0;
    s.nColorLeft = s.nColorTotal = 0;
    // Must run before the first allocateBalloon below: it marks all balloons free, so none from an
    // earlier minigame survives into this one.
    GMinigameRules::linkFreeList(s);
    _nWaitingCoins = 0;

    for (int32_t i = 0; i < s.nToSpawn; i++) {
        const int32_t nIndex = allocateBalloon();
        // A balloon that gets no slot is skipped. The colour counts grow only for balloons really
        // dealt, while nToSpawn keeps the planned number.
        if (nIndex == -1)
            continue;
        GMinigameBalloon &b = s.balloons[nIndex];
        b.nState = 1;
        b.nHitBy = -1;
        // Mines are dealt first: in world 4, passes 0 and 1 make mines and passes 2 to 9 colour
        // balloons.
        if (i < counts.nMines) {
            b.nType = GMinigameState::kMine;
        } else {
            // unit() can return exactly 1, which gives 5, the mine's type; the remainder folds it
            // back to 0.
            b.nType = int32_t(GMinigameRules::unit() * 5) % 5;
            s.nColorLeft++;
            s.nColorTotal++;
            s.nStat[5]++;
        }
        b.fX = GMinigameRules::unit() * GMinigameRules::kScreenWidth;
        b.fY = GMinigameRules::unit() * f;
        // Speeds run from 0.3 to 2 pixels per tick, so no balloon stands still.
        const double fSpeed = 0.3 + GMinigameRules::unit() * 1.7;
        const double fAngle = GMinigameRules::unit() * 2 * std::numbers::pi;
        b.fSpeed = fSpeed;
        b.fAngle = fAngle;
        b.fVX = fSpeed * std::cos(fAngle);
        b.fVY = fSpeed * std::sin(fAngle);
        b.fAlpha = 1;
        b.fGlow = 0;
        b.fScale = 1;
        b.bRing = 0;
        b.fRingRadius = b.fRingSpeed = b.fRingTimer = 0;
        // With no ring running, its centre is parked far outside the playfield.
        b.fRingX = b.fRingY = -10000;
    }
}
