// The minigame's two cards, built off screen before the first frame and slid in and out by the
// phases: the start card that explains the game (with a demonstration before the minigames of
// world 1) and the completion card with five rows of statistics and its two buttons.

#include "GMinigame.h"

#include "GGame.h"
#include "GLevel.h"
#include "GLevelUi.h"
#include "GMessageIds.h"
#include "GMinigameIds.h"
#include "GMinigameRules.h"
#include "GWidgetNumber.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

namespace {

constexpr float kCardTrim = 2;
constexpr float kDigitWidth = 19;
/** The number box's right end in interface.tga is 36 wide; its pieces are 37 high and drawn 44
 *  high: the box's dark window stands 5 pixels inside it all round, 6 once stretched, and its
 *  middle is 22 pixels down the frame. */
constexpr float kBoxRightEnd = 36, kBoxPieceHeight = 37, kFrameHeight = 44;
/** The framed number's place in its frame: 4 pixels in from the left, as the window's rim
 *  stands 1 pixel inside the number's first cell and 1 inside its last, and 8 down, its cells'
 *  middle on the window's. */
constexpr float kFramedNumberX = 4, kFramedNumberY = 8;
/** The paragraph flags: lines centred, or wrapped to the width. */
constexpr int32_t kCentred = 1, kWrapped = 2;

/** A paragraph of the small font on the card. */
void addParagraph(KWidget *lpCard, float x, float y, float fWidth, float fLineHeight, float fZoom, int32_t nFlags,
                  float fKerning, bool bGlyphCentred, uint32_t nMessage) {
    const char *lpszRest = nullptr;
    GGame::createMultilineText(x, y, fWidth, 0, lpCard, GGame::_lpFontSmall, fLineHeight, fZoom, nFlags,
                               GLevelUi::message(nMessage), lpszRest, fKerning, 0, bGlyphCentred);
}

KWidgetButton *addCardButton(KWidget *lpCard, float x, float y, uint32_t nMessage) {
    KWidgetButton *lpButton = GLevelUi::makeCardButton(lpCard, x, y, 1.0f, GLevelUi::message(nMessage), -3);
    lpButton->setGraphicZoomAnchor(true);
    return lpButton;
}

/** The world of the active level record's level. */
int32_t currentWorld() {
    int32_t nWorld = 1, nLevelInWorld = 1;
    if (GLevel *lpLevel = GGame::_lpLevel)
        GGame::getLocation(lpLevel->state().nLevel, nWorld, nLevelInWorld);
    return nWorld;
}

} // namespace

void GMinigame::createStartupCard() {
    destroyStartupCard();
    KWidget *lpRoot = GGame::_lpWidRoot;
    if (!lpRoot)
        return;
    float w = 0, h = 0;
    KWidgetGraphic *lpCard =
        GLevelUi::makeCard(lpRoot, _lpStartupCard, G_GFX_BIG_SCREEN_BLANK, true, kCardTrim, w, h);
    GLevelUi::makeCenteredText(lpCard, 0, w, 75, 36, GGame::_lpFontBig, GLevelUi::message(G_MSG_MINIGAME_CAPTION));
    _bDemo = currentWorld() == 1;
    if (_bDemo) {
        _fDemoClock = _fDemoTrailTimer = 0;
        _bDemoPopped = false;
        _fDemoBalloonAlpha = 1;
        _fDemoGlow = 0;
        _fDemoSpin[0] = _fDemoSpin[1] = 0;
        // Each message in its column, broken into lines where it is wider.
        addParagraph(lpCard, 73, 251, 200, 20, 0.71f, kCentred | kWrapped, -1, true, G_MSG_MINIGAME_FIRST_SHOOT_SPHERES);
        addParagraph(lpCard, w - 273, 251, 200, 20, 0.71f, kCentred | kWrapped, -1, true,
                     G_MSG_MINIGAME_FIRST_AVOID_MINES);
    } else {
        const bool bHigher = GLevelUi::isLanguage("german") || GLevelUi::isLanguage("spanish") ||
                             GLevelUi::isLanguage("italian") || GLevelUi::isLanguage("swedish") ||
                             GLevelUi::isLanguage("dutch") || GLevelUi::isLanguage("french");
        addParagraph(lpCard, 70, bHigher ? 130.0f : 145.0f, w - 140, 31, 1, kWrapped, -1, false,
                     G_MSG_MINIGAME_TEXT_SECOND);
    }
    _lpPlayButton = addCardButton(lpCard, (w - 144) / 2, h - 112, G_MSG_MENU_PLAY);
}

void GMinigame::destroyStartupCard() {
    if (!_lpStartupCard)
        return;
    delete _lpStartupCard;
    _lpStartupCard = nullptr;
    _lpPlayButton = nullptr;
}

