#include "DesktopScreens.h"

#include <cmath>

namespace desktoptest {

namespace {

/** Where the tutorial's bubbles show their buttons. */
constexpr Box kBubbles{150, 180, 650, 580};
/** The OK button of the tutorial's last bubble ("You skipped..."), alone and centred. */
constexpr double kLastBubbleOkX = 380;

size_t buttonCount(const Frame &frame, const Box &box) { return buttonsIn(frame, box).size(); }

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

bool isWorkshop(const Frame &frame) {
    return buttonCount(frame, {40, 470, 760, 545}) >= 2 && meanBrightness(frame, {510, 270, 730, 400}) < 80;
}

bool startToMainMenu(DesktopGame &game, Frame *lpMenu) {
    if (!game.start())
        return false;
    // A click skips the publisher's picture; it lands where the menu has nothing and where a
    // level's playfield never takes a touch (the pause button's corner).
    int32_t nPolls = 0;
    return game.waitFor(
        "main-menu",
        [&](const Frame &frame) {
            if (isMainMenu(frame))
                return true;
            if (++nPolls % 8 == 0)
                game.click({760, 592});
            return false;
        },
        120, lpMenu);
}

bool playFreshGameToWorkshop(DesktopGame &game) {
    if (!game.clickUntil("story-page", kMenuPlay, isMainMenu, isStoryPage, 30) ||
        !game.clickUntil("world-map", kStoryContinue, isStoryPage, isWorldMap, 30) ||
        !game.clickUntil("level-1", kMapPlay, isWorldMap, isLevel, 60))
        return false;
    // Level 1's start card, then the tutorial's first bubble with its OK and Skip: Skip, then the
    // last bubble's OK.
    const auto isFirstBubble = [](const Frame &f) { return buttonCount(f, kBubbles) >= 2; };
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
    return game.waitFor("tutorial-first-bubble", isFirstBubble, 60) &&
           game.clickUntil("tutorial-last-bubble", buttonAt(true), isFirstBubble, isLastBubble, 30) &&
           game.clickUntil("workshop", buttonAt(false), isLastBubble, isWorkshop, 60);
}

} // namespace desktoptest
