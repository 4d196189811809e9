// The two cards no transition of a one-player level shows: the new-score card, with the
// player's name in its title and a framed score, and the two-player set-up card, with each
// player's column, its message panels and its launcher previews.

#include "GLevel.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevelUi.h"
#include "GText.h"
#include "GTextLine.h"
#include "GWidgetNumber.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr float kTitleZoomStep = 0.125f;
constexpr float kColumnWidth = 200;

/** The new-score title: the message formatted with the active player's name, in capitals. A
 *  text that does not take exactly the name is shown as it is. */
void newScoreTitle(char *lpszTitle, int32_t nSize) {
    const char *lpszName = "";
    if (GGame::_nActivePlayer >= 0 && GGame::_nActivePlayer < GGame::kPlayerCount)
        lpszName = GGame::_player[GGame::_nActivePlayer].szName;
    const char *lpszFormat = GLevelUi::message(G_MSG_PLAY_NEW_SCORE);
    char szArgs[8];
    char szText[256];
    if (GApp::readPlaceholders(lpszFormat, szArgs, sizeof(szArgs)) && strcmp(szArgs, "s") == 0)
        snprintf(szText, sizeof(szText), lpszFormat, lpszName);
    else
        snprintf(szText, sizeof(szText), "%s", lpszFormat);
    GApp::strToUpper(lpszTitle, szText, nSize);
}

/** A paragraph as one label per line, wrapped in a column. */
void makeParagraph(KWidget *lpParent, float x, float y, float fWidth, float fLineHeight, float fZoom,
                   const char *lpszText) {
    GText *lpFont = GGame::_lpFontSmall;
    const char *lpszCursor = lpszText;
    GTextLine line;
    do {
        line.read(lpszCursor, lpFont, 0, fZoom, fWidth, !GLevelUi::isCJK(), true);
        KWidgetText *lpLine = GLevelUi::makeText(lpParent, x, y, fWidth, fLineHeight, lpFont, line.szText);
        lpLine->setZoom(fZoom);
        y += fLineHeight;
    } while (*lpszCursor);
}

/** The columns' messages: lines 24 apart (a message of three lines ends above the Back button). */
constexpr float kMessageLineHeight = 24;
/** The Back button's top above the picture's bottom: 32 lower than it was (112), where the second
 *  line of a message crossed it. */
constexpr float kCancelAboveBottom = 80;

/** A panel covering the card's picture with a message in a player's column. */
KWidget *makePanel(KWidget *lpPicture, float W, float Hp, float x, float fZoom, uint32_t nMessage, bool bShown) {
    auto *lpPanel = new KWidget(lpPicture, 0, 0, W, Hp, bShown ? 1.0f : 0.0f);
    makeParagraph(lpPanel, x, 261, kColumnWidth, kMessageLineHeight, fZoom, GLevelUi::message(nMessage));
    return lpPanel;
}

} // namespace

void GLevel::createNewScoreCard() {
    destroyNewScoreCard();
    if (!_lpWidRoot)
        return;
    float W = 0, Hp = 0;
    KWidgetGraphic *lpCard =
        GLevelUi::makeCard(_lpWidRoot, _lpNewScoreCard, GLevelUi::kGfxGameOverCard, false, 0, W, Hp);

    char szTitle[256];
    newScoreTitle(szTitle, sizeof(szTitle));
    GText *lpBig = GGame::_lpFontBig;
    float fZoom = 1.0f;
    while (fZoom > kTitleZoomStep && GLevelUi::textWidth(lpBig, szTitle, 0, fZoom) > W - 140)
        fZoom -= kTitleZoomStep;
    GLevelUi::makeCenteredText(lpCard, 0, W, 91, 36, lpBig, szTitle, 0, fZoom)->_bAnchored = true;

    // The score's frame: a left end, seven middle pieces and a right end of interface.tga.
    KGraphic *lpPieces = GLevelUi::picture(GLevelUi::kGfxInterface);
    float x0 = (W - 190) / 2 - 4;
    auto piece = [&](float x, float fSourceX, float fWidth) {
        auto *lpPiece = new KWidgetGraphic(lpCard, x, 145, fWidth, 37, 1.0f);
        lpPiece->setGraphic(lpPieces, fSourceX, 439, fWidth, 37);
    };
    piece(x0, 270, 20);
    for (int32_t i = 0; i < 7; i++)
        piece(x0 + 20 + 20.0f * i, 290, 20);
    piece(x0 + 160, 317, 38);
    _lpNewScoreNumber = GLevelUi::makeNumber(lpCard, (W - 190) / 2, 149, 190, 36, 10);
}

