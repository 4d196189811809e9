// The help demonstration's sprites: a picture rectangle, or a ball at its rolling frame.

#include "GHelpDemo.h"

#include "GBallSprites.h"
#include "GGame.h"
#include "KGraphic.h"
#include "KWidget.h"

namespace GHelpDraw {

void sprite(int32_t nPicture, float x1, float y1, float x2, float y2, float x, float y, float fAngle, float fZoom,
            float fBlend) {
    // The range test has to come before the table is indexed; it also lets callers pass a negative
    // number for no picture.
    if (nPicture < 0 || nPicture >= GResources::kGfxCount || fBlend <= 0)
        return;
    if (KGraphic *lpPicture = GGame::_lpGfx[nPicture])
        lpPicture->blitAlphaRectFxF(x1, y1, x2, y2, x, y, fAngle, fZoom, fBlend);
}

void ball(int32_t nColor, int32_t nFrame, float x, float y, float fAngle, float fBlend) {
    const GBallSprites::GSprite cell = GBallSprites::colorFrame(nColor, nFrame);
    // A negative picture means that there is no sprite for this colour and frame.
    if (cell.nPicture < 0)
        return;
    const auto sx = static_cast<float>(cell.sx), sy = static_cast<float>(cell.sy);
    const auto fSize = static_cast<float>(GBallSprites::kBallSize), fHalf = static_cast<float>(GBallSprites::kBallHalf);
    // Moves from the ball's centre to the top-left corner that sprite expects.
    sprite(cell.nPicture, sx, sy, sx + fSize, sy + fSize, x - fHalf, y - fHalf, fAngle, 1, fBlend);
}

// The block number indexes the table unchecked, so callers must keep it within 0 to 6. The factor
// replaces the container's blend and does not include the frame's alpha.
void setBlockFactor(int32_t nBlock, double fFactor) {
    if (KWidget *lpContainer = GGame::_lpWidHelpTextContainer[nBlock])
        lpContainer->setBlendingFactor(static_cast<float>(fFactor));
}

} // namespace GHelpDraw
