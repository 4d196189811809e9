// A new player's first minutes with a mouse and a keyboard, in English and in Japanese: the real
// program on a virtual X display, real events, frames read back (and kept in
// build/artefacts/desktop/<language>). The workshop after the skipped tutorial follows the mouse,
// hovered or clicked, takes a click made right after a move while a description fades, and its
// coins requester answers Return, the keypad's Enter and Esc; in level 2 a right click swaps the
// launcher's balls without aiming or firing, Esc pauses and a second Esc goes on; quit, start
// again: the resume panel describes the button under the mouse; continue: the launcher stands
// where it was. On a desktop without a mail program, a mail asked for is told to have
// failed, and the menu under that notice takes no click. Help and the shake panel close on the
// keys as on their one button.

#include "DesktopRun.h"
#include "DesktopScreens.h"

#include "DesktopWithoutPrograms.h"
#include "ShippedLanguages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

/** The word of the workshop's sell and buy panels, and its rows' pictures and names. */
constexpr Box kPanelWord{570, 320, 670, 350};
Box rowName(int32_t k) { return {66, 167 + 60.0 * k, 116, 217 + 60.0 * k}; }

/** Where the launcher's loaded and next balls sit in level 2 with the pointer at x 400 (the
 *  launcher's track runs straight along the bottom, at y 512). */
constexpr Box kLoadedBall{396, 482, 408, 494};
constexpr Box kNextBall{396, 510, 408, 522};
/** The loaded ball's place with the pointer at x 650. */
constexpr Box kLoadedBallRight{646, 482, 658, 494};
/** The launcher's gold bowl on the green playfield, under its balls at x (the pointer's x). */
bool isLauncherAt(const Frame &frame, double x) {
    double bowl[3] = {};
    meanColor(frame, {x - 60, 525, x + 60, 545}, bowl);
    return bowl[0] > 120 && bowl[0] > bowl[1] + 25;
}
/** Beside the pause menu, left of it; and under the pause menu. */
constexpr Box kBesideMenu{20, 100, 200, 400};
constexpr Box kPauseMenu{260, 120, 540, 460};
/** The launcher's bowl with the pointer at x 650, and the left end of its track. */
constexpr Box kLauncherRight{585, 468, 715, 548};
constexpr Box kLauncherLeft{0, 468, 110, 548};
constexpr Box kBar{0, 556, 680, 600};
/** The resume panel's inset screen, where a button's description or TV static shows. */
constexpr Box kResumeInset{380, 239, 610, 384};
/** The requester's text line, and its panel above it. */
constexpr Box kRequesterText{200, 210, 600, 240};
constexpr Box kRequesterPanel{200, 160, 600, 195};

/** The disc's Help; the options' shake-control button (further right in Japanese, where the
 *  player's music is not offered). */
constexpr Point kMenuHelp{404, 366};
constexpr Point kOptionsShake{351, 337}, kOptionsShakeJapanese{402, 332};
/** The help page: its Done button alone under the demonstration. */
bool isHelp(const Frame &f) {
    const std::vector<Point> buttons = buttonsIn(f, {250, 495, 550, 545});
    return !isMainMenu(f) && buttons.size() == 1 && std::abs(buttons[0].x - 400) < 20;
}
/** The shake-control panel: its OK button alone under its two framed areas. */
bool isShakePanel(const Frame &f) {
    const std::vector<Point> buttons = buttonsIn(f, {150, 395, 650, 440});
    return !isOptions(f) && buttons.size() == 1 && std::abs(buttons[0].x - 408) < 20;
}

class DesktopPlayer : public DesktopRun {
protected:
    std::string artefacts() const { return std::string(ORV_ARTEFACT_DIR) + "/" + GetParam(); }

    orvtest::TempDir _dataHome;
};