void GLevel::destroyNewScoreCard() {
    delete _lpNewScoreCard;
    _lpNewScoreCard = nullptr;
    _lpNewScoreNumber = nullptr;
}

void GLevel::createTwoPlayerMouseSetupCard() {
    destroyTwoPlayerMouseSetupCard();
    if (!_lpWidRoot)
        return;
    float W = 0, Hp = 0;
    KWidgetGraphic *lpCard =
        GLevelUi::makeCard(_lpWidRoot, _lpTwoPlayerCard, GLevelUi::kGfxBigScreenBlank, true, 0, W, Hp);
    float fZoom = GLevelUi::isLanguage("japanese") ? 0.75f : GLevelUi::isLanguage("korean") ? 0.85f : 1.0f;
    GLevelUi::makeCenteredText(lpCard, 0, W, 61, 36, GGame::_lpFontBig, GLevelUi::message(G_MSG_2PSETUP_CAPTION),
                     GLevelUi::isLanguage("german") ? -2.0f : 0.0f, fZoom)
        ->_bAnchored = true;
    float fColumn2 = W - 273;
    GLevelUi::makeCenteredText(lpCard, 73, kColumnWidth, 116, 28, GGame::_lpFontSmall,
                               GLevelUi::message(G_MSG_2PSETUP_PLAYER1_NAME), 0, 0.71f)
        ->_bAnchored = true;
    GLevelUi::makeCenteredText(lpCard, fColumn2, kColumnWidth, 116, 28, GGame::_lpFontSmall,
                     GLevelUi::message(G_MSG_2PSETUP_PLAYER2_NAME), 0, 0.75f)
        ->_bAnchored = true;
    _lpTwoPlayerAction1 = makePanel(lpCard, W, Hp, 73, 0.75f, G_MSG_2PSETUP_PLAYER_ACTION, true);
    _lpTwoPlayerDone1 = makePanel(lpCard, W, Hp, 73, 0.75f, G_MSG_2PSETUP_PLAYER_DONE, false);
    _lpTwoPlayerAction2 = makePanel(lpCard, W, Hp, fColumn2, 0.71f, G_MSG_2PSETUP_PLAYER_ACTION, false);
    _lpTwoPlayerDone2 = makePanel(lpCard, W, Hp, fColumn2, 0.71f, G_MSG_2PSETUP_PLAYER_DONE, false);
    _lpTwoPlayerWait2 = makePanel(lpCard, W, Hp, fColumn2, 0.71f, G_MSG_2PSETUP_PLAYER_WAIT, true);
    _lpTwoPlayerCancel = GLevelUi::makeCardButton(lpCard, (W - 144) / 2, Hp - kCancelAboveBottom, 1.0f,
                                                  GLevelUi::message(G_MSG_2PSETUP_CANCEL), -3);
    _fPreviewBlend[0] = _fPreviewBlend[1] = 0.5;
}

void GLevel::destroyTwoPlayerMouseSetupCard() {
    delete _lpTwoPlayerCard;
    _lpTwoPlayerCard = nullptr;
    _lpTwoPlayerCancel = nullptr;
    _lpTwoPlayerAction1 = _lpTwoPlayerDone1 = _lpTwoPlayerAction2 = _lpTwoPlayerDone2 = _lpTwoPlayerWait2 = nullptr;
}
