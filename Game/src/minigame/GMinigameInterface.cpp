// The minigame's bar at the bottom of the screen: the Menu button and the score and coin
// counters (the level's), and a gauge that fills from its right end as colour balloons pop.

#include "GMinigame.h"

#include "GGame.h"
#include "GLevel.h"
#include "GLevelUi.h"
#include "GMinigameRules.h"
#include "KGraphic.h"
#include "KWidget.h"

// Rebuilds the bar from scratch: any earlier one is destroyed first, so a repeated call leaves a
// single widget tree. Without a root widget the pointers stay null, which tick and moveInterface
// check for.
void GMinigame::createInterface() {
    destroyInterface();
    KWidget *lpRoot = GGame::_lpWidRoot;
    if (!lpRoot)
        return;
    // These only seed the counters, zero without a level; tick then sets them from the level's
    // state.
    int32_t nScore = 0, nCoins = 0;
    if (GLevel *lpLevel = GGame::_lpLevel) {
        nScore = lpLevel->state().nScore[0];
        nCoins = lpLevel->state().nCoins[0];
    }
    _lpInterface = new KWidget(lpRoot, 0, 0, GLevelUi::kScreenWidth, GLevelUi::kScreenHeight, 1.0f);
    const GLevelUi::GBarWidgets bar = GLevelUi::makeBarWidgets(_lpInterface, nScore, nCoins);
    _lpMenuButton = bar.lpMenuButton;
    _lpScoreNumber = bar.lpScoreNumber;
    _lpCoinsNumber = bar.lpCoinsNumber;
}

void GMinigame::destroyInterface() {
    if (!_lpInterface)
        return;
    // The button and counters were built under this widget, so their pointers are cleared with it
    // and not deleted separately.
    delete _lpInterface;
    _lpInterface = nullptr;
    _lpMenuButton = nullptr;
    _lpScoreNumber = nullptr;
    _lpCoinsNumber = nullptr;
}

void GMinigame::blitInterface() {
    GLevelUi::blitBar();
    KWidget::blitAllWidgets(0);
    KGraphic *lpPieces = GLevelUi::picture(GLevelUi::kGfxInterface);
    // Without the picture only the gauge is lost, as the bar and widgets are already drawn.
    if (!lpPieces)
        return;
    const float T = GLevelUi::barTop();
    // A fixed 38 by 38 piece, drawn before the gauge pieces so that they land over it where they
    // overlap.
    lpPieces->blitAlphaRectFxF(414, 448, 452, 486, 481, T + 5, 0, 1, 1);
    const GMinigameState &s = state();
    // gaugePieces must never write more than six entries here.
    GMinigameRules::GGaugePiece pieces[6];
    const int32_t nPieces = GMinigameRules::gaugePieces(s.nColorLeft, s.nColorTotal, pieces);
    for (int32_t i = 0; i < nPieces; i++) {
        const GMinigameRules::GGaugePiece &p = pieces[i];
        lpPieces->blitAlphaRectFxF(float(p.sx1), float(p.sy1), float(p.sx2), float(p.sy2), float(p.x), T + float(p.y),
                                   0, 1, float(p.fAlpha));
    }
}
