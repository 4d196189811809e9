// The upgrade shop's widgets: its buttons, captions and counters in one container, the seven
// text panels of the description screen and the requester for too few coins.

#include "GUpgradeScreen.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GLevelUi.h"
#include "GMessageIds.h"
#include "GText.h"
#include "GTextFit.h"
#include "GWidgetNumber.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace GUpgradeScreen {

namespace {

using namespace GLevelUi;

constexpr float kPanelX = 496, kPanelY = 253, kPanelWidth = 250, kPanelHeight = 170;
/** A panel's lines are measured this far inside the description screen's picture: its face lies
 *  12 pixels inside the picture's left side and 13 inside its right, a line's ink keeps 3 pixels
 *  from it and reaches a little past what the line measures. */
constexpr float kPanelMargin = 18;

/** The hint lies between the two buttons, around the middle of the line it had (y 491, 24 high). */
constexpr float kHintX = 252, kHintWidth = 296, kHintMiddleY = 503, kHintLineHeight = 24;

KWidgetButton *makeStepButton(KWidget *lpParent, float x, float y, const char *lpszLabel, float fBlend) {
    return makeButton(lpParent, x, y, 33, 32, fBlend, kGfxSmallButton, GGame::_lpFontSmall, 30, lpszLabel, -2);
}

/** A panel of the description screen: its text centred line by line inside the screen's frame
 *  (a line too long made smaller, all of a panel's lines at one size), the block centred in the
 *  box, every full stop written as the small font's 0x1E; hidden until the pointer selects it. */
KWidget *makePanel(KWidget *lpParent, uint32_t nMessage, float fKerning) {
    char szText[1024];
    snprintf(szText, sizeof(szText), "%s", message(nMessage));
    for (char *lp = szText; *lp; lp++)
        if (*lp == '.')
            *lp = 0x1E;
    auto *lpPanel = new KWidget(lpParent, kPanelX, kPanelY, kPanelWidth, kPanelHeight, 0.0f);
    float y = 0;
    const char *lpszRest = nullptr;
    GGame::createMultilineText(0, y, kPanelWidth, 0, lpPanel, GGame::_lpFontSmall, 30, 1, 1, szText, lpszRest,
                               fKerning, 0, false);
    const std::vector<KWidgetText *> lines = KWidgetFit::labelsOf(lpPanel);
    KWidgetFit::fitLabels(lines, std::vector<float>(lines.size(), kPanelWidth - 2 * kPanelMargin));
    for (KWidgetText *lpLine : lines)
        KWidgetFit::centre(lpLine, 0, kPanelWidth);
    lpPanel->setPosition(kPanelX, kPanelY + (kPanelHeight - y) / 2, kPanelWidth, y);
    return lpPanel;
}

void makeCaptions(KWidget *lpContainer) {
    makeText(lpContainer, 68, 124, 400, 36, isCJK() ? GGame::_lpFontSmall : GGame::_lpFontBig,
             message(G_MSG_UPGRADE_CAPTION));
    const char *lpszCoins = message(G_MSG_UPGRADE_COINS);
    const float fCoinsWidth = textWidth(GGame::_lpFontSmall, lpszCoins);
    makeText(lpContainer, 642 - fCoinsWidth, 124, fCoinsWidth, 36, GGame::_lpFontSmall, lpszCoins);
    makeCenteredText(lpContainer, 266, 350 - 266, 194, 24, GGame::_lpFontSmall, message(G_MSG_UPGRADE_COST));
    makeCenteredText(lpContainer, 394, 459 - 394, 194, 24, GGame::_lpFontSmall, message(G_MSG_UPGRADE_STRENGTH));
    // Made smaller, or broken into two lines, rather than squeezed or run into the buttons.
    KWidgetFit::makeFittedLines(lpContainer, kHintX, kHintMiddleY, kHintWidth, kHintLineHeight, GGame::_lpFontSmall,
                                message(G_MSG_UPGRADE_TAP), 0, 1, !isCJK());
}

} // namespace

