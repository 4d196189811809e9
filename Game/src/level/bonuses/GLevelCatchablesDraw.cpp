// Drawing the falling bonus items: each slot's sparkles, then its token wobbling as it falls: a
// turning coin, a five-coin token, or the token base with its kind's animation.

#include "GLevel.h"

#include "GCatchableRules.h"
#include "GGame.h"
#include "GParticleSystem.h"
#include "KGraphic.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kBasePicture = 125;
constexpr int32_t kFirstAnimPicture = 126;
constexpr int32_t kCoinPicture = 130;
constexpr int32_t kFrames = 36;
constexpr int32_t kCellsPerPicture = 144;
constexpr int32_t kAnimPerRow = 12;
constexpr float kAnimCell = 42;
constexpr float kBaseSize = 60;
constexpr float kAnimInset = 9;
constexpr float kCoinCell = 50;
constexpr int32_t kCoinsPerRow = 10;
constexpr float kFiveCoinsTop = 200;

/** The animation frame 0 to 35 of a frame counter (any value a saved game may hold). */
int32_t frameOf(double fFrame) {
    // A counter of 40 gives frame 4. A negative one keeps its sign through fmod, and an infinite
    // or NaN one gives NaN; both fail the range test and show frame 0.
    const double f = std::fmod(fFrame, kFrames);
    return f >= 0 && f < kFrames ? static_cast<int32_t>(f) : 0;
}

void draw(int32_t nPicture, float sx, float sy, float fSize, float x, float y, float fAngle, float fAlpha) {
    // A picture that is not loaded is skipped without drawing.
    if (KGraphic *lpGraphic = GGame::_lpGfx[nPicture])
        lpGraphic->blitAlphaRectFxF(sx, sy, sx + fSize, sy + fSize, x, y, fAngle, 1, fAlpha);
}

void drawToken(const GCatchable &item) {
    const int32_t nKind = item.nKind;
    // This test must come first, because the kind is used further down as an index into the
    // animation table.
    if (!GCatchableRules::isKind(nKind))
        return;
    const GPoint pos = item.pos;
    const float x = static_cast<float>(pos.x - item.fRadius);
    const float y = static_cast<float>(pos.y - item.fRadius);
    // The spin is in degrees and swings the token by at most 5 either way: 90 gives 5, 270 gives
    // -5.
    const float fAngle = static_cast<float>(5 * std::sin(item.fSpin * std::numbers::pi / 180));
    const int32_t nFrame = frameOf(item.fFrame);
    if (nKind == GCatchableRules::kCoin) {
        // The coin's frames run backwards: frame 0 shows cell 35, which is column 5 of row 3, at
        // (250, 150).
        const int32_t f = kFrames - 1 - nFrame;
        draw(kCoinPicture, kCoinCell * (f % kCoinsPerRow), kCoinCell * (f / kCoinsPerRow), kCoinCell, x, y, fAngle,
             item.fAlpha);
    } else if (nKind == GCatchableRules::kFiveCoins) {
        // The small cells begin at y 200, just below the coin's four rows of 50; frame 13 is at
        // (42, 242).
        draw(kCoinPicture, kAnimCell * (nFrame % kAnimPerRow), kFiveCoinsTop + kAnimCell * (nFrame / kAnimPerRow),
             kAnimCell, x, y, fAngle, item.fAlpha);
    } else {
        // The base goes first so that the animation lies on top. The inset of 9 centres a 42 cell
        // on the 60 base.
        draw(kBasePicture, 0, 0, kBaseSize, x, y, fAngle, item.fAlpha);
        // Cells are numbered through all animation pictures, four animations to a picture.
        // Animation 5 at frame 10 is cell 190: cell 46 of picture 127, at (420, 126). Numbers
        // above 15 would run into the coin picture.
        const int32_t a = GLevel::_nCatchableBonusAnim[nKind] * kFrames + nFrame;
        const int32_t nCell = a % kCellsPerPicture;
        draw(kFirstAnimPicture + a / kCellsPerPicture, kAnimCell * (nCell % kAnimPerRow),
             kAnimCell * (nCell / kAnimPerRow), kAnimCell, x + kAnimInset, y + kAnimInset, fAngle, item.fAlpha);
    }
}

} // namespace

void GLevel::blitCatchables() {
    GState &s = state();
    for (int32_t i = 0; i < GState::kMaxCatchables; i++) {
        // Sparkles are drawn for empty slots too, so those left by a vanished item can finish, and
        // before the token so that it covers them.
        GParticleSystem::blitList(_trails[i]);
        if (s._catchable[i].nState != 0)
            drawToken(s._catchable[i]);
    }
}
