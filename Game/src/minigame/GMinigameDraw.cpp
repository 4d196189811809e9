// The balloons drawn once a frame from the balloon sheet (picture 148), each in a normal pass
// and, while it glows, an additive pass, at its position and at its copies across the edges of
// the playfield; they fade in with the screen while the start card leaves.

#include "GMinigame.h"

#include "GGame.h"
#include "GLevel.h"
#include "GMinigameIds.h"
#include "GMinigameRules.h"
#include "KGraphic.h"

#include <numbers>

namespace {

constexpr double kCell = 98;
constexpr float kColorBalloonAlpha = 0.8f;

} // namespace

void GMinigame::blitBalloons() {
    KGraphic *lpSheet = GGame::_lpGfx[GMinigameIds::kBalloonSheet];
    if (!lpSheet)
        return;
    if (_nPhase == G_MINIGAME_SETUP || _nPhase == G_MINIGAME_STARTUP_CARD)
        return;
    if (_nPhase == G_MINIGAME_TWO_PLAYER_SETUP || _nPhase == G_MINIGAME_TWO_PLAYER_CANCEL) {
        const GLevel *lpLevel = GGame::_lpLevel;
        if (!lpLevel || !lpLevel->_state[lpLevel->_nActiveState == 1 ? 1 : 0].bMinigame)
            return;
    }
    const float g = _nPhase == G_MINIGAME_STARTUP_LEAVING ? (_screenFade._fFadeValue - 0.5f) * 2 : 1.0f;
    const double f = playfieldHeight();
    const GMinigameState &s = state();
    for (const GMinigameBalloon &b : s.balloons) {
        if (b.nState == 0)
            continue;
        const bool bMine = b.nType == GMinigameState::kMine;
        const float fAlpha[2] = {b.fAlpha * g * (bMine ? 1 : kColorBalloonAlpha), b.fGlow * g};
        const float fAngle = float((b.fAngle + std::numbers::pi / 2) * (-180 / std::numbers::pi));
        const int32_t nType = b.nType < 0 || b.nType > GMinigameState::kMine ? 0 : b.nType;
        const float sx = float((nType % 3) * 110 + 13), sy = float((nType / 3) * 104 + 3);
        GPoint positions[4];
        const int32_t nPositions = GMinigameRules::wrappedPositions(b.fX, b.fY, f, positions);
        for (int32_t nPass = 0; nPass < 2; nPass++) {
            if (fAlpha[nPass] <= 0)
                continue;
            if (nPass == 1)
                lpSheet->setAlphaMode(0);
            for (int32_t k = 0; k < nPositions; k++)
                lpSheet->blitAlphaRectFxF(sx, sy, sx + float(kCell), sy + float(kCell), float(positions[k].x - 49),
                                          float(positions[k].y - 49), fAngle, b.fScale, fAlpha[nPass]);
            if (nPass == 1)
                lpSheet->setAlphaMode(1);
        }
    }
}
