// The upgrade shop: buying and selling as a pure function, the prices file's checks, and the
// shop run for real: levels bought and sold back, the requester when a coin is missing, the
// description of a hovered row (by a finger, by the desktop's mouse with no button held, and
// after a click), the "+" and "-" panels under the mouse, the two exits, a press taken while a
// description fades, and the requester's keys. The requester of too few coins, like every
// requester the game builds, keeps its caption clear of its box's rim in every shipped language.

#include "ArtLayout.h"
#include "ScreenTestKit.h"
#include "TextFitSweep.h"
#include "WidgetClearance.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMessageIds.h"
#include "GUpgradeRules.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetFit.h"
#include "KWidgetText.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using gfxtest::Frame;
using screentest::meanBrightness;
using screentest::meanDifference;
using GUpgradeRules::GPrices;

constexpr GPrices kPrices = {{60, 90, 105, 120, 130}};
/** The room a requester's caption keeps from its box's rim: the rim's own width. */
constexpr float kCaptionRoom = artlayout::kCardRim;

TEST(UpgradeRules, BuyingThenSellingLeavesCoinsAndLevelAsTheyWere) {
    for (int32_t nStart = 0; nStart < 5; nStart++) {
        int32_t nLevel = nStart, nCoins = 1000;
        EXPECT_EQ(GUpgradeRules::buy(kPrices, nLevel, nCoins), GUpgradeRules::kBought);
        EXPECT_EQ(nLevel, nStart + 1);
        EXPECT_EQ(nCoins, 1000 - kPrices.price[nStart]);
        EXPECT_EQ(GUpgradeRules::sell(kPrices, nLevel, nCoins), GUpgradeRules::kSold);
        EXPECT_EQ(nLevel, nStart);
        EXPECT_EQ(nCoins, 1000);
    }
}

TEST(UpgradeRules, WhatTheButtonsDoAtTheEndsAndWithTooFewCoins) {
    struct Case {
        bool bBuy;
        int32_t nLevel, nCoins;
        GUpgradeRules::GResult nResult;
        int32_t nLevelAfter, nCoinsAfter;
    } cases[] = {
        {false, 0, 50, GUpgradeRules::kNothing, 0, 50},       // "-" at level 0
        {true, 5, 500, GUpgradeRules::kNothing, 5, 500},      // "+" at level 5
        {true, 2, 104, GUpgradeRules::kTooFewCoins, 2, 104},  // one coin short
        {true, 2, 105, GUpgradeRules::kBought, 3, 0},         // exactly enough
        {true, 4, 130, GUpgradeRules::kBought, 5, 0},         // the last step costs price[4]
        {false, 5, 0, GUpgradeRules::kSold, 4, 130},
        // A damaged saved game's level is taken as 0 to 5 wherever a price is read.
        {true, 9, 500, GUpgradeRules::kNothing, 9, 500},
        {false, 9, 0, GUpgradeRules::kSold, 4, 130},
        {false, -3, 0, GUpgradeRules::kNothing, -3, 0},
        {true, -3, 60, GUpgradeRules::kBought, 1, 0},
        // Coins held at the largest count instead of wrapping.
        {false, 1, INT_MAX - 10, GUpgradeRules::kSold, 0, INT_MAX},
    };
    for (const Case &c : cases) {
        int32_t nLevel = c.nLevel, nCoins = c.nCoins;
        const GUpgradeRules::GResult nResult = c.bBuy ? GUpgradeRules::buy(kPrices, nLevel, nCoins)
                                                      : GUpgradeRules::sell(kPrices, nLevel, nCoins);
        EXPECT_EQ(nResult, c.nResult) << (c.bBuy ? "+" : "-") << " at " << c.nLevel;
        EXPECT_EQ(nLevel, c.nLevelAfter) << (c.bBuy ? "+" : "-") << " at " << c.nLevel;
        EXPECT_EQ(nCoins, c.nCoinsAfter) << (c.bBuy ? "+" : "-") << " at " << c.nLevel;
    }
    EXPECT_EQ(GUpgradeRules::nextPrice(kPrices, 4), 130);
    EXPECT_EQ(GUpgradeRules::nextPrice(kPrices, 5), 0);
    EXPECT_EQ(GUpgradeRules::nextPrice(kPrices, 12), 0);
    EXPECT_EQ(GUpgradeRules::nextPrice(kPrices, -1), 60);
}

