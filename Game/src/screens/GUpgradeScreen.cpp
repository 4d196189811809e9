// The upgrade shop: its frame loop, the "+" and "-" of each row, the requester for too few coins,
// the hovered row with its description, and the two exits.

#include "GUpgradeScreen.h"

#include "GGame.h"
#include "GLevel.h"
#include "GVrxLib.h"
#include "GWidgetNumber.h"
#include "KInput.h"
#include "KQRN.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWindow.h"

namespace GUpgradeScreen {

namespace {

// Runs the shop on the level record itself: clicks change its upgrade levels and coins through the
// rules, and the counters then follow. Each frame's advance works out what the pointer is over and
// fades the description panels, while the fixed steps let the row glows die away. The container's
// active flag is the switch for the shop's input: it is off while the requester is open and once
// an exit is chosen, and then nothing counts as hovered.
constexpr uint32_t kPanelFadeMillis = 250;
constexpr float kGlowStep = 0.034f;
constexpr float kNameLeft = 61, kNameRight = 266;

// The requester and the container swap their active flags, so one of them takes input at a time.
// The mouse-over is refreshed last, when both flags are set.
void openRequester(GShopState &state) {
    GShopWidgets &w = state.widgets;
    w.lpRequester->animateBlendingFactor(0, 1, 0, kPanelFadeMillis);
    w.lpRequester->_bActive = true;
    w.lpContainer->_bActive = false;
    KWidget::refreshMouseOver();
}

void closeRequester(GShopState &state) {
    GShopWidgets &w = state.widgets;
    w.lpRequester->animateBlendingFactor(1, 0, 0, kPanelFadeMillis);
    w.lpRequester->_bActive = false;
    w.lpContainer->_bActive = true;
    KWidget::refreshMouseOver();
}

// The references point into the level record, so a purchase or sale takes effect there at once,
// with no later copying back. The numbers are rolled just when something was bought or sold.
void handleRow(GShopState &state, int32_t k) {
    GShopWidgets &w = state.widgets;
    GState &s = GGame::_lpLevel->state();
    int32_t &nLevel = s.nUpgrade[k];
    int32_t &nCoins = s.nCoins[0];
    GUpgradeRules::GResult nResult = GUpgradeRules::kNothing;
    if (w.lpPlus[k]->isClicked())
        nResult = GUpgradeRules::buy(state.prices, nLevel, nCoins);
    else if (w.lpMinus[k]->isClicked())
        nResult = GUpgradeRules::sell(state.prices, nLevel, nCoins);
    if (nResult == GUpgradeRules::kTooFewCoins)
        openRequester(state);
    else if (nResult != GUpgradeRules::kNothing)
        showNumbers(state);
}

void readButtons(GShopState &state) {
    GShopWidgets &w = state.widgets;
    for (int32_t k = 0; k < kUpgrades; k++)
        handleRow(state, k);
    if (w.lpRequesterOk && w.lpRequesterOk->isClicked())
        closeRequester(state);
    // Once an exit is chosen, a further click can't change where it leads.
    if (state.fade.bExitRequested)
        return;
    // The main menu wins if both exits are asked for in the same frame.
    const bool bMenu = GVrxLib::mustGoToMainMenu() || w.lpMenuButton->isClicked();
    if (bMenu || w.lpContinueButton->isClicked()) {
        w.lpContainer->_bActive = false;
        state.fade.bExitRequested = true;
        state.bToMenu = bMenu;
    }
}

/** What the pointer is over, while the shop takes input. The pointer is where the last touch
 *  was, or where the desktop's mouse is, with or without a button down: a row stays selected
 *  after the finger or the button is lifted. */
GSelection hovered(const GShopState &state) {
    GSelection selection;
    const GShopWidgets &w = state.widgets;
    if (!w.lpContainer->_bActive)
        return selection;
    const int32_t nX = KInput::getMouseX(), nY = KInput::getMouseY();
    const float x = static_cast<float>(nX), y = static_cast<float>(nY);
    const KWidget *lpUnder = KWidget::widgetUnderPointer();
    const GState &s = GGame::_lpLevel->state();
    for (int32_t k = GUpgradeRules::kFirstOffered; k < kUpgrades; k++) {
        const float fRowY = rowY(k);
        // Rows are 60 apart but this band is 65 high, so neighbours share 5 pixels: row 1 covers
        // 222 to 287 and row 2 starts at 282. Over the names the upper row wins there, being tried
        // first.
        if (y < fRowY - 5 || y > fRowY + 60)
            continue;
        if (x >= kNameLeft && x <= kNameRight)
            return GSelection{k, kName};
        if (lpUnder == w.lpMinus[k])
            return GSelection{k, kMinus};
        // At the top level there is nothing to buy, so "+" selects nothing.
        if (lpUnder == w.lpPlus[k] && GUpgradeRules::clampLevel(s.nUpgrade[k]) < GUpgradeRules::kMaxLevel)
            return GSelection{k, kPlus};
    }
    return selection;
}

void updateSelection(GShopState &state) {
    // Kept for the comparison below and for step, which takes the glowing row from it.
    state.lastSelected = state.selected;
    state.selected = hovered(state);

    if (state.selected == state.lastSelected)
        return;
    const int32_t nOld = state.lastSelected.panel(), nNew = state.selected.panel();
    // Two selections can share a panel, as the "-" of two rows do; it then stays as it is instead
    // of fading again.
    if (nOld == nNew)
        return;
    // Starts from the present opacity, so a panel left halfway through its fade-in doesn't jump to
    // full first.
    if (nOld >= 0)
        state.widgets.lpPanel[nOld]->animateBlendingFactor(state.widgets.lpPanel[nOld]->_fBlendingFactor, 0, 0,
                                                            kPanelFadeMillis);
    // A row's description fades in from nothing, while "sell" and "buy" show at once.
    if (nNew >= 0 && state.selected.nPart == kName)
        state.widgets.lpPanel[nNew]->animateBlendingFactor(0, 1, 0, kPanelFadeMillis);
    else if (nNew >= 0) {
        // At once, ending a fade-out it may still be in.
        state.widgets.lpPanel[nNew]->setBlendingFactor(1);
        state.widgets.lpPanel[nNew]->animateBlendingFactor(1, 1, 0, 0);
    }
}

} // namespace

void GShopState::advance(double) { updateSelection(*this); }

void GShopState::handleInput() { readButtons(*this); }

void GShopState::draw() { drawFrame(*this); }

void GShopState::step() {
    GShopState &state = *this;
    state.fLoadingOpacity = GScreenFrame::fadeLoadingText(state.fLoadingOpacity);
    for (int32_t k = 0; k < kUpgrades; k++) {
        // Only the picture and name light a row, not its buttons. After the pointer leaves, the
        // glow loses 0.034 a step and reaches 0 at the 30th: 29 steps leave 0.014, and the next
        // would go below zero.
        if (state.lastSelected.nPart == kName && state.lastSelected.nRow == k)
            state.fGlow[k] = 1;
        else
            state.fGlow[k] = state.fGlow[k] - kGlowStep > 0 ? state.fGlow[k] - kGlowStep : 0;
    }
}

} // namespace GUpgradeScreen

int32_t GGame::showUpgradeScreen() {
    using namespace GUpgradeScreen;
    if (!_lpLevel || !_lpWidRoot || !_lpKWindow) {
        KQRN::logMessage("Game: the upgrade shop needs the level object and the widget tree");
        return 1;
    }
    load(kGfxBackground, false);
    load(kGfxDescriptionScreen, false);
    GShopState state;
    // Read before the widgets are built and the numbers shown, as the price counters need them.
    state.prices = GUpgradeRules::readPrices();
    buildWidgets(state);
    fitNames(state);
    showNumbers(state);
    setCursor(3);
    state.run();
    // The widgets go before the check of the root and before the pictures are unloaded.
    deleteWidgets(state);
    GScreenFrame::checkRootIsEmpty("upgrade");
    unload(kGfxDescriptionScreen);
    unload(kGfxBackground);
    // 0 leads to the main menu and 1 onward, the same values the story page returns.
    return state.bToMenu ? 0 : 1;
}
