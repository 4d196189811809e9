// The program run through the options panel's two player panels with a scripted finger: the
// shake-control panel slides in over the menu with the second-finger swap chosen (this machine
// has no accelerometer), its sensitivity dimmed and the shaking mode not offered; its OK sends
// it away; the player's music panel opens in its place and closes the same way. The frames read
// back show the big TV screen while a panel is open and the options disc once it has gone; the
// logo is drawn over each panel, clear of what the panel shows.

#include "LogoOverDialogs.h"
#include "MenuRunFixture.h"

#include "GGame.h"
#include "GMainMenu.h"
#include "GOptions.h"
#include "KImage.h"
#include "KWidget.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace menutest;

/** What the script reads of the game while the panels are open. */
struct PanelsSeen {
    bool bTwoFingers = false;
    int32_t nHelpMessage = 0;
    bool bShakeOpenAfterTap = false;
    bool bMusicAvailable = false;
};

class PlayerPanelsRun : public MenuRunFixture {
protected:
    std::unique_ptr<KImage> _tv, _background, _logo;
    PanelsSeen _seen;
    std::vector<LogoOverDialog> _logoOverShake, _logoOverMusic;
};

TEST_F(PlayerPanelsRun, ShakeAndMusicPanelsOpenFromTheOptionsAndClose) {
    at(0, [this] {
        _tv = loadPicture("ecranbigvierge.tga");
        _background = loadPicture("menubg_device.jpg");
        _logo = loadPicture("logo.tga");
    });
    tap(300, 600, 300);
    tap(2000, 404, 305);
    grab(3500, "options");
    // The shake button of the options disc; the panel rests at y 93, its screen at x 105.
    tap(4000, 351, 338);
    grab(5000, "shake");
    at(5000, [this] {
        if (_logo)
            _logoOverShake = logoOverShownDialogs(grabFrame(), *_logo);
    });
    // A tap on the shaking mode, which this machine cannot offer, changes nothing.
    tap(5200, 275, 258);
    at(5600, [this] {
        _seen.bTwoFingers = GGame::_lpOptions->bTwoFingerSwap;
        _seen.nHelpMessage = GGame::_helpSquare[1].nMessage;
        _seen.bMusicAvailable = GGame::_bOS3MediaFrameworkAvailable;
    });
    tap(6000, 408, 417);
    grab(7000, "shakeClosed");
    // The my-music button; then the music panel's OK.
    tap(7500, 458, 338);
    grab(8500, "music");
    at(8500, [this] {
        if (_logo)
            _logoOverMusic = logoOverShownDialogs(grabFrame(), *_logo);
    });
    tap(9000, 530, 407);
    grab(10000, "musicClosed");
    at(10100, [this] { _script.pushQuit(); });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(flowtest::alerts().empty());

    ASSERT_TRUE(_tv && _background);
    ASSERT_EQ(_frames.size(), 5u);
    // The big TV screen's face left of the panels' frames and rows, and the options disc's face
    // between its sliders and its buttons, where no wheel turns.
    auto tv = [&](const std::string &szFrame) { return distance(_frames[szFrame], *_tv, 105, 93, 115, 243, 40, 100); };
    auto disc = [&](const std::string &a, const std::string &b) {
        return distance(_frames[a], _frames[b], 340, 301, 120, 12);
    };
    EXPECT_GT(tv("options"), 20);
    EXPECT_LT(tv("shake"), 8);
    // The shaking mode's caption is drawn dimmed like its box; the second finger's is not.
    auto brightest = [&](int32_t y) {
        int32_t nBrightest = 0;
        for (int32_t py = y; py < y + 24; py++)
            for (int32_t px = 219; px < 330; px++) {
                const uint32_t p = _frames["shake"].at(px, py);
                nBrightest = std::max<int32_t>(nBrightest, ((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3);
            }
        return nBrightest;
    };
    EXPECT_LT(brightest(248), 0.85 * brightest(301)) << "the shaking mode's caption is not dimmed";
    EXPECT_TRUE(_seen.bTwoFingers);
    EXPECT_EQ(_seen.nHelpMessage, 1133);
    EXPECT_GT(tv("shakeClosed"), 20);
    EXPECT_LT(disc("shakeClosed", "options"), 5) << "the options disc again";
    EXPECT_TRUE(_seen.bMusicAvailable) << "the desktop's music folder stands for the music library";
    EXPECT_LT(tv("music"), 8);
    EXPECT_GT(tv("musicClosed"), 20);
    EXPECT_LT(disc("musicClosed", "options"), 5);
    ASSERT_TRUE(_logo);
    expectLogoOverDialog(_logoOverShake, "the shake-control panel");
    expectLogoOverDialog(_logoOverMusic, "the player's music panel");
}

} // namespace