class UpgradePrices : public ggametest::GGameFixture {};

TEST_F(UpgradePrices, ReadFromTheConfigurationFolder) {
    writeData("data/config/upgrades_device.ini",
              "[cost]\nstrength1=7\nstrength2=8\nstrength3=9\nstrength4=10\nstrength5=11\n");
    const GPrices prices = GUpgradeRules::readPrices();
    for (int32_t n = 0; n < 5; n++)
        EXPECT_EQ(prices.price[n], 7 + n);
}

TEST_F(UpgradePrices, MissingFileOrAPriceBelowOneEndsTheGame) {
    std::string szText = ggametest::abortTextOf([] { GUpgradeRules::readPrices(); });
    EXPECT_NE(szText.find("A game file is missing"), std::string::npos) << szText;
    EXPECT_NE(szText.find("upgrades_device.ini"), std::string::npos) << szText;
    const char *lpszRefused[] = {
        "[cost]\nstrength1=7\nstrength2=0\nstrength3=9\nstrength4=10\nstrength5=11\n",
        "[cost]\nstrength1=7\nstrength2=8\nstrength3=9\nstrength4=10\n",
        "[cost]\nstrength1=-7\nstrength2=8\nstrength3=9\nstrength4=10\nstrength5=11\n",
        "[prices]\nstrength1=7\nstrength2=8\nstrength3=9\nstrength4=10\nstrength5=11\n",
    };
    for (const char *lpszIni : lpszRefused) {
        writeData("data/config/upgrades_device.ini", lpszIni);
        szText = ggametest::abortTextOf([] { GUpgradeRules::readPrices(); });
        EXPECT_NE(szText.find("A game file is damaged"), std::string::npos) << lpszIni;
        EXPECT_NE(szText.find("upgrades_device.ini"), std::string::npos) << lpszIni;
    }
}

class UpgradeShop : public screentest::ScreenTest {
protected:
    static constexpr double kRow1 = 227;
    /** The centre of row 1's "+" or "-". */
    void press(bool bPlus) { tap(bPlus ? 461 + 16 : 361 + 16, kRow1 + 4 + 16); }
};

