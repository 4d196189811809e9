// The real program in a window, as the player chose, under a window manager (openbox) on the
// screens of laptops, 1280 x 800 and 1366 x 768: its window with the frame the window manager
// draws lies inside the work area, centred on it, in the game's 4:3 shape and as large as the
// area lets it be; and the screen under the window shows the level's bar at the bottom of the
// game whole, the bar's button and the game's lowest rows.

#include "DesktopRun.h"
#include "DesktopScreens.h"

#include "ManagedScreen.h"
#include "ShippedLanguages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace desktoptest {
namespace {

/** The game's size on a screen with room for it. */
constexpr int32_t kGameWidth = 1024, kGameHeight = 768;
/** The level's bar button at the bottom right, and the game's lowest rows. */
constexpr Box kBarButton{690, 552, 800, 600};
constexpr Box kLowestRows{0, 597, 800, 600};

/** The share of a game rectangle's pixels that are black as nothing is: the screen beyond its
 *  edges, which the game never draws (its darkest colours have some light). */
double offScreenShare(const Frame &frame, const Box &box) {
    double nOff = 0, n = 0;
    for (double y = box.y1; y < box.y2; y++)
        for (double x = box.x1; x < box.x2; x++) {
            nOff += (frame.at(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
            n++;
        }
    return n > 0 ? nOff / n : 1;
}

class DesktopWindow : public DesktopRun {};

TEST_P(DesktopWindow, FitsALaptopScreenWithItsFrame) {
    const std::string szWhy = whyNoManagedScreen();
    if (!szWhy.empty())
        GTEST_SKIP() << "the window's place is read under a window manager: " << szWhy;
    struct Screen {
        int32_t nWidth, nHeight;
    };
    for (const Screen screen : {Screen{1280, 800}, Screen{1366, 768}}) {
        const std::string szSize = std::to_string(screen.nWidth) + "x" + std::to_string(screen.nHeight);
        SCOPED_TRACE("a screen of " + szSize);
        const std::string szArtefacts = std::string(ORV_ARTEFACT_DIR) + "/window/" + szSize;
        orvtest::TempDir dataHome;
        // The player has chosen a window (a fresh game opens on the whole screen).
        const std::string szState = dataHome.path() + "/Quillmoor Games/Orvalune HD";
        std::filesystem::create_directories(szState);
        ASSERT_TRUE(orvtest::writeFile(szState + "/options.ini", std::string("[options]\nfullscreen=0\n")));
        ManagedScreen display(screen.nWidth, screen.nHeight, szArtefacts);
        ASSERT_TRUE(display.ready()) << display.failure();
        DesktopGame game(GetParam(), dataHome.path(), szArtefacts);
        game.readFromScreen();
        ASSERT_TRUE(startToMainMenu(game)) << game.failure();

        WindowOnScreen place;
        ASSERT_TRUE(windowOnScreen(game.window(), place)) << "the window or its frame cannot be read";
        const ScreenRect framed = place.framed(), area = place.workArea;
        const int32_t nLeftGap = framed.nX - area.nX, nTopGap = framed.nY - area.nY;
        const int32_t nRightGap = area.nX + area.nWidth - framed.nX - framed.nWidth;
        const int32_t nBottomGap = area.nY + area.nHeight - framed.nY - framed.nHeight;
        std::cout << "[          ] on " << szSize << ": " << place.describe() << std::endl;
        EXPECT_TRUE(nLeftGap >= 0 && nTopGap >= 0 && nRightGap >= 0 && nBottomGap >= 0)
            << "the window with its frame runs past the work area: " << place.describe();
        EXPECT_LE(std::abs(nLeftGap - nRightGap), 1) << "not centred across: " << place.describe();
        EXPECT_LE(std::abs(nTopGap - nBottomGap), 1) << "not centred up and down: " << place.describe();
        EXPECT_LE(std::abs(place.client.nWidth * 3 - place.client.nHeight * 4), 4)
            << "not in the game's shape: " << place.describe();
        EXPECT_TRUE((place.client.nWidth == kGameWidth && place.client.nHeight == kGameHeight) ||
                    std::min(nTopGap + nBottomGap, nLeftGap + nRightGap) <= 1)
            << "smaller than the game's size with room to spare: " << place.describe();

        // What the player sees of the game on this screen, its bar at the bottom whole.
        ASSERT_TRUE(playFreshGameToFirstBubble(game)) << game.failure();
        Frame level;
        EXPECT_TRUE(game.waitFor("the level's bar on the screen", [](const Frame &frame) {
            return isLevel(frame) && !buttonsIn(frame, kBarButton).empty() && offScreenShare(frame, kLowestRows) < 0.01;
        }, 10, &level)) << game.failure() << "; the lowest rows " << offScreenShare(level, kLowestRows) * 100
                        << " % off the screen, " << buttonsIn(level, kBarButton).size() << " bar button seen";
        EXPECT_EQ(game.quit(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Spanish, DesktopWindow, ::testing::Values("es"), orvtest::languageTestName);

} // namespace
} // namespace desktoptest
