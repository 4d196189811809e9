// The tutorial's speech bubbles: their buttons, filling a free bubble with a message (the
// rectangle corrected for the language, the width chosen for the best-looking text), closing
// them, and deleting the buttons. The tutorial's steps decide what shows when.

#include "GLevel.h"

#include "GGame.h"
#include "GLevelUi.h"
#include "GTutorialPlacements.h"
#include "KWidgetButton.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace {

/** A language's correction of one message's bubble rectangle. */
struct GBubbleCorrection {
    const char *lpszLanguage;
    int32_t nMessage;
    float dWidth, dX, dHeight, dY;
};

constexpr GBubbleCorrection kCorrections[] = {
    {"german", 1186, 50, -25, 0, 0},    {"german", 1187, 50, -50, 0, 0},   {"german", 1188, 50, -50, 0, 0},
    {"german", 1190, 92, -52, 40, -20}, {"german", 1191, 0, 0, 50, -10},   {"german", 1193, 0, 0, 50, -25},
    {"spanish", 1187, 50, -50, 0, 0},   {"italian", 1187, 20, -20, 0, 0},  {"italian", 1189, 12, -12, 0, 0},
    {"italian", 1190, 36, -12, 40, -20}, {"swedish", 1190, 23, -32, 0, 0}, {"swedish", 1194, 0, 0, 40, -20},
    {"dutch", 1186, 50, -25, 0, 0},     {"dutch", 1187, 50, -50, 0, 0},    {"dutch", 1190, 50, -30, 0, 0},
    {"dutch", 1191, 50, 0, 0, 0},       {"dutch", 1192, 0, -20, 0, 0},     {"french", 1189, 0, 0, 40, -20},
    {"french", 1193, 0, 0, 40, -20},    {"french", 1196, 0, 0, 40, -20},   {"french", 1190, 0, -10, 0, 0},
    {"japanese", 1189, 15, 0, 0, 0},    {"japanese", 1195, 15, 0, 0, 0},   {"japanese", 1194, 30, -30, 0, 0},
    {"korean", 1191, 15, -15, 0, 0},    {"korean", 1192, 30, 0, 0, 0},     {"korean", 1193, 30, -15, 0, 0},
    {"korean", 1196, 30, -15, 0, 0},
};

/** A bubble keeps this far inside the play area above the bar, so that no edge of the area cuts
 *  its frame. */
constexpr float kBubbleMargin = 3;

/** The one row that lays German message 1190 out at its corrected width only. */
bool isFixedWidth(int32_t nMessage) { return nMessage == 1190 && GLevelUi::isLanguage("german"); }

void correctRectangle(int32_t nMessage, float &x, float &y, float &fWidth, float &fHeight) {
    for (const GBubbleCorrection &row : kCorrections) {
        if (row.nMessage == nMessage && GLevelUi::isLanguage(row.lpszLanguage)) {
            fWidth += row.dWidth;
            x += row.dX;
            fHeight += row.dHeight;
            y += row.dY;
            return;
        }
    }
}

/** The bubbles' buttons: wide enough for a language's longer "Skip" at three quarters of its
 *  size, the pair within the narrowest bubble that has both. */
constexpr float kButtonWidth = 124, kButtonHeight = 30, kButtonGap = 10;

/** Places a bubble's buttons on its bottom row: OK centred, or OK and Skip centred as a pair. */
void placeButtons(const GTutorialBubble &bubble, KWidgetButton *lpOk, KWidgetButton *lpSkip) {
    if (!bubble.bOk)
        return;
    float y = bubble.fY + bubble.fHeight - 77;
    float fPair = bubble.fX + (bubble.fWidth - 2 * kButtonWidth - kButtonGap) / 2;
    if (lpOk)
        lpOk->setPosition(bubble.bSkip ? fPair : bubble.fX + (bubble.fWidth - kButtonWidth) / 2, y, lpOk->_fWidth,
                          lpOk->_fHeight);
    if (lpSkip)
        lpSkip->setPosition(fPair + kButtonWidth + kButtonGap, y, lpSkip->_fWidth, lpSkip->_fHeight);
}

void showButton(KWidgetButton *lpButton) {
    if (!lpButton)
        return;
    lpButton->setVisibility(true);
    lpButton->_bActive = true;
    lpButton->setBlendingFactor(1.0f);
}

} // namespace

/** A bubble's text: the message, with "." written as the small font's 0x1E in Korean. */
void GLevel::bubbleText(int32_t nMessage, char *lpszText, int32_t nSize) {
    snprintf(lpszText, static_cast<size_t>(nSize), "%s", GLevelUi::message(static_cast<uint32_t>(nMessage)));
    if (GLevelUi::isLanguage("korean")) {
        for (char *p = lpszText; *p; p++)
            if (*p == '.')
                *p = 0x1E;
    }
}