TEST_P(DesktopPlayer, FirstMinutesWithTheMouseAndTheKeys) {
    DesktopGame game(GetParam(), _dataHome.path(), artefacts() + "/first-game");
    ASSERT_TRUE(startToMainMenu(game)) << game.failure();
    ASSERT_TRUE(playFreshGameToWorkshop(game)) << game.failure();

    // The workshop: the mouse over a row's name selects it, no button down; a click selects the
    // row where it lands; over a row's "-" and "+" the sell and buy panels show. Each is waited
    // for, at rest (a busy machine may take a while to fade a panel in).
    Frame plain, hovered, clicked, minus, plus;
    EXPECT_TRUE(showsNoise(game, "workshop", kWorkshopDescription, 0.5, plain))
        << "its TV noise flickers while nothing is selected";
    game.moveTo(workshopRowTitle(2));
    EXPECT_TRUE(showsAtRest(game, "workshop-mouse-over-row", kWorkshopDescription, hovered,
                            [&](const Frame &f) { return meanDifference(plain, f, rowName(2)) > 8; }))
        << "hovering a row shows its description";
    EXPECT_GT(meanDifference(plain, hovered, rowName(2)), 8) << "and its name glows";
    game.click(workshopRowPicture(3));
    EXPECT_TRUE(showsAtRest(game, "workshop-clicked-row", kWorkshopDescription, clicked, [&](const Frame &f) {
        return meanDifference(plain, f, rowName(3)) > 8 && meanDifference(hovered, f, kWorkshopDescription) > 4;
    })) << "a click selects the row";
    EXPECT_GT(meanDifference(plain, clicked, rowName(3)), 8);
    EXPECT_GT(meanDifference(hovered, clicked, kWorkshopDescription), 4) << "the clicked row's own description";
    game.moveTo(workshopRowMinus(3));
    EXPECT_TRUE(showsAtRest(game, "workshop-mouse-over-minus", kWorkshopDescription, minus, [&](const Frame &f) {
        return meanDifference(clicked, f, kWorkshopDescription) > 4;
    })) << "the sell panel in place of the row's description";
    game.moveTo(workshopRowPlus(3));
    EXPECT_TRUE(showsAtRest(game, "workshop-mouse-over-plus", kWorkshopDescription, plus,
                            [&](const Frame &f) { return meanDifference(minus, f, kPanelWord) > 6; }));
    EXPECT_GT(meanDifference(minus, plus, kPanelWord), 6) << "the sell panel, then the buy panel";

    // From a row's name onto its "+" and a click at once, while the name's description fades in:
    // the press is taken, and too few coins open the requester, which Return, the keypad's Enter
    // and Esc each close.
    for (const char *lpszKey : kRequesterKeys)
        EXPECT_TRUE(coinsRequesterClosesOnKey(game, lpszKey)) << game.failure();

    // On to level 2.
    ASSERT_TRUE(game.clickUntil("world-map-2", kWorkshopContinue, isWorkshop, isWorldMap, 60)) << game.failure();
    // Level 2's start card takes a click once it has slid into its place (the level shows its
    // bar only when the card goes): the click ends it and brings the launcher to the middle, where
    // the pointer is, without a shot.
    ASSERT_TRUE(game.clickUntil("level-2-start-card", kMapPlay, isWorldMap, isStartCard, 60)) << game.failure();
    Frame startCard;
    ASSERT_TRUE(showsAtRest(game, "level-2-start-card-at-rest", kStartCardStrip, startCard, isStartCard))
        << game.failure();
    ASSERT_TRUE(game.clickUntil("level-2", kPlayfield, isStartCard,
                                [](const Frame &f) { return isLevel(f) && isLauncherAt(f, kPlayfield.x); }, 30))
        << game.failure();

    // A right click swaps the launcher's two balls; the launcher stays, nothing is fired. Before
    // the first shot: no explosion can take a colour off the track and change the balls. Two
    // balls of one colour would show no swap: a shot loads the next pair. The explosions such a
    // shot causes may go on while the chain closes its gap, and the game picks new balls when
    // one's colour has left the track: a swap such a pick spoiled is tried again, while a right
    // click that does not swap fails every try.
    const auto readLauncher = [&](const char *lpszName, double loaded[3], double next[3]) {
        const Frame frame = steadyOver(game, lpszName, {kLoadedBall, kNextBall});
        meanColor(frame, kLoadedBall, loaded);
        meanColor(frame, kNextBall, next);
    };
    double loadedBefore[3], nextBefore[3], loadedAfter[3], nextAfter[3];
    const auto swapShown = [&] {
        return colorDistance(loadedAfter, nextBefore) < 30 && colorDistance(nextAfter, loadedBefore) < 30;
    };
    int nTries = 0;
    for (; nTries < 3 && (nTries == 0 || !swapShown()); nTries++) {
        readLauncher("before-right-click", loadedBefore, nextBefore);
        for (int nShot = 0; nShot < 5 && colorDistance(loadedBefore, nextBefore) <= 40; nShot++) {
            game.click(kPlayfield);
            DesktopGame::sleep(4.0);
            readLauncher("before-right-click", loadedBefore, nextBefore);
        }
        game.click({150, 250}, 3);
        // Read once the loaded ball has changed (10 s at most: a click that swaps nothing changes
        // nothing, and is read as it stands).
        game.waitFor("right-click-taken", [&](const Frame &f) {
            double loaded[3];
            meanColor(f, kLoadedBall, loaded);
            return colorDistance(loaded, loadedBefore) > 30;
        }, 10);
        readLauncher("after-right-click", loadedAfter, nextAfter);
    }
    if (nTries > 1)
        std::cout << "[ desktop  ] right click made " << nTries << " times (a new pair of balls spoiled a swap)"
                  << std::endl;
    EXPECT_GT(colorDistance(loadedBefore, nextBefore), 40) << "two balls of two colours";
    EXPECT_LT(colorDistance(loadedAfter, nextBefore), 30) << "the next ball is loaded";
    EXPECT_LT(colorDistance(nextAfter, loadedBefore), 30) << "the loaded one waits behind it";
    game.click(kPlayfield); // the launcher to x 400, and a shot
    DesktopGame::sleep(2.5);

    // Esc pauses: the pause menu over the game at half brightness; a second Esc goes on. The
    // first Esc of a playing level must pause it, pressed once. The second one is pressed again
    // should the pause menu still show seconds later: the menu takes no key while it moves in, and
    // two frames read back alike may be one frame of the game's while it still moves.
    const Frame playing = game.grab("playing");
    const double fPlaying = meanBrightness(playing, kBesideMenu);
    Frame goingOn;
    EXPECT_TRUE(game.keyUntil("paused-by-esc", "Escape", [](const Frame &f) { return !isPauseMenu(f); }, isPauseMenu,
                              30, nullptr))
        << game.failure();
    const Frame paused = steadyOver(game, "paused-by-esc-at-rest", {kBesideMenu, kPauseMenu});
    EXPECT_TRUE(game.keyUntil("going-on-by-esc", "Escape", isPauseMenu, [&](const Frame &f) {
        return !isPauseMenu(f) && meanBrightness(f, kBesideMenu) > 0.85 * fPlaying;
    }, 30, "the pause menu takes no key while it moves in, and two frames alike may be one of its move", &goingOn))
        << game.failure();
    EXPECT_LT(meanBrightness(paused, kBesideMenu), 0.7 * fPlaying) << "dimmed under the pause menu";
    EXPECT_GT(meanDifference(paused, playing, kPauseMenu), 20) << "the pause menu shows";
    EXPECT_GT(meanBrightness(goingOn, kBesideMenu), 0.85 * fPlaying) << "the second Esc went on";
    EXPECT_LT(meanDifference(goingOn, playing, kPauseMenu), 0.5 * meanDifference(paused, playing, kPauseMenu));

    // The launcher to the right (the press aims it, the release fires), then quit once the shot
    // is over, the next ball moved up into the loaded place: the game is saved as it stands. (A
    // shot still in flight at the quit is not on the screen the next start shows: its launcher is
    // given its colours again, so a frame of the flight is no picture to match.)
    double loadedNow[3], nextNow[3];
    readLauncher("before-launcher-right", loadedNow, nextNow);
    game.click({650, 300});
    EXPECT_TRUE(game.waitFor("launcher-right-reloaded", [&](const Frame &f) {
        double loaded[3];
        meanColor(f, kLoadedBallRight, loaded);
        return isLauncherAt(f, 650) && colorDistance(loaded, nextNow) < 30;
    }, 30)) << game.failure();
    const Frame beforeQuit = steadyOver(game, "before-quit", {kLauncherRight, kLauncherLeft});
    EXPECT_EQ(game.quit(), 0);

    // Start again, Play, "Welcome back", Continue: the level comes back paused, the launcher
    // where it was from the first frame on.
    DesktopGame again(GetParam(), _dataHome.path(), artefacts() + "/resumed-game");
    ASSERT_TRUE(startToMainMenu(again)) << again.failure();
    ASSERT_TRUE(again.clickUntil("welcome-back", kMenuPlay, isMainMenu, isResumePanel, 30)) << again.failure();
    // The mouse over Continue, no button held: its description on the TV's inset screen in place
    // of the static; over New game, its own.
    Frame noise, overContinue, overNewGame;
    EXPECT_TRUE(showsNoise(again, "welcome-back-static", kResumeInset, 2, noise))
        << "static while no button is under the mouse";
    again.moveTo(kResumeContinue);
    EXPECT_TRUE(showsAtRest(again, "welcome-back-over-continue", kResumeInset, overContinue))
        << "Continue's description";
    again.moveTo(kResumeNewGame);
    EXPECT_TRUE(showsAtRest(again, "welcome-back-over-new-game", kResumeInset, overNewGame,
                            [&](const Frame &f) { return meanDifference(overContinue, f, kResumeInset) > 2; }))
        << "New game's description";
    EXPECT_GT(meanDifference(overContinue, overNewGame, kResumeInset), 2) << "each its own";
    const double fBar = meanBrightness(beforeQuit, kBar);
    const auto isResumedLevel = [&](const Frame &f) {
        return meanBrightness(f, kBar) > 0.2 * fBar && correlation(f, beforeQuit, kBar) > 0.8;
    };
    Frame resumed;
    ASSERT_TRUE(again.clickUntil("resumed-level", kResumeContinue, isResumePanel, isResumedLevel, 60, &resumed))
        << again.failure();
    EXPECT_GT(correlation(resumed, beforeQuit, kLauncherRight), 0.8) << "the launcher where it was";
    EXPECT_GT(correlation(resumed, beforeQuit, kLauncherLeft), 0.8) << "nothing of it at the track's left end";
    EXPECT_EQ(again.quit(), 0);
}

