// The shake-control panel: two framed areas on the blank big screen. On the right the
// sensitivity group (its caption, the slider with its rolling knob and its two end captions,
// and the instructions), dimmed and disabled while the second-finger swap is chosen; on the
// left the swap mode's caption and its two tick buttons with their captions (the shaking mode
// dimmed and not offered on a device without an accelerometer); the OK button below. The slider
// is narrowed for the languages whose end captions are long; the captions are fitted to their
// frames.

#include "GApp.h"
#include "GGame.h"
#include "GMenuIds.h"
#include "GMenuWidgets.h"
#include "GOptions.h"
#include "KGraphic.h"
#include "KSysiPhone.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetGraphic.h"
#include "KWidgetSlider.h"
#include "KWidgetText.h"

#include <cmath>

namespace {

constexpr int32_t kShakePanelLayer = 22;

/** The slider's inset I from both ends in one language: the end captions' room beside it. */
struct GShakeLook {
    const char *lpszLanguage;
    float I;
};
constexpr GShakeLook kDefaultShakeLook = {"", 0};
constexpr GShakeLook kShakeLooks[] = {
    {"french", 27}, {"german", 30}, {"spanish", 27}, {"italian", 27}, {"swedish", 10}, {"dutch", 20}, {"japanese", 10},
};

const GShakeLook &shakeLookOfLanguage() {
    for (const GShakeLook &look : kShakeLooks)
        if (GMenuWidgets::isLanguage(look.lpszLanguage))
            return look;
    return kDefaultShakeLook;
}

/** The two frames: left edge and width; their texts keep this far inside them (the rim and the
 *  screen's rounded edge). */
constexpr float kRightFrameX = 272, kRightFrameWidth = 255, kLeftFrameX = 56, kLeftFrameWidth = 212;
constexpr float kFrameMargin = 16;
/** The swap modes' captions start here, right of their tick boxes. */
constexpr float kModeCaptionX = 114;

/** Centres a label (rounded down) over a frame from fLeft across fSpan at its drawn width. */
void centreOver(KWidgetText *lpText, float fLeft, float fSpan) {
    lpText->setPosition(std::floor((fSpan - lpText->_fWidth) / 2 + fLeft), lpText->_fY, lpText->_fWidth,
                        lpText->_fHeight);
}

/** A framed area: the inset screen stretched to its box, a little transparent. */
void makeFrame(KWidget *lpParent, float x, float y, float fWidth, float fHeight) {
    auto *lpFrame = new KWidgetGraphic(lpParent, x, y, fWidth, fHeight, 0.7f);
    lpFrame->setGraphic(GMenuWidgets::picture(GMenuIds::kInsetPicture), 0, 0, 242, 155);
    lpFrame->setFit();
}

/** A text of its own width in a font at a kerning and zoom, with its left edge at x. */
KWidgetText *makeText(KWidget *lpParent, float x, float y, float fHeight, GText *lpFont, int32_t nMessage,
                      float fKerning, float fZoom, float fMeasureKerning, float fMeasureZoom, bool bGlyphCentred) {
    const char *lpszText = GApp::getMessage(static_cast<uint32_t>(nMessage));
    const float W = GMenuWidgets::textWidth(lpFont, lpszText, fMeasureKerning, fMeasureZoom);
    auto *lpText = new KWidgetText(lpParent, x, y, W, fHeight, 1);
    lpText->setFont(lpFont);
    lpText->setKerning(fKerning);
    lpText->setZoom(fZoom);
    lpText->setText(lpszText);
    lpText->_bAnchored = bGlyphCentred;
    return lpText;
}

/** A text centred (rounded down) over a frame from fLeft across fSpan. */
KWidgetText *makeCentredText(KWidget *lpParent, float fLeft, float fSpan, float y, GText *lpFont, int32_t nMessage,
                             float fKerning, float fZoom, bool bGlyphCentred) {
    const float W = GMenuWidgets::textWidth(lpFont, GApp::getMessage(static_cast<uint32_t>(nMessage)), fKerning, fZoom);
    return makeText(lpParent, std::floor((fSpan - W) / 2 + fLeft), y, 32, lpFont, nMessage, fKerning, fZoom, fKerning,
                    fZoom, bGlyphCentred);
}

/** A swap mode's tick button: unticked for states 0 to 2, ticked for 3 and 4; a tap selects it. */
KWidgetButton *makeModeButton(KWidget *lpParent, float y, bool bSelected) {
    auto *lpButton = new KWidgetButton(lpParent, 75, y, 190, 21, 1);
    for (KWidgetState nState = K_WIDGET_DISABLED; nState <= K_WIDGET_SELECTED; nState++)
        lpButton->setGraphic(nState, GMenuWidgets::picture(GMenuIds::kInterfacePicture),
                             nState < K_WIDGET_PRESSED ? 86.0f : 110.0f, 32, 21, 21);
    lpButton->setMode(1);
    lpButton->setSelection(bSelected);
    return lpButton;
}

} // namespace

