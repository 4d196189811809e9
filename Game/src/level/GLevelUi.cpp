// The level's widget helpers: sizes, language, texts, labels and buttons.

#include "GLevelUi.h"

#include "GApp.h"
#include "GGame.h"
#include "GOptions.h"
#include "GPictureSize.h"
#include "GText.h"
#include "GWidgetNumber.h"
#include "KGraphic.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <cstring>

namespace GLevelUi {

// Measures and builds the level's widgets on top of the general widget classes. Pictures come from
// the global table by id, and sizes from GPictureSize, narrowed from double to float. The make
// functions create a widget under the given parent, set its font, picture or text and return it
// for further changes. Centred text is measured before it is placed, and card buttons go through
// the general button maker. A language test is false while no options exist.
bool isLanguage(const char *lpszName) {
    return GGame::_lpOptions && lpszName && strcmp(GGame::_lpOptions->szLanguage, lpszName) == 0;
}

bool isCJK() {
    return isLanguage("japanese") || isLanguage("korean") || isLanguage("chinesesi") || isLanguage("chinesetr");
}

// An id outside the table gives null instead of reading past its end; an id inside it can still
// give null when that picture is not loaded.
KGraphic *picture(int32_t nId) {
    return nId >= 0 && nId < GResources::kGfxCount ? GGame::_lpGfx[nId] : nullptr;
}

void pictureSize(int32_t nId, float &fWidth, float &fHeight) {
    double w = 0, h = 0;
    GPictureSize::get(nId, w, h);
    fWidth = static_cast<float>(w);
    fHeight = static_cast<float>(h);
}

float barHeight() {
    float w = 0, h = 0;
    pictureSize(kGfxBar, w, h);
    // The bar counts as a quarter of the picture's height: a picture 200 high gives 50.
    return h / 4;
}

float barTop() { return kScreenHeight - barHeight(); }

const char *message(uint32_t nId) {
    const char *lpszText = GApp::getMessage(nId);
    // Callers get an empty string in place of null, so the result can be used as text directly.
    return lpszText ? lpszText : "";
}

float textWidth(GText *lpFont, const char *lpszText, float fKerning, float fZoom) {
    if (!lpFont || !lpszText || !*lpszText)
        return 0;
    float fWidth = lpFont->getStringWidth(lpszText, fKerning, fZoom, false);
    // A negative width would shift centred text to the right of its place, so it counts as 0.
    return fWidth > 0 ? fWidth : 0;
}

KWidgetText *makeText(KWidget *lpParent, float x, float y, float fWidth, float fHeight, GText *lpFont,
                      const char *lpszText) {
    auto *lpText = new KWidgetText(lpParent, x, y, fWidth, fHeight, 1.0f);
    lpText->setFont(lpFont);
    lpText->setText(lpszText);
    return lpText;
}

KWidgetText *makeCenteredText(KWidget *lpParent, float x, float fSpan, float y, float fHeight, GText *lpFont,
                              const char *lpszText, float fKerning, float fZoom) {
    float fWidth = textWidth(lpFont, lpszText, fKerning, fZoom);
    // Half of the unused span goes to the left: x 100, span 300 and width 120 start the text at
    // 190. Text wider than the span sticks out equally on both sides.
    KWidgetText *lpText = makeText(lpParent, x + (fSpan - fWidth) / 2, y, fWidth, fHeight, lpFont, lpszText);
    // These must be the values the text was measured with, or it would no longer be centred.
    lpText->setKerning(fKerning);
    lpText->setZoom(fZoom);
    return lpText;
}

KWidgetButton *makeButton(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlend,
                          int32_t nStrip, GText *lpFont, float fFontSize, const char *lpszText, float fTextOffsetX) {
    auto *lpButton = new KWidgetButton(lpParent, x, y, fWidth, fHeight, fBlend);
    lpButton->setGraphic(picture(nStrip), 0, 0, 0, 0);
    lpButton->setFont(lpFont, fFontSize);
    lpButton->setTextOffset(fTextOffsetX, 0);
    lpButton->setText(lpszText);
    return lpButton;
}

KWidgetGraphic *makeCard(KWidget *lpRoot, KWidget *&lpCard, int32_t nPicture, bool bSpliced, float fTrim,
                         float &fWidth, float &fHeight) {
    pictureSize(nPicture, fWidth, fHeight);
    float T = barTop();
    // The card starts far to the right, at x 10000, and covers only the height above the bar.
    lpCard = new KWidget(lpRoot, 10000, 0, kScreenWidth, T, 1.0f);
    lpCard->setLayer(1);
    // The full height centres the picture and the trim shortens it at the bottom only: T 700,
    // height 500 and trim 20 give top 100 and height 480. The caller still receives 500.
    auto *lpPicture =
        new KWidgetGraphic(lpCard, (kScreenWidth - fWidth) / 2, (T - fHeight) / 2, fWidth, fHeight - fTrim, 1.0f);
    lpPicture->setGraphic(picture(nPicture), 0, 0, 0, 0);
    lpPicture->_bSpliced = bSpliced;
    return lpPicture;
}

KWidgetButton *makeCardButton(KWidget *lpParent, float x, float y, float fBlend, const char *lpszText,
                              float fTextOffsetX) {
    KWidgetButton *lpButton =
        makeButton(lpParent, x, y, 144, 45, fBlend, kGfxLargeButton, GGame::_lpFontSmall, 28, lpszText, fTextOffsetX);
    lpButton->setGraphicZoom(0.75f);
    return lpButton;
}

GWidgetNumber *makeNumber(KWidget *lpParent, float x, float y, float fWidth, float fHeight, int32_t nDigits) {
    auto *lpNumber = new GWidgetNumber(lpParent, x, y, fWidth, fHeight, 1.0f);
    lpNumber->setGraphic(picture(kGfxDigits));
    lpNumber->setDigits(nDigits);
    lpNumber->initializeNumber(0);
    return lpNumber;
}

void setEnabled(KWidget *lpWidget, bool bEnabled) {
    if (!lpWidget)
        return;
    // Enabling also shows the widget, but disabling leaves its visibility as it was.
    lpWidget->_bActive = bEnabled;
    if (bEnabled)
        lpWidget->setVisibility(true);
    KWidget::refreshMouseOver();
}

} // namespace GLevelUi