TEST_F(UpgradeShop, BoughtIntoAndSoldBackWithTheRequesterWhenACoinIsMissing) {
    game().nCoins[0] = 149;
    game().nUpgrade[0] = 3; // not offered here: left as it is
    Frame before, bought, requester, refused, sold;
    int32_t nLevelBought = -1, nCoinsBought = -1, nLevelRefused = -1, nCoinsRefused = -1;
    // Taps 600 ms apart: two within 500 ms would make a double tap.
    onFrame = [&](int32_t nFrame) {
        switch (nFrame) {
        case 80:
            before = grab();
            dump("shop_before");
            press(true); // 60 coins: level 1, 89 left
            break;
        case 140:
            bought = grab();
            dump("shop_bought");
            nLevelBought = game().nUpgrade[1];
            nCoinsBought = game().nCoins[0];
            press(true); // 90 coins: one short
            break;
        case 200:
            requester = grab();
            dump("shop_requester");
            press(false); // the shop takes no input under the requester
            break;
        case 260:
            nLevelRefused = game().nUpgrade[1];
            nCoinsRefused = game().nCoins[0];
            tap(400, 300 - 165 + 157 + 22); // the requester's OK
            break;
        case 320:
            refused = grab();
            press(false); // sold back: 60 coins
            break;
        case 380:
            sold = grab();
            dump("shop_sold");
            tap(549 + 94, 478 + 30); // continue
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(GGame::showUpgradeScreen(), 1);
    ASSERT_FALSE(sold.pixels.empty());
    EXPECT_EQ(nLevelBought, 1);
    EXPECT_EQ(nCoinsBought, 89);
    EXPECT_EQ(nLevelRefused, 1) << "one coin short: the requester, nothing bought";
    EXPECT_EQ(nCoinsRefused, 89);
    EXPECT_EQ(game().nUpgrade[1], 0);
    EXPECT_EQ(game().nCoins[0], 149);
    EXPECT_EQ(game().nUpgrade[0], 3);
    // Row 1's first level pip lights when bought and goes out when sold.
    EXPECT_GT(meanDifference(before, bought, 396, kRow1 + 9, 405, kRow1 + 34), 20);
    EXPECT_LT(meanDifference(before, sold, 396, kRow1 + 9, 405, kRow1 + 34), 6);
    // Under the requester the shop is dimmed to half; after OK it is back.
    EXPECT_LT(meanBrightness(requester, 62, 200, 145, 460), 0.7 * meanBrightness(bought, 62, 200, 145, 460));
    EXPECT_GT(meanDifference(requester, bought, 330, 250, 470, 350), 20);
    EXPECT_LT(meanDifference(refused, bought, 60, 160, 230, 420), 6);
    EXPECT_EQ(GGame::_lpGfx[145], nullptr) << "its pictures are freed";
    EXPECT_EQ(GGame::_lpGfx[146], nullptr);
    EXPECT_EQ(GGame::_lpWidRoot->_children._nCount, 0);
}

TEST_F(UpgradeShop, HoveredRowShowsItsDescriptionAndTheMenuButtonLeaves) {
    Frame plain, described;
    onFrame = [&](int32_t nFrame) {
        if (nFrame == 60) {
            plain = grab();
            pointer(true, 150, kRow1 + 20); // the finger held on row 1's name
        } else if (nFrame == 110) {
            described = grab();
            dump("shop_described");
            pointer(false, 150, kRow1 + 20);
        } else if (nFrame == 180) {
            tap(60 + 94, 478 + 30);
        }
    };
    EXPECT_EQ(GGame::showUpgradeScreen(), 0);
    ASSERT_FALSE(described.pixels.empty());
    // The description fills the small screen and the row's name glows.
    EXPECT_GT(meanDifference(plain, described, 500, 270, 740, 410), 10);
    EXPECT_GT(meanDifference(plain, described, 66, kRow1, 116, kRow1 + 50), 8);
    EXPECT_EQ(GGame::_nMusicFadingVolume[0], 0) << "the title music fades with the screen";
}

/** The description screen of two frames in a row, with its TV noise: the noise flickers from
 *  frame to frame while nothing is selected and is gone once a panel has faded in. */
struct DescriptionFrames {
    Frame a, b;
    bool showsAPanel() const { return meanDifference(a, b, 500, 270, 740, 410) < 0.5; }
};

TEST_F(UpgradeShop, TheMouseSelectsWhereItIsWithOrWithoutAButtonDown) {
    constexpr double kRow2 = 287, kRow3 = 347;
    DescriptionFrames plain, hovered, clicked, minus, plus;
    onFrame = [&](int32_t nFrame) {
        switch (nFrame) {
        case 60:
            plain.a = grab();
            break;
        case 61:
            plain.b = grab();
            hover(150, kRow2 + 20); // over row 2's name, no button down
            break;
        case 110:
            hovered.a = grab();
            break;
        case 111:
            hovered.b = grab();
            dump("shop_mouse_over_row");
            tap(90, kRow3 + 25); // a click on row 3's icon, lifted on the next frame
            break;
        case 200:
            clicked.a = grab();
            break;
        case 201:
            clicked.b = grab();
            dump("shop_clicked_row");
            hover(361 + 16, kRow3 + 4 + 16); // over row 3's "-"
            break;
        case 260:
            minus.a = grab();
            break;
        case 261:
            minus.b = grab();
            dump("shop_mouse_over_minus");
            hover(461 + 16, kRow3 + 4 + 16); // over its "+"
            break;
        case 320:
            plus.a = grab();
            break;
        case 321:
            plus.b = grab();
            dump("shop_mouse_over_plus");
            tap(549 + 94, 478 + 30); // continue
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(GGame::showUpgradeScreen(), 1);
    ASSERT_FALSE(plus.b.pixels.empty());
    EXPECT_EQ(game().nUpgrade[3], 0) << "nothing bought or sold by the mouse going over";
    EXPECT_FALSE(plain.showsAPanel()) << "the noise flickers while nothing is selected";
    // The mouse over a row: its description has faded in and its name glows.
    EXPECT_TRUE(hovered.showsAPanel());
    EXPECT_GT(meanDifference(plain.a, hovered.a, 66, kRow2, 116, kRow2 + 50), 8);
    // A click: the row stays selected once the button is lifted, with its own description.
    EXPECT_TRUE(clicked.showsAPanel());
    EXPECT_GT(meanDifference(plain.a, clicked.a, 66, kRow3, 116, kRow3 + 50), 8);
    EXPECT_GT(meanDifference(hovered.a, clicked.a, 500, 270, 740, 410), 4) << "row 3's description, not row 2's";
    // Over "-" and "+": the sell and the buy panel, each its own.
    EXPECT_TRUE(minus.showsAPanel());
    EXPECT_TRUE(plus.showsAPanel());
    EXPECT_GT(meanDifference(minus.a, plus.a, 570, 320, 670, 350), 6) << "the words Sell and Buy";
}

/** The shop in a language of the test's choosing. */
class UpgradeShopIn : public UpgradeShop, public ::testing::WithParamInterface<const char *> {
protected:
    const char *language() const override { return GetParam(); }
};

TEST_P(UpgradeShopIn, APressRightAfterMovingOntoPlusIsTakenAndTheCoinsRequesterAnswersItsKeys) {
    game().nCoins[0] = 0;
    constexpr double kPlusX = 461 + 16, kPlusY = kRow1 + 4 + 16;
    Frame plain;
    // Whether the shop was dimmed under the requester at each key, and lit again after it.
    std::vector<bool> dimmedBefore, litAfter;
    const auto isDimmed = [&] {
        return meanBrightness(grab(), 62, 200, 145, 460) < 0.7 * meanBrightness(plain, 62, 200, 145, 460);
    };
    const int32_t nKeys[] = {SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE};
    onFrame = [&](int32_t nFrame) {
        if (nFrame == 60) {
            plain = grab();
            hover(150, kRow1 + 20); // row 1's name: its description fades in
        } else if (nFrame == 63) {
            // While it fades, on to row 1's "+" and a press at once: one coin short.
            hover(kPlusX, kPlusY);
            tap(kPlusX, kPlusY);
        } else if (nFrame == 100 || nFrame == 180 || nFrame == 260) {
            dimmedBefore.push_back(isDimmed());
            dump("shop_requester_" + std::to_string(dimmedBefore.size()));
            key(nKeys[dimmedBefore.size() - 1]);
        } else if (nFrame == 140 || nFrame == 220) {
            litAfter.push_back(!isDimmed());
            tap(kPlusX, kPlusY); // the requester again
        } else if (nFrame == 300) {
            litAfter.push_back(!isDimmed());
            tap(549 + 94, 478 + 30); // continue
        } else if (nFrame == 400) {
            _lpWindow->events().pushQuit(); // a requester left up: the shop ends all the same
        }
    };
    EXPECT_EQ(GGame::showUpgradeScreen(), 1);
    EXPECT_EQ(dimmedBefore, (std::vector<bool>{true, true, true})) << "the press on \"+\" opened the requester";
    EXPECT_EQ(litAfter, (std::vector<bool>{true, true, true})) << "Return, the keypad's Enter, Esc";
    EXPECT_EQ(game().nUpgrade[1], 0);
    EXPECT_EQ(game().nCoins[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, UpgradeShopIn, ::testing::Values("english", "german"),
                         [](const ::testing::TestParamInfo<const char *> &param) { return std::string(param.param); });

/** A requester's caption in a language: the workshop's of too few coins and the main menu's. */
class RequesterCaption : public screentest::ScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    const char *language() const override { return GetParam(); }
};

TEST_P(RequesterCaption, EveryLineKeepsClearOfTheBoxsRimAndButtons) {
    loadPicture(21);
    loadPicture(57);
    const int32_t kCaptions[][3] = {{G_MSG_UPGRADE_INSUFFICIENT, G_MSG_UPGRADE_OK, -1},
                                    {G_MSG_NOEMAIL_CAPTION, G_MSG_PLAYERNAME_OK, -1},
                                    {G_MSG_OPTIONS_NOT_AVAILABLE, G_MSG_PLAYERNAME_OK, -1},
                                    {G_MSG_NETWORK_NOT_AVAILABLE, G_MSG_PLAYERNAME_OK, -1},
                                    {G_MSG_PLAYERSEL_DELETEDIAG_CAPTION, G_MSG_RESUME_CONFIRM,
                                     G_MSG_PLAYERSEL_DELETEDIAG_CANCEL},
                                    {G_MSG_WEB_PAGE_NOT_OPENED, G_MSG_PLAYERNAME_OK, -1}};
    int32_t nLines = 0;
    float fLeastToRim = 1e9f, fLeastToButtons = 1e9f;
    for (const auto &caption : kCaptions) {
        const std::string szCaption = GApp::getMessage(static_cast<uint32_t>(caption[0]));
        KWidget *lpBoxWidget = nullptr;
        KWidgetButton *lpButtons[2] = {};
        GGame::createRequester(caption[0], caption[1], caption[2], GGame::_lpWidRoot, lpBoxWidget, lpButtons);
        ASSERT_NE(lpBoxWidget, nullptr);
        auto *lpPicture = static_cast<KWidget *>(lpBoxWidget->_children._lpHead);
        const textfit::Rect rim = clearance::cardFaceOn(*lpPicture, "ecrangameover.tga");
        ASSERT_FALSE(rim.empty());
        std::vector<textfit::Rect> buttons;
        for (KWidgetButton *lpButton : lpButtons)
            if (lpButton)
                buttons.push_back(clearance::inkOf(*lpButton));
        for (KWidgetText *lpLine : KWidgetFit::labelsOf(lpPicture)) {
            const textfit::Rect ink = clearance::inkOf(*lpLine);
            const float fToRim = clearance::roomInside(ink, rim);
            EXPECT_GE(fToRim, kCaptionRoom) << language() << ": \"" << lpLine->_szText << "\" of " << szCaption;
            fLeastToRim = std::min(fLeastToRim, fToRim);
            for (const textfit::Rect &button : buttons) {
                if (ink.overlapX(button) <= 0)
                    continue;
                const float fToButton = clearance::roomBelow(ink, button);
                EXPECT_GE(fToButton, clearance::kLeastRoom) << language() << ": \"" << lpLine->_szText << "\" of "
                                                            << szCaption;
                fLeastToButtons = std::min(fLeastToButtons, fToButton);
            }
            nLines++;
        }
        delete lpBoxWidget;
    }
    printf("%s: the captions' ink keeps %.0f pixels from the rim and %.0f from the buttons\n", language(),
           fLeastToRim, fLeastToButtons);
    EXPECT_GE(nLines, static_cast<int32_t>(std::size(kCaptions)));
}

INSTANTIATE_TEST_SUITE_P(Languages, RequesterCaption, ::testing::ValuesIn(screentest::sweptLanguages()),
                         [](const ::testing::TestParamInfo<const char *> &param) { return std::string(param.param); });

} // namespace
