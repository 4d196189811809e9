// The text-fit sweep over the screens between levels (see TextFitSweep.h): the world map at the
// first, a middle and the last level (its labels beside the airship), the upgrade shop at rest,
// with each of its description, sell and buy panels and with its requester of too few coins, the
// ten story pages, the completion screen with the banner of a failed save come down over it, and
// the song picker's second page of songs.

#include "TextFitSweep.h"

#include "ArtLayout.h"
#include "GApp.h"
#include "GGCNotification.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMapAirship.h"
#include "GMapView.h"
#include "GMessageIds.h"
#include "GSongPicker.h"
#include "GStoryPage.h"
#include "GUpgradeRules.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using textfit::Box;
using textfit::DrawnText;
using textfit::Rect;
using textfit::TextRules;
using screentest::TextFitSweep;
using screentest::spriteInk;

TEST_P(TextFitSweep, WorldMap) {
    for (int32_t nLevel : {1, 37, 111}) {
        game().nLevel = game().nBestLevel = nLevel;
        TextRules rules;
        rules.drawnRoom = [](const DrawnText &) {
            return Box{"map window", Rect{GMapView::kWindowX, GMapView::kWindowY,
                                          GMapView::kWindowX + GMapView::kWindowWidth,
                                          GMapView::kWindowY + GMapView::kWindowHeight},
                       0, true};
        };
        // Level 1 opens with the whole map and its markers lighting up.
        atRest(nLevel == 1 ? 60 : 35, [&] {
            check("the world map at level " + std::to_string(nLevel), rules, nullptr, [&] {
                const GMapAirship::GAirshipPose pose = screentest::airshipOver(nLevel);
                const GPoint corner = pose.topLeft();
                constexpr float kAirship[4] = {395, 247, 501, 299};
                return std::vector<Box>{Box{"the airship", spriteInk(12, kAirship, static_cast<float>(corner.x),
                                                                     static_cast<float>(corner.y),
                                                                     static_cast<float>(pose.fHeading))}};
            });
            tap(519 + 94, 487 + 30);
        }, [] { EXPECT_EQ(GGame::showMapScreen(), 1); });
    }
    EXPECT_EQ(_nChecked, 3);
}

/** A widget's place on the screen: its top-left, and its middle. */
GPoint screenCornerOf(const KWidget &widget) {
    GPoint corner{0, 0};
    for (const KWidget *lpWidget = &widget; lpWidget; lpWidget = lpWidget->_lpParent) {
        corner.x += lpWidget->_fX;
        corner.y += lpWidget->_fY;
    }
    return corner;
}
GPoint screenMiddleOf(const KWidget &widget) {
    const GPoint corner = screenCornerOf(widget);
    return GPoint{corner.x + widget._fWidth / 2, corner.y + widget._fHeight / 2};
}

/** The widget tree's part on the layer given that shows (the shop's requester). */
KWidget *shownOnLayer(int32_t nLayer) {
    for (auto *lpChild = static_cast<KWidget *>(GGame::_lpWidRoot->_children._lpHead); lpChild;
         lpChild = static_cast<KWidget *>(lpChild->_lpNext))
        if (lpChild->_nLayer == nLayer && lpChild->_fBlendingFactor > 0)
            return lpChild;
    return nullptr;
}

/** The first button under a widget. */
KWidgetButton *firstButtonIn(KWidget *lpWidget) {
    if (auto *lpButton = dynamic_cast<KWidgetButton *>(lpWidget))
        return lpButton;
    for (auto *lpChild = static_cast<KWidget *>(lpWidget->_children._lpHead); lpChild;
         lpChild = static_cast<KWidget *>(lpChild->_lpNext))
        if (KWidgetButton *lpButton = firstButtonIn(lpChild))
            return lpButton;
    return nullptr;
}

