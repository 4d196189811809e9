// Drawing the card layer in the phases that show cards, and the two-player card's launcher
// previews over it.

#include "GLevel.h"

#include "GLevelUi.h"
#include "KGraphic.h"
#include "KWidget.h"

namespace {

/** One player's preview: the insert, then the launcher, two balls and the launcher's top. */
void blitPreview(float ix, float iy, float fBlend, bool bPresent, float fPieceBlend, int32_t nLauncherPicture) {
    if (KGraphic *lpInsert = GLevelUi::picture(GLevelUi::kGfxInsert))
        lpInsert->stretchAlphaRect(0, 0, 242, 155, ix, iy, ix + 200, iy + 128, fBlend, 0, false, false, 0, 0);
    // A launcher that is not present still leaves its empty insert on the card.
    if (!bPresent)
        return;
    KGraphic *lpLauncher = GLevelUi::picture(nLauncherPicture);
    if (lpLauncher)
        lpLauncher->blitAlphaRectFxF(5, 85, 195, 169, ix + 5, iy + 31, 0, 1, fPieceBlend, false, false, 0, 0);
    if (KGraphic *lpBall = GLevelUi::picture(GLevelUi::kGfxBall12))
        lpBall->blitAlphaRectFxF(0, 0, 36, 36, ix + 84.5f, iy + 31, 0, 1, fPieceBlend, false, false, 0, 0);
    // This starts 28 below the first ball, which is 36 high, so it overlaps that ball by 8.
    if (KGraphic *lpBall = GLevelUi::picture(GLevelUi::kGfxBall56))
        lpBall->blitAlphaRectFxF(0, 0, 36, 36, ix + 84.5f, iy + 59, 0, 1, fPieceBlend, false, false, 0, 0);
    // Drawn last so that the launcher's top lies over both balls.
    if (lpLauncher)
        lpLauncher->blitAlphaRectFxF(77, -1, 129, 72, ix + 77, iy + 31, 0, 1, fPieceBlend, false, false, 0, 0);
}

} // namespace

// The previews are drawn after the widgets so that they lie over the card, and take its current
// offset and blend so that they follow it as it moves or fades.
void GLevel::blitCards() {
    int32_t n = _nPhase;
    bool bTwoPlayers = _lpTwoPlayerCard != nullptr;
    if (n == 1 || n == 2 || n == 5 || n == 6 || n == 7 || n == 10 || n == 11 || (n == 8 && bTwoPlayers))
        KWidget::blitAllWidgets(1);
    if (!bTwoPlayers || !(n == 1 || n == 8 || n == 10 || n == 11))
        return;
    float W = 0, Hp = 0;
    GLevelUi::pictureSize(GLevelUi::kGfxBigScreenBlank, W, Hp);
    KWidget *lpCard = _lpTwoPlayerCard;
    float b = lpCard->_fBlendingFactor;
    float px = lpCard->_fX + (GLevelUi::kScreenWidth - W) / 2;
    float py = lpCard->_fY + (GLevelUi::barTop() - Hp) / 2;
    const GState &s = state();
    // The blends multiply: a card at 0.5 with a preview blend of 0.5 draws the launcher and balls
    // at 0.25, the insert at 0.5.
    blitPreview(px + 73, py + 134, b, s.launcher[0].nState != -1, b * static_cast<float>(_fPreviewBlend[0]),
                GLevelUi::kGfxLauncher1);
    // 273 is the 73 margin plus the insert's width of 200, which mirrors the left column.
    blitPreview(px + W - 273, py + 134, b, s.launcher[1].nState != -1, b * static_cast<float>(_fPreviewBlend[1]),
                GLevelUi::kGfxLauncher2);
}
