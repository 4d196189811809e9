// The cards a level shows at its start and end: the start card with the level's number and
// name, the completion card with its statistics and buttons, and the game-over card. Each is
// built off screen; the phase logic slides it in and out. A result card's buttons answer the
// keys too once it has come to rest on the screen: Return its forward button, Esc its menu button.

#include "GLevel.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevelUi.h"
#include "GText.h"
#include "GWidgetNumber.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

namespace {

constexpr float kLevelNameWidth = 370;
constexpr float kLevelNameZoomStep = 0.0125f;

/** How far the start card's label is raised in the language. */
float startLabelRise() {
    if (GLevelUi::isLanguage("italian") || GLevelUi::isLanguage("swedish"))
        return 2;
    if (GLevelUi::isLanguage("japanese"))
        return 4;
    return 0;
}

} // namespace

void GLevel::createStartupCard() {
    destroyStartupCard();
    if (!_lpWidRoot)
        return;
    float W = 0, Hp = 0;
    KWidgetGraphic *lpCard = GLevelUi::makeCard(_lpWidRoot, _lpStartupCard, GLevelUi::kGfxStartupCard, false, 0, W, Hp);
    float fLeft = (W - 168) / 2;

    const float fLabelY = GLevelUi::isLanguage("korean") ? 94 : 96 - startLabelRise();
    // The label ends a space before the number, as the words of a line do, whatever its width.
    const float fNumberX = fLeft + 111;
    const char *lpszLabel = GLevelUi::message(G_MSG_LEVELSTART_LEVEL);
    GText *lpBig = GGame::_lpFontBig;
    const float fLabelX = fNumberX - GLevelUi::textWidth(lpBig, " ") - GLevelUi::textWidth(lpBig, lpszLabel);
    GLevelUi::makeText(lpCard, fLabelX, fLabelY, 111, 36, lpBig, lpszLabel);
    _lpStartupLevelNumber = GLevelUi::makeNumber(lpCard, fNumberX, 98, 57, 36, 3);

    // The level's name in capitals, shrunk until it fits (its style is the font's own size).
    int32_t nLevel = state().nLevel;
    if (nLevel < 1 || nLevel > kLastLevel)
        nLevel = nLevel < 1 ? 1 : kLastLevel;
    char szName[256];
    GApp::strToUpper(szName, GLevelUi::message(G_MSG_LEVEL_01 - 1 + static_cast<uint32_t>(nLevel)), sizeof(szName));
    GText *lpFont = GLevelUi::isCJK() ? GGame::_lpFontSmall : GGame::_lpFontBig;
    float fZoom = 1.0f;
    while (fZoom > kLevelNameZoomStep && GLevelUi::textWidth(lpFont, szName, -2, fZoom) > kLevelNameWidth)
        fZoom -= kLevelNameZoomStep;
    float fWidth = GLevelUi::textWidth(lpFont, szName, -2, fZoom);
    KWidgetText *lpName = GLevelUi::makeText(lpCard, (W - fWidth) / 2, 146, fWidth, 36, lpFont, szName);
    lpName->setKerning(-2);
    lpName->fitZoom(fZoom);
}

void GLevel::destroyStartupCard() {
    delete _lpStartupCard;
    _lpStartupCard = nullptr;
    _lpStartupLevelNumber = nullptr;
}

