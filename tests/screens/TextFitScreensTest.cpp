// The text-fit sweep over the screens between levels (see TextFitSweep.h): the world map at the
// first, a middle and the last level (its labels beside the airship), the upgrade shop, the ten
// story pages and the completion screen.

#include "TextFitSweep.h"

#include "GGame.h"
#include "GLevel.h"
#include "GMapAirship.h"
#include "GMapView.h"
#include "GStoryPage.h"

#include <gtest/gtest.h>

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
                                          GMapView::kWindowY + GMapView::kWindowHeight}};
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

TEST_P(TextFitSweep, UpgradeShop) {
    game().nCoins[0] = 1234;
    TextRules rules;
    // A row's name runs from its icon to its price box.
    rules.drawnRoom = [](const DrawnText &text) {
        return Box{"row's name column", Rect{120, text.drawn.y - 8, 266, text.drawn.y + 44}};
    };
    atRest(10, [&] {
        check("the upgrade shop", rules, nullptr, [] {
            std::vector<Box> boxes;
            for (int32_t k = 1; k < 5; k++) {
                const float y = 167 + 60.0f * k;
                boxes.push_back(Box{"the price box of row " + std::to_string(k), Rect{266, y + 2, 351, y + 39}});
                boxes.push_back(Box{"the icon of row " + std::to_string(k), Rect{66, y, 116, y + 50}});
            }
            boxes.push_back(Box{"the coins box", Rect{652, 120, 737, 157}});
            return boxes;
        });
        tap(549 + 94, 478 + 30);
    }, [] { EXPECT_EQ(GGame::showUpgradeScreen(), 1); });
    EXPECT_EQ(_nChecked, 1);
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

TEST_P(TextFitSweep, CompletionScreen) {
    atRest(15, [&] {
        check("the completion screen", TextRules{});
        tap(304 + 94, 519 + 30);
    }, [] { GGame::showCompletionScreen(); });
    EXPECT_EQ(_nChecked, 1);
}

} // namespace