void GLevel::showTutorial(float x, float y, float fWidth, float fHeight, bool bOk, bool bSkip, int32_t nMessage) {
    correctRectangle(nMessage, x, y, fWidth, fHeight);
    GState &s = state();
    int32_t nBubble = s.bubble[0].fAlpha <= 0 ? 0 : s.bubble[1].fAlpha <= 0 ? 1 : -1;
    if (nBubble < 0)
        return;

    char szText[kBubbleTextSize];
    bubbleText(nMessage, szText, sizeof(szText));
    // The width (of ten, 5 apart) at which the text looks best.
    float fLimit = isFixedWidth(nMessage) ? fWidth : fWidth + 50;
    float fBestWidth = fWidth, fBestQuality = -1, fBestHeight = 0;
    for (int32_t k = 0; k < 10; k++) {
        float w = fWidth + 5.0f * static_cast<float>(k);
        if (k > 0 && !(w < fLimit))
            break;
        float fQuality = 0, fTextHeight = 0;
        blitJustifiedText(szText, GGame::_lpFontSmall, 20, false, x + 42, y + 40, w - 88, fHeight - 88, 0, 0,
                          fQuality, fTextHeight);
        if (fQuality > fBestQuality) {
            fBestQuality = fQuality;
            fBestWidth = w;
            fBestHeight = fTextHeight;
        }
    }

    GTutorialBubble &bubble = s.bubble[nBubble];
    bubble.fWidth = fBestWidth;
    bubble.fHeight = fBestHeight + 88 + (bOk ? 40.0f : 0.0f);
    // The frame fills the whole rectangle: one that a language's correction or the width search
    // takes past an edge of the play area is moved back inside it, so that no frame is cut off.
    bubble.fX = std::max(kBubbleMargin, std::min(x, GLevelUi::kScreenWidth - kBubbleMargin - bubble.fWidth));
    bubble.fY = std::max(kBubbleMargin, std::min(y, GLevelUi::barTop() - kBubbleMargin - bubble.fHeight));
    bubble.fElapsed = 0;
    bubble.fAlpha = 0;
    bubble.bOk = bOk;
    bubble.bSkip = bSkip;
    bubble.nMessage = nMessage;
    bubble.bAppearing = bubble.bHiding = bubble.bVisible = 1;
    placeButtons(bubble, _lpTutorialOk[nBubble], _lpTutorialSkip[nBubble]);
}

void GLevel::showTutorial(int32_t nMessage) {
    for (const GTutorialPlacement &place : kTutorialPlacements) {
        if (place.nMessage == nMessage) {
            showTutorial(place.x, place.y, place.fWidth, place.fHeight, place.bOk, place.bSkip, nMessage);
            return;
        }
    }
}

void GLevel::createTutorial() {
    destroyTutorial();
    if (!_lpWidRoot)
        return;
    _lpTutorial = new KWidget(_lpWidRoot, 0, 0, GLevelUi::kScreenWidth, GLevelUi::kScreenHeight, 1.0f);
    _lpTutorial->setLayer(6);
    _lpTutorial->setVisibility(false);
    _lpTutorial->_bActive = false;
    for (int32_t j = 0; j < 2; j++) {
        KWidgetButton *&lpOk = _lpTutorialOk[j];
        KWidgetButton *&lpSkip = _lpTutorialSkip[j];
        lpOk = GLevelUi::makeButton(_lpTutorial, -10000, -10000, kButtonWidth, kButtonHeight, 0.0f,
                                    GLevelUi::kGfxSmallButton, GGame::_lpFontSmall, GLevelUi::kSmallButtonLabel,
                                    GLevelUi::message(G_MSG_TUTORIAL_OK), -2);
        lpSkip = GLevelUi::makeButton(_lpTutorial, -10000, -10000, kButtonWidth, kButtonHeight, 0.0f,
                                      GLevelUi::kGfxSmallButton, GGame::_lpFontSmall, GLevelUi::kSmallButtonLabel,
                                      GLevelUi::message(G_MSG_TUTORIAL_SKIP), -2);
        // Side by side under a bubble: at one size, the smallest that fits each face.
        GLevelUi::fitSmallButtonLabels({lpOk, lpSkip});
        for (KWidgetButton *lpButton : {lpOk, lpSkip}) {
            lpButton->setVisibility(false);
            lpButton->_bActive = false;
        }
        // A game restored in the middle of the tutorial shows its bubble's buttons again.
        const GTutorialBubble &bubble = state().bubble[j];
        if (bubble.bVisible) {
            placeButtons(bubble, lpOk, lpSkip);
            if (bubble.bOk)
                showButton(lpOk);
            if (bubble.bSkip)
                showButton(lpSkip);
        }
    }
}

void GLevel::hideTutorial() {
    GState &s = state();
    for (int32_t j = 0; j < 2; j++) {
        GTutorialBubble &bubble = s.bubble[j];
        if (!bubble.bVisible)
            continue;
        if (bubble.bOk && _lpTutorialOk[j])
            _lpTutorialOk[j]->_bActive = false;
        bubble.bVisible = 0;
    }
}

void GLevel::destroyTutorial() {
    delete _lpTutorial;
    _lpTutorial = nullptr;
    for (int32_t j = 0; j < 2; j++)
        _lpTutorialOk[j] = _lpTutorialSkip[j] = nullptr;
}
