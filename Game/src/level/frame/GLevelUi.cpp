// The level's widget helpers: sizes, language, texts, labels and buttons, and the bottom bar
// that the level and the minigame share.

#include "GLevelUi.h"

#include "GApp.h"
#include "GGame.h"
#include "GOptions.h"
#include "GPictureSize.h"
#include "GText.h"
#include "GWidgetNumber.h"
#include "KGraphic.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <cstring>

namespace GLevelUi {

namespace {

/** The score caption's left edge. */
constexpr float kScoreCaptionX = 10;
/** The counters' left edges; their boxes start 5 before them. */
constexpr float kScoreCounterX = 81, kCoinsCounterX = 373, kCounterBoxInset = 5;
/** The rows of the counters' boxes that the bar's picture paints, from the bar's top. */
constexpr float kCounterBoxTop = 8, kCounterBoxBottom = 42;

/** The coins caption's x in the language. */
float coinsCaptionX() {
    if (isLanguage("french"))
        return 292;
    float x = 310;
    if (isLanguage("german"))
        x -= 20;
    else if (isLanguage("spanish") || isLanguage("dutch"))
        x -= 22;
    else if (isLanguage("italian"))
        x -= 25;
    return x;
}

KWidgetText *makeCaption(KWidget *lpParent, float x, float y, float fWidth, uint32_t nMessage) {
    KWidgetText *lpCaption = makeText(lpParent, x, y, fWidth, 26, GGame::_lpFontSmall, message(nMessage));
    lpCaption->_bAnchored = true;
    return lpCaption;
}

/** Moves a caption up or down so that the middle of its ink lies at fMiddleY. */
void standOnMiddle(KWidgetText *lpCaption, float fMiddleY) {
    const GText::GInk ink = lpCaption->ink();
    if (ink.empty())
        return;
    lpCaption->setPosition(lpCaption->_fX, fMiddleY - (ink.fTop + ink.fBottom) / 2, lpCaption->_fWidth,
                           lpCaption->_fHeight);
}

GWidgetNumber *makeCounter(KWidget *lpParent, float x, float y, float fWidth, int32_t nDigits, int32_t nValue) {
    GWidgetNumber *lpNumber = makeNumber(lpParent, x, y, fWidth, 28, nDigits);
    lpNumber->initializeNumber(static_cast<uint32_t>(nValue));
    return lpNumber;
}

} // namespace

bool isLanguage(const char *lpszName) {
    return GGame::_lpOptions && lpszName && strcmp(GGame::_lpOptions->szLanguage, lpszName) == 0;
}

bool isCJK() {
    return isLanguage("japanese") || isLanguage("korean") || isLanguage("chinesesi") || isLanguage("chinesetr");
}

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
    return h / 4;
}

float barTop() { return kScreenHeight - barHeight(); }

const char *message(uint32_t nId) {
    const char *lpszText = GApp::getMessage(nId);
    return lpszText ? lpszText : "";
}

float textWidth(GText *lpFont, const char *lpszText, float fKerning, float fZoom) {
    if (!lpFont || !lpszText || !*lpszText)
        return 0;
    float fWidth = lpFont->getStringWidth(lpszText, fKerning, fZoom, false);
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
    KWidgetText *lpText = makeText(lpParent, x + (fSpan - fWidth) / 2, y, fWidth, fHeight, lpFont, lpszText);
    lpText->setKerning(fKerning);
    lpText->setZoom(fZoom);
    return lpText;
}

KWidgetButton *makeButton(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlend,
                          int32_t nStrip, GText *lpFont, float fFontSize, const char *lpszText, float fTextOffsetX) {
    auto *lpButton = new KWidgetButton(lpParent, x, y, fWidth, fHeight, fBlend);
    lpButton->setGraphic(picture(nStrip), 0, 0, 0, 0);
    // Each band of the strip is a whole button, larger than most boxes: it is fitted to the
    // button's box so that neighbouring buttons and the screen's edge stay clear.
    lpButton->_lpGraphic->setFit();
    lpButton->setFont(lpFont, fFontSize);
    lpButton->setTextOffset(fTextOffsetX, 0);
    lpButton->setText(lpszText);
    return lpButton;
}