int32_t GSelection::panel() const {
    switch (nPart) {
    case kName:
        return nRow;
    case kMinus:
        return kSellPanel;
    case kPlus:
        return kBuyPanel;
    case kNoPart:
    default:
        return -1;
    }
}

void buildWidgets(GShopState &state) {
    GShopWidgets &w = state.widgets;
    w.lpContainer = new KWidget(GGame::_lpWidRoot, 0, 0, 800, 600, 1.0f);
    w.lpMenuButton = GScreenFrame::makeLargeButton(w.lpContainer, 60, 478, G_MSG_MAP_MENU, -1);
    w.lpContinueButton = GScreenFrame::makeLargeButton(w.lpContainer, 549, 478, G_MSG_UPGRADE_CONTINUE, -1);
    makeCaptions(w.lpContainer);
    w.lpCoins = makeNumber(w.lpContainer, 656, 124, 76, 36, 4);
    for (int32_t k = 0; k < kUpgrades; k++) {
        // Upgrade 0 is not offered here: its widgets neither draw nor take input.
        const float fBlend = k < GUpgradeRules::kFirstOffered ? 0.0f : 1.0f;
        w.lpPrice[k] = makeNumber(w.lpContainer, 270, 173 + 60.0f * k, 76, 36, 4);
        w.lpPrice[k]->setBlendingFactor(fBlend);
        w.lpMinus[k] = makeStepButton(w.lpContainer, 361, 171 + 60.0f * k, "-", fBlend);
        w.lpPlus[k] = makeStepButton(w.lpContainer, 461, 171 + 60.0f * k, "+", fBlend);
    }
    const float fDescriptionKerning = isLanguage("french") ? -1.25f : -1;
    for (int32_t k = 0; k < kUpgrades; k++)
        w.lpPanel[k] = makePanel(w.lpContainer, G_MSG_UPGRADE_ACCURACY_SHOT_DESCR + static_cast<uint32_t>(k),
                                 fDescriptionKerning);
    w.lpPanel[kSellPanel] = makePanel(w.lpContainer, G_MSG_UPGRADE_SELL, -1);
    w.lpPanel[kBuyPanel] = makePanel(w.lpContainer, G_MSG_UPGRADE_BUY, -1);

    KWidgetButton *lpButtons[2] = {};
    GGame::createRequester(G_MSG_UPGRADE_INSUFFICIENT, G_MSG_UPGRADE_OK, -1, GGame::_lpWidRoot, w.lpRequester,
                           lpButtons);
    w.lpRequesterOk = lpButtons[0];
    w.lpRequester->setBlendingFactor(0);
    w.lpRequester->_bActive = false;
}

void fitNames(GShopState &state) {
    // The names end their ink clear of the price boxes' rims, all at one size; a long one makes
    // them smaller rather than squeezed together.
    state.fNameZoom = 1;
    for (int32_t k = GUpgradeRules::kFirstOffered; k < kUpgrades; k++) {
        const char *lpszName = message(G_MSG_UPGRADE_ACCURACY_SHOT + static_cast<uint32_t>(k));
        state.fNameZoom = std::min(state.fNameZoom, GTextFit::zoomToEndBefore(GGame::_lpFontSmall, lpszName, kNameKerning,
                                                                              1, kPriceBoxX - kNameX));
    }
}

void showNumbers(GShopState &state) {
    const GState &s = GGame::_lpLevel->state();
    state.widgets.lpCoins->setNumber(static_cast<uint32_t>(s.nCoins[0] > 0 ? s.nCoins[0] : 0));
    for (int32_t k = GUpgradeRules::kFirstOffered; k < kUpgrades; k++)
        state.widgets.lpPrice[k]->setNumber(
            static_cast<uint32_t>(GUpgradeRules::nextPrice(state.prices, s.nUpgrade[k])));
}

void deleteWidgets(GShopState &state) {
    delete state.widgets.lpRequester;
    delete state.widgets.lpContainer;
    state.widgets = GShopWidgets();
}

} // namespace GUpgradeScreen