void GLevel::createCompletionCard() {
    destroyCompletionCard();
    if (!_lpWidRoot)
        return;
    float W = 0, Hp = 0;
    KWidgetGraphic *lpCard =
        GLevelUi::makeCard(_lpWidRoot, _lpCompletionCard, GLevelUi::kGfxCompletionCard, true, 2, W, Hp);
    _lpCompletionCaption =
        GLevelUi::makeCenteredText(lpCard, 0, W, 61, 36, GGame::_lpFontBig, GLevelUi::message(G_MSG_LEVELUP_CAPTION));

    // Score, coins, bonuses caught (of those released), waves survived and the best combo.
    static const int32_t kDigits[5] = {10, 4, 3, 3, 3};
    GText *lpSmall = GGame::_lpFontSmall;
    for (int32_t r = 0; r < 5; r++) {
        float y = 110.0f + 38.0f * r;
        const char *lpszLabel = GLevelUi::message(G_MSG_LEVELUP_STAT1 + static_cast<uint32_t>(r));
        float fLabelWidth = GLevelUi::textWidth(lpSmall, lpszLabel);
        GLevelUi::makeText(lpCard, W / 2 - 21 - fLabelWidth, y, fLabelWidth, 24, lpSmall, lpszLabel);
        float x = W / 2 - 1;
        float fNumberWidth = 19.0f * kDigits[r];
        _lpCompletionStat[r] = GLevelUi::makeNumber(lpCard, x, y, fNumberWidth, 36, kDigits[r]);
        float fAfter = x + fNumberWidth + 10;
        if (r == 2) {
            float fSlash = GLevelUi::textWidth(lpSmall, "/");
            GLevelUi::makeText(lpCard, fAfter, y + 3, fSlash, 24, lpSmall, "/");
            _lpCompletionStatMax = GLevelUi::makeNumber(lpCard, fAfter + fSlash + 10, y, 19.0f * 3, 36, 3);
        } else if (r == 3 || r == 4) {
            const char *lpszUnit = GLevelUi::message(r == 3 ? G_MSG_LEVELUP_WAVES_PLURAL : G_MSG_LEVELUP_BALLS_PLURAL);
            KWidgetText *lpUnit = GLevelUi::makeText(lpCard, fAfter, y + 3, GLevelUi::textWidth(lpSmall, lpszUnit), 24,
                                                     lpSmall, lpszUnit);
            (r == 3 ? _lpCompletionWavesText : _lpCompletionBallsText) = lpUnit;
        }
    }

    float y = Hp - 112;
    _lpCompletionOk = GLevelUi::makeCardButton(lpCard, W - 246, y, 1.0f, GLevelUi::message(G_MSG_LEVELUP_OK), -3);
    _lpCompletionMenu = GLevelUi::makeCardButton(lpCard, 100, y, 1.0f, GLevelUi::message(G_MSG_LEVELUP_MENU), -3);
    _lpCompletionReplay =
        GLevelUi::makeCardButton(lpCard, -10000, y, 0.0f, GLevelUi::message(G_MSG_GAMEOVER_REPLAY), -3);
    // Return goes on, Esc back to the menu.
    _lpCompletionOk->answerKey(K_KEY_RETURN);
    _lpCompletionMenu->answerKey(K_KEY_ESCAPE);
    // The labels of the buttons shown at one size: the smallest that fits each on its button.
    if (state().bTutorial) {
        // The tutorial also offers to play it again: three buttons side by side.
        _lpCompletionMenu->setPosition(70, y, 144, 45);
        _lpCompletionReplay->setPosition(224, y, 144, 45);
        _lpCompletionReplay->setBlendingFactor(1.0f);
        _lpCompletionOk->setPosition(378, y, 144, 45);
        KWidgetFit::fitButtonLabels({_lpCompletionMenu, _lpCompletionReplay, _lpCompletionOk});
    } else {
        KWidgetFit::fitButtonLabels({_lpCompletionMenu, _lpCompletionOk});
    }
}

void GLevel::destroyCompletionCard() {
    delete _lpCompletionCard;
    _lpCompletionCard = nullptr;
    _lpCompletionCaption = nullptr;
    for (GWidgetNumber *&lpStat : _lpCompletionStat)
        lpStat = nullptr;
    _lpCompletionStatMax = nullptr;
    _lpCompletionWavesText = _lpCompletionBallsText = nullptr;
    _lpCompletionOk = _lpCompletionMenu = _lpCompletionReplay = nullptr;
}

void GLevel::createGameOverCard() {
    destroyGameOverCard();
    if (!_lpWidRoot)
        return;
    float W = 0, Hp = 0;
    KWidgetGraphic *lpCard =
        GLevelUi::makeCard(_lpWidRoot, _lpGameOverCard, GLevelUi::kGfxGameOverCard, false, 0, W, Hp);
    GLevelUi::makeCenteredText(lpCard, 0, W, 80, 36, GGame::_lpFontBig, GLevelUi::message(G_MSG_GAMEOVER_CAPTION));
    _lpGameOverReplay =
        GLevelUi::makeCardButton(lpCard, 100, Hp - 135, 1.0f, GLevelUi::message(G_MSG_GAMEOVER_REPLAY), -2);
    _lpGameOverMenu =
        GLevelUi::makeCardButton(lpCard, W - 246, Hp - 135, 1.0f, GLevelUi::message(G_MSG_LEVELUP_MENU), -2);
    // Return plays the level again, Esc goes back to the menu.
    _lpGameOverReplay->answerKey(K_KEY_RETURN);
    _lpGameOverMenu->answerKey(K_KEY_ESCAPE);
    KWidgetFit::fitButtonLabels({_lpGameOverReplay, _lpGameOverMenu});
}

void GLevel::destroyGameOverCard() {
    delete _lpGameOverCard;
    _lpGameOverCard = nullptr;
    _lpGameOverReplay = _lpGameOverMenu = nullptr;
}