// A desktop without a mail program (stubs of xdg-email and xdg-open first on PATH that give up as
// the real ones do): the options' tell-a-friend mail ends in the no-e-mail requester in the
// game's look once xdg-email has given up, and says something. Under it the menu takes no click:
// after the rating button's stars, the place of its panel's close and the options' OK, the
// requester is still there, and when Esc has closed it the options are back (not the main menu).
TEST_P(DesktopPlayer, AMailNoProgramTookIsTold) {
    orvtest::DesktopWithoutPrograms desktop(orvtest::DesktopWithoutPrograms::Display::Kept);
    DesktopGame game(GetParam(), _dataHome.path(), artefacts() + "/failed-mail");
    ASSERT_TRUE(startToMainMenu(game)) << game.failure();
    ASSERT_TRUE(game.clickUntil("options", kMenuSettings, isMainMenu, isOptions, 30)) << game.failure();
    ASSERT_TRUE(game.clickUntil("no-email-requester", kTellAFriend, isOptions, isRequester, 30)) << game.failure();
    EXPECT_TRUE(desktop.hasEnded("xdg-email")) << "told once the mail program's search gave up";
    // The clicks go to a requester that has faded in; a click the menu took under it would show
    // within the second each is given.
    steadyOver(game, "no-email-requester-at-rest", {kRequesterBox});
    for (const Point &where : {kRatingStars, kRatingClose, kOptionsOk}) {
        game.click(where);
        DesktopGame::sleep(1.0);
    }
    EXPECT_TRUE(isRequester(game.grab("no-email-requester-clicked-around"))) << "the requester went or was covered";
    // Its text lines are read once it has faded in (the options show through it until then): the
    // ink of their letters, brighter than the panel, which is shaded lighter at its top.
    Frame told;
    EXPECT_TRUE(closeRequesterByKey(game, "options-again", "Escape", isOptions, &told)) << game.failure();
    EXPECT_GT(inkShare(told, kRequesterText, meanBrightness(told, kRequesterPanel) + 60), 0.04)
        << "the requester says something: " << game.framePath("options-again-requester-at-rest");
    EXPECT_EQ(game.quit(), 0);
}