void GGame::createShakeWidgets(KWidget *&lpPanel, KWidget *&lpGroup, KWidgetButton **lpButtons,
                               KWidgetSlider **lpSlider, KWidgetGraphic **lpKnob) {
    const GOptions defaults;
    const GOptions &options = _lpOptions ? *_lpOptions : defaults;
    const float I = shakeLookOfLanguage().I;

    KWidgetGraphic *lpBackground =
        GMenuWidgets::makeBigScreenPanel(_lpWidRoot, kShakePanelLayer, GMenuWidgets::kBackgroundHeight, lpPanel);
    makeFrame(lpBackground, kRightFrameX, 61, kRightFrameWidth, 233);

    lpGroup = new KWidget(lpBackground, 0, 0, GMenuWidgets::kBackgroundWidth, GMenuWidgets::kBackgroundHeight, 1);
    if (options.bTwoFingerSwap) {
        lpGroup->_bActive = false;
        KWidget::refreshMouseOver();
        lpGroup->setBlendingFactor(GMenuWidgets::kDimmed);
    }
    KWidgetText *lpCaption = makeCentredText(lpGroup, kRightFrameX, kRightFrameWidth, 81, _lpFontBig, 1021, 0, 1, true);

    auto *lpSensitivity = new KWidgetSlider(lpGroup, 311 + I, 124, 178 - 2 * I, 28, 1);
    lpSensitivity->setBackgroundGraphic(GMenuWidgets::picture(GMenuIds::kInterfacePicture), 3, 4, 149, 14);
    for (KWidgetState nState = K_WIDGET_DISABLED; nState <= K_WIDGET_SELECTED; nState++)
        lpSensitivity->setButtonGraphic(nState, GMenuWidgets::picture(GMenuIds::kInterfacePicture), 6, 29, 27, 27);
    lpSensitivity->setValue(static_cast<float>(options.nAccelThreshold) / 100);
    // Setting the value is no change by the player.
    lpSensitivity->isValueChanged();
    lpSensitivity->enableButtonOnClick(false);
    lpSlider[0] = lpSensitivity;

    // The end captions 4 from the slider's ends, clear of its bar.
    const float fLowWidth = GMenuWidgets::textWidth(_lpFontSmall, GApp::getMessage(1022), 0, 1);
    makeText(lpGroup, 311 + I - fLowWidth - 4, 128, 26, _lpFontSmall, 1022, 0, 1, 0, 1, false);
    makeText(lpGroup, 493 - I, 128, 26, _lpFontSmall, 1023, 0, 1, 0, 1, false);

    auto *lpSensitivityKnob = new KWidgetGraphic(lpSensitivity, -32000, -32000, 39, 38, 1);
    lpSensitivityKnob->setGraphic(GMenuWidgets::picture(GMenuIds::kInterfacePicture), 40, 24, 39, 38);
    lpSensitivityKnob->moveToHead();
    lpKnob[0] = lpSensitivityKnob;

    KWidgetText *lpInstructions = makeCentredText(lpGroup, kRightFrameX, kRightFrameWidth, 244, _lpFontSmall, 1024, 0,
                                                  1, false);
    KWidgetFit::fitLabels({lpInstructions}, {kRightFrameWidth - 2 * kFrameMargin});
    centreOver(lpInstructions, kRightFrameX, kRightFrameWidth);

    makeFrame(lpBackground, kLeftFrameX, 61, kLeftFrameWidth, 233);
    KWidgetText *lpModeCaption = makeCentredText(lpBackground, kLeftFrameX, kLeftFrameWidth, 81, _lpFontBig, 1025, 0, 1, true);
    // The two frames' captions at one size, each fitted to its frame; so are the modes' captions.
    KWidgetFit::fitLabels({lpCaption, lpModeCaption},
                          {kRightFrameWidth - 2 * kFrameMargin, kLeftFrameWidth - 2 * kFrameMargin});
    centreOver(lpCaption, kRightFrameX, kRightFrameWidth);
    centreOver(lpModeCaption, kLeftFrameX, kLeftFrameWidth);
    lpButtons[1] = makeModeButton(lpBackground, 155, !options.bTwoFingerSwap);
    KWidgetText *lpByShaking = makeText(lpBackground, kModeCaptionX, 155, 24, _lpFontSmall, 1026, 0, 1, 0, 1, false);
    if (!KSysiPhone::isAccelerometerAvailable()) {
        // Nothing here can be shaken: the shaking mode is shown, its box and its caption dimmed
        // alike, but not offered.
        lpButtons[1]->_bActive = false;
        lpButtons[1]->setState(K_WIDGET_DISABLED);
        lpButtons[1]->setBlendingFactor(GMenuWidgets::kDimmed);
        lpByShaking->setBlendingFactor(GMenuWidgets::kDimmed);
    }
    lpButtons[2] = makeModeButton(lpBackground, 208, options.bTwoFingerSwap);
    KWidgetText *lpBySecondTap = makeText(lpBackground, kModeCaptionX, 208, 24, _lpFontSmall, 1027, 0, 1, 0, 1, false);
    const float fModeRoom = kLeftFrameX + kLeftFrameWidth - kFrameMargin - kModeCaptionX;
    KWidgetFit::fitLabels({lpByShaking, lpBySecondTap}, {fModeRoom, fModeRoom});

    KWidgetButton *lpOk =
        GMenuWidgets::makeStripButton(lpBackground, 209, 294, 188, 60, _lpFontBig, 32, GApp::getMessage(1028));
    lpOk->setTextOffset(0, -1);
    lpOk->answerCloseKeys();
    lpButtons[0] = lpOk;
}
