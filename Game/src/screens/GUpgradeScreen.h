#pragma once
// The upgrade shop's state and its parts, one role a file: the widgets (GUpgradeWidgets.cpp),
// the frame loop with the buying, selling and hovering (GUpgradeScreen.cpp) and the drawing
// (GUpgradeDraw.cpp). GGame::showUpgradeScreen runs it.

#include "GScreenFrame.h"
#include "GUpgradeRules.h"

#include <cstdint>

class GWidgetNumber;
class KWidget;
class KWidgetButton;

namespace GUpgradeScreen {

using GUpgradeRules::kUpgrades;

/** Picture ids of the shop. */
enum : int32_t {
    kGfxInterface = 12,
    kGfxSmallButton = 24,
    kGfxDigits = 55,
    kGfxBackground = 145,
    kGfxDescriptionScreen = 146,
};

/** What the pointer is over: nothing, a row's picture and name, its "-" or its "+". */
enum GPart : int32_t { kNoPart = 0, kName = 1, kMinus = 2, kPlus = 3 };

/** The seven text panels: the five descriptions, then "sell" and "buy". */
constexpr int32_t kSellPanel = kUpgrades, kBuyPanel = kUpgrades + 1, kPanels = kUpgrades + 2;

struct GSelection {
    int32_t nRow = -1;
    GPart nPart = kNoPart;
    bool operator==(const GSelection &other) const { return nRow == other.nRow && nPart == other.nPart; }
    /** The panel the selection shows, -1 for none. */
    int32_t panel() const;
};

struct GShopWidgets {
    KWidget *lpContainer = nullptr;
    KWidgetButton *lpMenuButton = nullptr;
    KWidgetButton *lpContinueButton = nullptr;
    GWidgetNumber *lpCoins = nullptr;
    GWidgetNumber *lpPrice[kUpgrades] = {};
    KWidgetButton *lpMinus[kUpgrades] = {};
    KWidgetButton *lpPlus[kUpgrades] = {};
    KWidget *lpPanel[kPanels] = {};
    KWidget *lpRequester = nullptr;
    KWidgetButton *lpRequesterOk = nullptr;
};

struct GShopState : GScreenFrame::GScreenLoop {
    GShopState() { _bTitleMusicFollows = true; }

    float fLoadingOpacity = 1;
    GUpgradeRules::GPrices prices;
    GShopWidgets widgets;
    float fGlow[kUpgrades] = {};
    /** The zoom of the rows' names: the smallest any of them needs to end before its price box. */
    float fNameZoom = 1;
    GSelection selected;
    GSelection lastSelected;

protected:
    void advance(double fFrameMillis) override;
    void step() override;
    void draw() override;
    void handleInput() override;
};

/** The row of upgrade k starts at this y. */
inline float rowY(int32_t k) { return 167.0f + 60.0f * static_cast<float>(k); }
/** A row's name starts at this x, its price box at the other; the name is drawn at this kerning. */
constexpr float kNameX = 126, kPriceBoxX = 266, kNameKerning = -1;

// GUpgradeWidgets.cpp
void buildWidgets(GShopState &state);
void deleteWidgets(GShopState &state);
/** The zoom of the rows' names (state.fNameZoom). */
void fitNames(GShopState &state);
/** The coin counter and the price counters roll to the level record's values. */
void showNumbers(GShopState &state);

// GUpgradeDraw.cpp
void drawFrame(GShopState &state);

} // namespace GUpgradeScreen