TEST_P(TextFitSweep, UpgradeShop) {
    game().nCoins[0] = 1234;
    TextRules rules;
    // A row's name runs from its icon to its price box.
    rules.drawnRoom = [](const DrawnText &text) {
        return Box{"row's name column", Rect{120, text.drawn.y - 8, 266, text.drawn.y + 44}};
    };
    // A panel's text lies on the description screen's face, which the shop draws from its
    // picture at (496, 253).
    const artlayout::Rect face = artlayout::insetFace(artlayout::kInsets[1]);
    const Rect screenFace{496 + face.x1, 253 + face.y1, 496 + face.x2, 253 + face.y2};
    rules.widgetRoom = [screenFace](const KWidgetText &label) -> std::optional<Box> {
        const GPoint at = screenCornerOf(label);
        if (at.x >= 496 && at.x < 746 && at.y >= 253 && at.y < 423)
            return Box{"description screen's face", screenFace, 0, true};
        return std::nullopt;
    };
    // The price and coins boxes, drawn from the interface atlas's number frame, are framed in
    // gold: a name beside one keeps clear of its rim.
    const auto boxes = [] {
        constexpr artlayout::Rect r = artlayout::kNumberBox;
        constexpr float kNumberBox[4] = {r.x1, r.y1, r.x2, r.y2};
        std::vector<Box> list;
        for (int32_t k = 1; k < 5; k++) {
            const float y = 167 + 60.0f * k;
            list.push_back(
                Box{"the price box of row " + std::to_string(k), spriteInk(12, kNumberBox, 266, y + 2), 0, true});
            list.push_back(Box{"the icon of row " + std::to_string(k), Rect{66, y, 116, y + 50}});
        }
        list.push_back(Box{"the coins box", spriteInk(12, kNumberBox, 652, 120), 0, true});
        return list;
    };
    // At rest; then each row's description, the sell and the buy panel, as the pointer shows them
    // (a panel fades in over 250 ms); then the requester of too few coins.
    std::vector<Step> steps{{10, [&] { check("the upgrade shop", rules, nullptr, boxes); }}};
    int32_t nFrame = 12;
    const auto show = [&](const std::string &szScreen, double x, double y) {
        steps.push_back({nFrame, [this, x, y] { hover(x, y); }});
        steps.push_back({nFrame + 4, [&, szScreen] { check(szScreen, rules, nullptr, boxes); }});
        nFrame += 6;
    };
    for (int32_t k = GUpgradeRules::kFirstOffered; k < GUpgradeRules::kUpgrades; k++)
        show("the upgrade shop with the description of row " + std::to_string(k), 150, 187 + 60.0 * k);
    show("the upgrade shop with the sell panel", 361 + 16, 171 + 60 + 16);
    show("the upgrade shop with the buy panel", 461 + 16, 171 + 60 + 16);
    steps.push_back({nFrame, [this] {
                         game().nCoins[0] = 0;
                         tap(461 + 16, 171 + 60 + 16);
                     }});
    steps.push_back({nFrame + 5, [this] {
                         KWidget *lpRequester = shownOnLayer(10);
                         ASSERT_NE(lpRequester, nullptr);
                         // The shop's own strings lie under the requester's panel.
                         checkOnTop("the upgrade shop's requester", lpRequester);
                         const GPoint ok = screenMiddleOf(*firstButtonIn(lpRequester));
                         tap(ok.x, ok.y);
                     }});
    steps.push_back({nFrame + 10, [this] { tap(549 + 94, 478 + 30); }});
    runSteps(steps, [] { EXPECT_EQ(GGame::showUpgradeScreen(), 1); });
    EXPECT_EQ(_nChecked, 1 + GUpgradeRules::kUpgrades - GUpgradeRules::kFirstOffered + 3);
}

