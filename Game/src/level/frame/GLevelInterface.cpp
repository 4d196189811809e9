// The interface bar at the bottom of a level: the Menu button, the score and coin counters, the
// help page beside it, the bar's drawing, the scanner line, and the counting of score and coins.

#include "GLevel.h"

#include "GGame.h"
#include "GMessageIds.h"
#include "GLevelHelp.h"
#include "GLevelUi.h"
#include "GWidgetNumber.h"
#include "KGraphic.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

namespace {

/** Adds to a counter the way the record keeps it: 32 bits that wrap rather than overflow. */
void addWrapping(int32_t &nCounter, uint32_t nAmount) {
    nCounter = static_cast<int32_t>(static_cast<uint32_t>(nCounter) + nAmount);
}

} // namespace

void GLevel::createInterface() {
    destroyInterface();
    if (!_lpWidRoot)
        return;
    GState &s = state();
    _lpInterface = new KWidget(_lpWidRoot, 0, 0, GLevelUi::kScreenWidth, GLevelUi::kScreenHeight, 1.0f);
    const GLevelUi::GBarWidgets bar = GLevelUi::makeBarWidgets(_lpInterface, s.nScore[0], s.nCoins[0]);
    _lpMenuButton = bar.lpMenuButton;
    _lpScoreNumber = bar.lpScoreNumber;
    _lpCoinsNumber = bar.lpCoinsNumber;

    // The help page sits beside the interface, above the screen until the pause menu opens it.
    _lpHelpGraphic = new KWidgetGraphic(_lpWidRoot, 0, -GLevelUi::kScreenHeight, GLevelUi::kScreenWidth,
                                        GLevelUi::kScreenHeight, 0.0f);
    _lpHelpGraphic->setGraphic(GLevelUi::picture(GLevelUi::kGfxHelpPage), 0, 0, 0, 0);
    _lpHelpGraphic->_bSpliced = true;
    _lpHelpGraphic->setVisibility(false);
    _lpHelpGraphic->_bActive = false;
    _lpHelpGraphic->setLayer(3);
    if (_lpHelp)
        _lpHelp->createWidgets(_lpHelpGraphic);
}

void GLevel::destroyInterface() {
    if (_lpHelpGraphic) {
        if (_lpHelp)
            _lpHelp->destroyWidgets();
        delete _lpHelpGraphic;
        _lpHelpGraphic = nullptr;
    }
    if (_lpInterface) {
        delete _lpInterface;
        _lpInterface = nullptr;
        _lpScoreNumber = nullptr;
        _lpScoreNumber2 = nullptr;
        _lpCoinsNumber = nullptr;
        _lpMenuButton = nullptr;
    }
}

void GLevel::addToScore(int32_t nPlayer, int32_t nPoints) {
    if (nPlayer != 0 && nPlayer != 1)
        return;
    GState &s = state();
    addWrapping(s.nScore[nPlayer], static_cast<uint32_t>(nPoints));
    GWidgetNumber *lpCounter = nPlayer == 0 ? _lpScoreNumber : _lpScoreNumber2;
    if (lpCounter)
        lpCounter->setNumber(static_cast<uint32_t>(s.nScore[nPlayer]));
}

void GLevel::addToCoins(int32_t nPlayer, int32_t nCoins) {
    if (nPlayer != 0 && nPlayer != 1)
        return;
    GState &s = state();
    addWrapping(s.nCoins[nPlayer], static_cast<uint32_t>(nCoins));
    if (nPlayer == 0 && _lpCoinsNumber)
        _lpCoinsNumber->setNumber(static_cast<uint32_t>(s.nCoins[0]));
}

void GLevel::blitInterface() {
    float H = GLevelUi::barHeight();
    float T = GLevelUi::kScreenHeight - H;
    GLevelUi::blitBar();
    if (KGraphic *lpPieces = GLevelUi::picture(GLevelUi::kGfxInterface)) {
        lpPieces->blitAlphaRectFxF(59, 209, 101, 241, 479, T + 7, 0, 1, 1, false, false, 0, 0);
        lpPieces->blitAlphaRectFxF(264, 393, 414, 413, 524, T + 12, 0, 1, 1, false, false, 0, 0);
    }
    KWidget::blitAllWidgets(0);
}

void GLevel::blitScanner() {
    // The scanners run in the bonus slot of their group: the kind, the colour and the sweep.
    const GBonusSlot &slot = state().bonus[1];
    int32_t nKind = slot.nKind;
    double y = slot.fSweep;
    if ((nKind != 3 && nKind != 4) || y < -9)
        return;
    float r = 0.7f, g = 0.9f, b = 1.0f;
    if (nKind == 4) {
        int32_t nColor = slot.nColor;
        r = g = b = 1.0f;
        if (nColor >= 0 && nColor <= 10) {
            r = static_cast<float>(_fBallBaseColor[nColor][0] / 255);
            g = static_cast<float>(_fBallBaseColor[nColor][1] / 255);
            b = static_cast<float>(_fBallBaseColor[nColor][2] / 255);
        }
    }
    float fy = static_cast<float>(y);
    if (KGraphic *lpLines = GGame::_lpGammaGraphics) {
        lpLines->setAlphaMode(0);
        for (int32_t nGap = -2; nGap <= 2; nGap++) {
            float fAlpha = 1.0f - static_cast<float>(nGap < 0 ? -nGap : nGap) / 3.0f;
            lpLines->drawLine(0, fy + nGap, GLevelUi::kScreenWidth, fy + nGap, r, g, b, fAlpha);
        }
        lpLines->setAlphaMode(1);
    }
    if (KGraphic *lpCap = GLevelUi::picture(GLevelUi::kGfxNozzle)) {
        lpCap->blitAlphaRectFxF(0, 0, 19, 19, 0, fy - 9, 0, 1, 1, false, false, 0, 0);
        lpCap->blitAlphaRectFxF(0, 0, 19, 19, 781, fy - 9, 0, 1, 1, true, false, 0, 0);
    }
}

void GLevel::blitCursors() {}