void GMinigame::createCompletionCard() {
    destroyCompletionCard();
    KWidget *lpRoot = GGame::_lpWidRoot;
    if (!lpRoot)
        return;
    float w = 0, h = 0;
    KWidgetGraphic *lpCard =
        GLevelUi::makeCard(lpRoot, _lpCompletionCard, G_GFX_BIG_SCREEN, true, kCardTrim, w, h);
    GLevelUi::makeCenteredText(lpCard, 0, w, 61, 36, GGame::_lpFontBig,
                               GLevelUi::message(G_MSG_MINIGAME_LEVELUP_CAPTION), 0,
                               GLevelUi::isLanguage("japanese") ? 0.85f : 1.0f)
        ->_bAnchored = true;
    GText *lpSmall = GGame::_lpFontSmall;
    const float fMiddle = w / 2;
    for (int32_t nRow = 0; nRow < GMinigameRules::kStatRows; nRow++) {
        const float y = 110.0f + 38.0f * float(nRow);
        const char *lpszLabel = GLevelUi::message(G_MSG_MINIGAME_LEVELUP_STAT1 + uint32_t(nRow));
        const float fLabelWidth = GLevelUi::textWidth(lpSmall, lpszLabel);
        GLevelUi::makeText(lpCard, fMiddle - 21 - fLabelWidth, y, fLabelWidth, 24, lpSmall, lpszLabel);
        const GMinigameRules::GStatRow row = GMinigameRules::statRow(nRow);
        const int32_t nDigits = GMinigameRules::statDigits(nRow);
        const float fNumberX = fMiddle - 1, fNumberWidth = kDigitWidth * float(nDigits);
        _lpStatNumber[row.nFirst] = GLevelUi::makeNumber(lpCard, fNumberX, y, fNumberWidth, 36, nDigits);
        if (row.nSecond < 0)
            continue;
        // "/" and the statistic it is out of.
        const float fSlashX = fMiddle + fNumberWidth + 10;
        GLevelUi::makeText(lpCard, fSlashX, y + 3, GLevelUi::textWidth(lpSmall, "/"), 24, lpSmall, "/");
        const float fSecondX = fSlashX + GLevelUi::textWidth(lpSmall, "/") + 10;
        if (row.nSecond == 5) {
            _lpStatNumber[row.nSecond] = GLevelUi::makeNumber(lpCard, fSecondX, y, fNumberWidth, 36, nDigits);
            continue;
        }
        // The items caught out of the items dropped stand in a small frame, the number box's two
        // ends each at its own width, the frame as much higher than the row's other numbers as it
        // is lower: the figure stands in the middle of its window, on its row.
        const float fFrameWidth = fNumberWidth + 2 * kFramedNumberX;
        auto *lpFrame =
            new KWidget(lpCard, fSecondX - kFramedNumberX, y - kFramedNumberY, fFrameWidth, kFrameHeight, 1.0f);
        // The left end reaches to where the right one begins (the box is the same in every column
        // of its middle): a column drawn twice would darken the rim's soft edge there.
        const float fLeftEnd = fFrameWidth - kBoxRightEnd;
        auto *lpLeft = new KWidgetGraphic(lpFrame, 0, 0, fLeftEnd, kFrameHeight, 1.0f);
        lpLeft->setGraphic(GLevelUi::picture(GLevelUi::kGfxInterface), 270, 439, fLeftEnd, kBoxPieceHeight);
        lpLeft->setFit();
        auto *lpRight = new KWidgetGraphic(lpFrame, fLeftEnd, 0, kBoxRightEnd, kFrameHeight, 1.0f);
        lpRight->setGraphic(GLevelUi::picture(GLevelUi::kGfxInterface), 319, 439, kBoxRightEnd, kBoxPieceHeight);
        lpRight->setFit();
        _lpStatNumber[row.nSecond] =
            GLevelUi::makeNumber(lpFrame, kFramedNumberX, kFramedNumberY, fNumberWidth, 36, nDigits);
    }
    _lpOkButton = addCardButton(lpCard, w - 246, h - 112, G_MSG_MINIGAME_LEVELUP_OK);
    _lpLeaveButton = addCardButton(lpCard, 100, h - 112, G_MSG_MINIGAME_LEVELUP_MENU);
}

void GMinigame::destroyCompletionCard() {
    if (!_lpCompletionCard)
        return;
    delete _lpCompletionCard;
    _lpCompletionCard = nullptr;
    for (GWidgetNumber *&lpNumber : _lpStatNumber)
        lpNumber = nullptr;
    _lpOkButton = nullptr;
    _lpLeaveButton = nullptr;
}

void GMinigame::blitCards() {
    KWidget::blitAllWidgets(1);
    if (_bDemo && (_nPhase == G_MINIGAME_STARTUP_CARD || _nPhase == G_MINIGAME_STARTUP_LEAVING))
        blitDemo(GGame::getElapsed());
}