TEST_P(TextFitSweep, StoryPages) {
    TextRules rules;
    // The three places the paper leaves blank for its headlines (the page lies at (22, 3)):
    // under the masthead, the right column's head above its rule, the photograph's caption.
    rules.drawnRoom = [](const DrawnText &text) {
        if (text.drawn.y < 170)
            return Box{"headline's band", Rect{46, 127, 754, 187}};
        if (text.drawn.y < 300)
            return Box{"right column's head", Rect{619, 184, 754, 207}};
        return Box{"photograph's caption", Rect{199, 478, 448, 515}};
    };
    // The big headline's style is the news font at zoom 1, the small texts' at 0.8.
    rules.nominalZoom = [](const DrawnText &text) {
        return text.drawn.y < 170 ? 1.0f : GStoryPage::kSmallTextZoom;
    };
    for (int32_t nWorld = 1; nWorld <= 10; nWorld++) {
        game().nLevel = nWorld == 1 ? 1 : 11 * (nWorld - 1) + 1;
        atRest(35, [&] {
            check("the story page of world " + std::to_string(nWorld), rules);
            tap(605 + 94, 536 + 30);
        }, [] { GGame::showStoryScreen(); });
    }
    EXPECT_EQ(_nChecked, 10);
}

TEST_P(TextFitSweep, SongPickerSecondPage) {
    // The picker's first page and its empty folder are checked where the player's music panel
    // opens it (TextFitMenu.SongPicker); here the page its button brings in.
    loadPictures({12, 21, 23, 25});
    const auto picker = [] {
        KWidget *lpPanel = shownOnLayer(GSongPickerPanel::kLayer);
        EXPECT_NE(lpPanel, nullptr);
        return lpPanel;
    };
    std::vector<KSongFile> songs;
    for (int32_t i = 0; i < 9; i++) {
        songs.push_back({"/music/" + std::to_string(i) + ".mp3", "Song number " + std::to_string(i + 1)});
        _names.push_back(songs.back().szName);
    }
    std::vector<int32_t> chosen;
    // The second page shown by its button, 600 ms after the first frame (past a double tap), then
    // Cancel.
    runSteps({{4, [this] { tap(630, 469); }},
              {10, [&] { check("the song picker's second page", TextRules{}, picker()); }},
              {11, [this] { tap(499, 469); }}},
             [&] {
                 GSongPicker::getDefault().pickSongs(GApp::getMessage(G_MSG_MYMUSIC_SELECT), "/home/player/Music", songs,
                                                     chosen);
             });
    EXPECT_EQ(_nChecked, 1);
}

TEST_P(TextFitSweep, SaveFailedBanner) {
    // The banner the game draws over every frame once a save failed, come down over a screen.
    TextRules rules;
    const float x = (800 - GGCNotification::kWidth) / 2, y = GGCNotification::kTop;
    rules.drawnRoom = [x, y](const DrawnText &) {
        return Box{"banner's face", Rect{x, y, x + GGCNotification::kWidth, y + GGCNotification::kHeight}, 0, true};
    };
    // Its title in the small font, its message in the same font at three quarters.
    rules.nominalZoom = [y](const DrawnText &text) { return text.drawn.y > y + 20 ? 0.75f : 1.0f; };
    GGCNotification::reset();
    GGCNotification::notify(GApp::getMessage(G_MSG_SAVE_FAILED_CAPTION), GApp::getMessage(G_MSG_SAVE_FAILED_MESSAGE));
    std::vector<Step> steps;
    for (int32_t nFrame = 1; nFrame < 8; nFrame++)
        steps.push_back({nFrame, [] { GGCNotification::blitOverlay(); }});
    steps.push_back({8, [&] {
                         record();
                         GGCNotification::blitOverlay();
                         checkDrawn("the banner of a failed save", rules);
                         tap(304 + 94, 519 + 30);
                     }});
    runSteps(steps, [] { GGame::showCompletionScreen(); });
    GGCNotification::reset();
    EXPECT_EQ(_nChecked, 1);
}

TEST_P(TextFitSweep, CompletionScreen) {
    atRest(15, [&] {
        check("the completion screen", TextRules{});
        tap(304 + 94, 519 + 30);
    }, [] { GGame::showCompletionScreen(); });
    EXPECT_EQ(_nChecked, 1);
}

} // namespace