// The panels with one button that closes them answer the keys as that button: Help closed by
// Return, the shake panel by the keypad's Enter and then by Esc.
TEST_P(DesktopPlayer, OneButtonPanelsCloseOnTheKeys) {
    DesktopGame game(GetParam(), _dataHome.path(), artefacts() + "/panel-keys");
    ASSERT_TRUE(startToMainMenu(game)) << game.failure();
    ASSERT_TRUE(game.clickUntil("help", kMenuHelp, isMainMenu, isHelp, 30)) << game.failure();
    EXPECT_TRUE(game.keyUntil("help-closed-by-return", "Return", isHelp, isMainMenu, 30, DesktopGame::kKeyMissed))
        << game.failure();

    ASSERT_TRUE(game.clickUntil("options", kMenuSettings, isMainMenu, isOptions, 30)) << game.failure();
    const Point shake = std::string(GetParam()) == "ja" ? kOptionsShakeJapanese : kOptionsShake;
    ASSERT_TRUE(game.clickUntil("shake-panel", shake, isOptions, isShakePanel, 30)) << game.failure();
    EXPECT_TRUE(game.keyUntil("shake-closed-by-keypad-enter", "KP_Enter", isShakePanel, isOptions, 30,
                              DesktopGame::kKeyMissed))
        << game.failure();
    ASSERT_TRUE(game.clickUntil("shake-panel-again", shake, isOptions, isShakePanel, 30)) << game.failure();
    EXPECT_TRUE(game.keyUntil("shake-closed-by-esc", "Escape", isShakePanel, isOptions, 30, DesktopGame::kKeyMissed))
        << game.failure();
    EXPECT_EQ(game.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, DesktopPlayer, ::testing::Values("en", "ja"), orvtest::languageTestName);

} // namespace
} // namespace desktoptest
