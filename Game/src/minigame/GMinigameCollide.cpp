// Shots and shock rings against the balloons, once a logic tick: each floating balloon is tested
// at its position and at its copies across the playfield's edges, first against the flying shot
// of launcher 0 (then 1), then against every running ring.

#include "GMinigame.h"

#include "GGame.h"
#include "GLevel.h"
#include "GMinigameRules.h"

#include <cmath>

namespace {

constexpr int32_t kSfxPop = 4;
constexpr int32_t kSfxMine = 13;

double distance(const GPoint &a, double x, double y) { return std::hypot(a.x - x, a.y - y); }

} // namespace

void GMinigame::collide() {
    GLevel *lpLevel = GGame::_lpLevel;
    if (!lpLevel)
        return;
    const GState &level = lpLevel->state();
    GMinigameState &s = state();
    const double f = playfieldHeight();
    for (int32_t p = 0; p < 2; p++) {
        const GLauncher &launcher = level.launcher[p];
        const GPoint shot = launcher.shotPos[0];
        const bool bShotFlying = launcher.nState == 2;
        for (int32_t i = 0; i < GMinigameState::kBalloons; i++) {
            GMinigameBalloon &b = s.balloons[i];
            if (b.nState != 1)
                continue;
            const GSoundId nSound = b.nType == GMinigameState::kMine ? kSfxMine : kSfxPop;
            GPoint positions[4];
            const int32_t nPositions = GMinigameRules::wrappedPositions(b.fX, b.fY, f, positions);
            for (int32_t k = 0; k < nPositions && b.nState == 1; k++) {
                const GPoint &at = positions[k];
                if (b.nHitBy != p && bShotFlying && GMinigameRules::isShotHit(distance(at, shot.x, shot.y), b.fScale)) {
                    explodeBalloon(i, p, at, false);
                    GGame::playSfx(nSound, true, 100);
                }
                for (int32_t j = 0; j < GMinigameState::kBalloons && b.nState == 1; j++) {
                    const GMinigameBalloon &ring = s.balloons[j];
                    if (j == i || ring.nState == 0 || !ring.bRing)
                        continue;
                    if (GMinigameRules::isRingHit(distance(at, ring.fRingX, ring.fRingY), b.fScale, ring.fRingRadius)) {
                        explodeBalloon(i, p, at, true);
                        GGame::playSfx(nSound, true, 100);
                    }
                }
            }
        }
    }
}
