#include "DesktopScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

namespace desktoptest {

namespace {

/** Where the tutorial's bubbles show their buttons. */
constexpr Box kBubbles{150, 180, 650, 580};
/** The OK button of the tutorial's last bubble ("You skipped..."), alone and centred. */
constexpr double kLastBubbleOkX = 380;

size_t buttonCount(const Frame &frame, const Box &box) { return buttonsIn(frame, box).size(); }

/** Why a requester's key may be missed: it takes one only once it has faded in, and on a busy
 *  machine two frames read back alike can be one frame of the game's in the middle of the fade. */
constexpr const char *kRequesterKeyMissed =
    "the requester takes a key only once faded in, and two frames alike may be one of its fade";

/** The tutorial's first bubble: its OK and Skip buttons. */
bool isFirstBubble(const Frame &frame) { return buttonCount(frame, kBubbles) >= 2; }

/** Reads frames back (at most fSeconds) until one and the frame read before it pass lpPair; that
 *  frame in *lpFrame (the last one read when none did), kept as "<name>.png". */
bool waitForPair(DesktopGame &game, const std::string &szName,
                 const std::function<bool(const Frame &before, const Frame &frame)> &lpPair, double fSeconds,
                 Frame *lpFrame) {
    Frame last = game.grab();
    return game.waitFor(szName, [&](const Frame &frame) {
        const bool bPair = !last.empty() && lpPair(last, frame);
        last = frame;
        return bPair;
    }, fSeconds, lpFrame);
}

} // namespace

bool isMainMenu(const Frame &frame) { return buttonCount(frame, {320, 210, 490, 400}) >= 3; }

bool isResumePanel(const Frame &frame) { return buttonCount(frame, {180, 230, 300, 470}) >= 3; }

bool isOptions(const Frame &frame) {
    double face[3] = {};
    meanColor(frame, {360, 304, 440, 312}, face);
    const auto channel = [&](int32_t n) { return static_cast<uint32_t>(face[n]) << (8 * n); };
    return isButtonFace(channel(0) | channel(1) | channel(2));
}

bool isRequester(const Frame &frame) {
    double panel[3] = {};
    meanColor(frame, {200, 160, 600, 195}, panel);
    return panel[2] > 60 && panel[2] > panel[0] + 30 && panel[0] < 80 && buttonCount(frame, {330, 285, 470, 340}) == 1;
}

bool isStoryPage(const Frame &frame) {
    double paper[3] = {};
    meanColor(frame, {60, 10, 740, 60}, paper);
    return paper[0] > 180 && paper[1] > 160 && paper[2] > 120 && buttonCount(frame, {560, 530, 790, 600}) >= 1;
}

bool isWorldMap(const Frame &frame) { return buttonCount(frame, {100, 480, 720, 560}) >= 2 && !isWorkshop(frame); }

bool isLevel(const Frame &frame) {
    return meanBrightness(frame, {0, 556, 680, 600}) < 110 && buttonCount(frame, {690, 552, 800, 600}) >= 1;
}

bool isStartCard(const Frame &frame) {
    double panel[3] = {};
    meanColor(frame, kStartCardStrip, panel);
    return panel[2] > panel[0] + 40 && panel[2] > panel[1] + 30;
}

bool isWorkshop(const Frame &frame) {
    return buttonCount(frame, {40, 470, 760, 545}) >= 2 && meanBrightness(frame, {510, 270, 730, 400}) < 80;
}

bool isDashboard(const Frame &frame) {
    double edge[3] = {};
    meanColor(frame, {1, 200, 7, 400}, edge);
    return edge[0] > edge[2] + 40 && buttonCount(frame, kDashboardPlayButton) >= 1;
}

bool isMusicPanel(const Frame &frame) {
    const std::vector<Point> buttons = buttonsIn(frame, {150, 385, 650, 425});
    return buttons.size() == 2 && std::abs(buttons[0].x - kMusicPick.x) < 20 &&
           std::abs(buttons[1].x - kMusicOk.x) < 20;
}

bool isSongPicker(const Frame &frame) {
    double screen[3] = {};
    meanColor(frame, {140, 160, 660, 190}, screen);
    return meanBrightness(frame, {0, 0, 90, 600}) < 6 && meanBrightness(frame, {710, 0, 800, 600}) < 6 &&
           screen[2] > 60 && screen[2] > screen[0] + 30;
}

bool isPauseMenu(const Frame &frame) {
    const std::vector<Point> buttons = buttonsIn(frame, {300, 160, 500, 380});
    return buttons.size() == 3 && std::all_of(buttons.begin(), buttons.end(), [](const Point &button) {
               return std::abs(button.x - kPauseContinue.x) < 20;
           });
}

Point workshopRowTitle(int32_t k) { return {150, 187 + 60.0 * k}; }
Point workshopRowPicture(int32_t k) { return {90, 192 + 60.0 * k}; }
Point workshopRowMinus(int32_t k) { return {377, 187 + 60.0 * k}; }
Point workshopRowPlus(int32_t k) { return {477, 187 + 60.0 * k}; }

bool toMainMenu(DesktopGame &game, Frame *lpMenu) {
    // A click skips the publisher's picture; it lands where the menu has nothing and where a
    // level's playfield never takes a touch (the pause button's corner). It is made every few
    // polls, as the picture may not show yet, and the clicks made are said.
    int32_t nPolls = 0, nClicks = 0;
    const bool bShown = game.waitFor(
        "main-menu",
        [&](const Frame &frame) {
            if (isMainMenu(frame))
                return true;
            if (++nPolls % 8 == 0) {
                game.click({760, 592});
                nClicks++;
            }
            return false;
        },
        120, lpMenu);
    if (nClicks > 0)
        std::cout << "[ desktop  ] main-menu: " << nClicks << " click" << (nClicks > 1 ? "s" : "")
                  << " to skip the publisher's picture" << std::endl;
    return bShown;
}

bool startToMainMenu(DesktopGame &game, Frame *lpMenu) { return game.start() && toMainMenu(game, lpMenu); }

bool playFreshGameToFirstBubble(DesktopGame &game) {
    // Level 1's start card, then the tutorial's first bubble with its OK and Skip.
    return game.clickUntil("story-page", kMenuPlay, isMainMenu, isStoryPage, 30) &&
           game.clickUntil("world-map", kStoryContinue, isStoryPage, isWorldMap, 30) &&
           game.clickUntil("level-1", kMapPlay, isWorldMap, isLevel, 60) &&
           game.waitFor("tutorial-first-bubble", isFirstBubble, 60);
}

bool skipTutorialToWorkshop(DesktopGame &game) {
    // The first bubble's Skip, then the last bubble's OK.
    const auto isLastBubble = [](const Frame &f) {
        const std::vector<Point> buttons = buttonsIn(f, kBubbles);
        return buttons.size() == 1 && std::abs(buttons[0].x - kLastBubbleOkX) < 20;
    };
    const auto buttonAt = [](bool bLast) {
        return [bLast](const Frame &f) {
            const std::vector<Point> buttons = buttonsIn(f, kBubbles);
            return buttons.empty() ? kPlayfield : bLast ? buttons.back() : buttons.front();
        };
    };
    return game.clickUntil("tutorial-last-bubble", buttonAt(true), isFirstBubble, isLastBubble, 30) &&
           game.clickUntil("workshop", buttonAt(false), isLastBubble, isWorkshop, 60);
}

bool playFreshGameToWorkshop(DesktopGame &game) {
    return playFreshGameToFirstBubble(game) && skipTutorialToWorkshop(game);
}

Frame steadyOver(DesktopGame &game, const std::string &szName, std::initializer_list<Box> boxes) {
    Frame steady;
    if (!waitForPair(game, szName, [&](const Frame &before, const Frame &frame) {
            return std::all_of(boxes.begin(), boxes.end(),
                               [&](const Box &box) { return meanDifference(frame, before, box) < 2; });
        }, 10, &steady))
        ADD_FAILURE() << "no screen at rest: " << game.failure();
    return steady;
}

bool showsAtRest(DesktopGame &game, const std::string &szName, const Box &box, Frame &frame,
                 const DesktopGame::Condition &lpWhich) {
    return waitForPair(game, szName, [&](const Frame &before, const Frame &after) {
        return meanDifference(before, after, box) < 0.5 && (!lpWhich || lpWhich(after));
    }, 10, &frame);
}

bool showsNoise(DesktopGame &game, const std::string &szName, const Box &box, double fLeast, Frame &frame) {
    return waitForPair(game, szName, [&](const Frame &before, const Frame &after) {
        return meanDifference(before, after, box) > fLeast;
    }, 10, &frame);
}

bool closeRequesterByKey(DesktopGame &game, const std::string &szWhat, const std::string &szKey,
                         const DesktopGame::Condition &lpUnder, Frame *lpAtRest) {
    const Frame atRest = steadyOver(game, szWhat + "-requester-at-rest", {kRequesterBox});
    if (lpAtRest)
        *lpAtRest = atRest;
    return game.keyUntil(szWhat, szKey, isRequester, [&](const Frame &f) { return lpUnder(f) && !isRequester(f); },
                         30, kRequesterKeyMissed);
}

bool coinsRequesterClosesOnKey(DesktopGame &game, const std::string &szKey) {
    game.moveTo(workshopRowTitle(kFirstWorkshopRow));
    DesktopGame::sleep(0.1);
    game.click(workshopRowPlus(kFirstWorkshopRow));
    return game.waitFor("coins-requester-for-" + szKey, isRequester, 15) &&
           closeRequesterByKey(game, "closed-by-" + szKey, szKey, isWorkshop);
}

} // namespace desktoptest