void fitSmallButtonLabels(const std::vector<KWidgetButton *> &buttons) {
    KWidgetFit::fitButtonLabelsToFace(buttons, kSmallButtonFace);
}

KWidgetGraphic *makeCard(KWidget *lpRoot, KWidget *&lpCard, int32_t nPicture, bool bSpliced, float fTrim,
                         float &fWidth, float &fHeight) {
    pictureSize(nPicture, fWidth, fHeight);
    float T = barTop();
    lpCard = new KWidget(lpRoot, 10000, 0, kScreenWidth, T, 1.0f);
    lpCard->setLayer(1);
    auto *lpPicture =
        new KWidgetGraphic(lpCard, (kScreenWidth - fWidth) / 2, (T - fHeight) / 2, fWidth, fHeight - fTrim, 1.0f);
    lpPicture->setGraphic(picture(nPicture), 0, 0, 0, 0);
    lpPicture->_bSpliced = bSpliced;
    return lpPicture;
}

KWidgetButton *makeCardButton(KWidget *lpParent, float x, float y, float fBlend, const char *lpszText,
                              float fTextOffsetX) {
    return makeButton(lpParent, x, y, 144, 45, fBlend, kGfxLargeButton, GGame::_lpFontSmall, 28, lpszText,
                      fTextOffsetX);
}

GWidgetNumber *makeNumber(KWidget *lpParent, float x, float y, float fWidth, float fHeight, int32_t nDigits) {
    auto *lpNumber = new GWidgetNumber(lpParent, x, y, fWidth, fHeight, 1.0f);
    lpNumber->setGraphic(picture(kGfxDigits));
    lpNumber->setDigits(nDigits);
    lpNumber->initializeNumber(0);
    return lpNumber;
}

GBarWidgets makeBarWidgets(KWidget *lpParent, int32_t nScore, int32_t nCoins) {
    const float H = barHeight();
    const float T = kScreenHeight - H;
    GBarWidgets bar;
    bar.lpMenuButton = makeButton(lpParent, 698, T + (H - 30) / 2, 102, 30, 1.0f, kGfxSmallButton, GGame::_lpFontSmall,
                                  kSmallButtonLabel, message(G_MSG_PLAY_MENU), -2);
    fitSmallButtonLabels({bar.lpMenuButton});
    const float fCaptionY = T + (H - 26) / 2;
    const float fNumberY = T + (H - 28) / 2 + 2;
    KWidgetText *lpScore = makeCaption(lpParent, kScoreCaptionX, fCaptionY, 61, G_MSG_PLAY_SCORE);
    bar.lpScoreNumber = makeCounter(lpParent, kScoreCounterX, fNumberY, 190, 10, nScore);
    KWidgetText *lpCoins = makeCaption(lpParent, coinsCaptionX(), fCaptionY, 53, G_MSG_PLAY_COINS);
    bar.lpCoinsNumber = makeCounter(lpParent, kCoinsCounterX, fNumberY, 76, 4, nCoins);
    // Each caption at the small font's own size where both fit, ends clear of its counter's box,
    // both at one size, and stands on the box's middle.
    KWidgetFit::fitLabelsBefore({lpScore, lpCoins},
                                {kScoreCounterX - kCounterBoxInset, kCoinsCounterX - kCounterBoxInset});
    for (KWidgetText *lpCaption : {lpScore, lpCoins})
        standOnMiddle(lpCaption, T + (kCounterBoxTop + kCounterBoxBottom) / 2);
    return bar;
}

void blitBar() {
    KGraphic *lpBar = picture(kGfxBar);
    if (!lpBar)
        return;
    // The bar picture holds four strips of 200 columns each, one above the other.
    const float H = barHeight();
    const float T = kScreenHeight - H;
    for (int32_t k = 0; k < 4; k++)
        lpBar->blitAlphaRectFxF(0, k * H, kScreenWidth, (k + 1) * H, 200.0f * k, T, 0, 1, 1, false, false, 0, 0);
}

void setEnabled(KWidget *lpWidget, bool bEnabled) {
    if (!lpWidget)
        return;
    lpWidget->_bActive = bEnabled;
    if (bEnabled)
        lpWidget->setVisibility(true);
    KWidget::refreshMouseOver();
}

} // namespace GLevelUi
