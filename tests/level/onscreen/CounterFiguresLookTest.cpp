// Each figure of a counter shows its own digit and nothing of its neighbours in the digit strip,
// and a figure the game rolled to its digit stands on the rows a set zero stands on: the level's
// bar, its start card, its result card, the minigame's end card and the upgrade shop, built as
// the game builds them and drawn on a real headless window with the data set's strip, scaled to
// the window as the game is (800 x 600 game pixels on 1024 x 768, filtered), and read back. A
// figure's ink is the frame drawn with its counter less the frame drawn without it; a digit's ink
// is one band of rows, and a sliver of the strip's frame above or below (the previous or the next
// digit on the wheel) would stand apart from it at the cell's top or bottom. The minigame's framed
// figure, whatever its digits, keeps as much room to its frame's rim on the left as on the right,
// and above as below.

#include "GLevel.h"
#include "GMinigame.h"
#include "GUpgradeScreen.h"
#include "GWidgetNumber.h"
#include "KWidget.h"
#include "KWindow.h"
#include "ScreenTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using gfxtest::Frame;

constexpr double kScale = 1024.0 / 800.0;
/** A channel difference below this is no ink (the digits' faintest edge is far above it). */
constexpr int32_t kInk = 12;
/** The game's screens run at 60 frames a second; ten seconds is time enough for any roll. */
constexpr double kFrameMillis = 1000.0 / 60;
constexpr int32_t kMaxFrames = 600;
/** Window rows a figure's ink may begin or end away from a set zero's in its cell: the glyphs'
 *  own difference (a zero's round head and foot reach a little past a flat one's). A wheel a
 *  tenth of a turn short puts its digit nearly three game pixels, four rows, lower. */
constexpr int32_t kRowTolerance = 1;
/** Game pixels by which the framed figure's room to its frame's rim may differ left and right,
 *  or above and below: the filtering of the scaled screen, and the digits' fill, lighter at
 *  their heads than at their feet. Glyphs half a pixel to one side of their cells' middle make
 *  twice this. */
constexpr double kGapTolerance = 0.5;
/** The framed figures judged: round and straight digits, the narrow 1 at either end. */
constexpr uint32_t kFramedFigures[] = {0, 111, 18, 180, 444, 707, 888, 999};

/** A counter under test, what it is called in a failure and the value its screen gives it. */
struct Counter {
    std::string szName;
    GWidgetNumber *lpNumber;
    uint32_t nValue;
};

/** The widget's top-left on the screen. */
std::pair<float, float> screenPlace(const KWidget *lpWidget) {
    float x = 0, y = 0;
    for (; lpWidget; lpWidget = lpWidget->_lpParent) {
        x += lpWidget->_fX;
        y += lpWidget->_fY;
    }
    return {x, y};
}

/** The window pixel a game coordinate falls in, and the first window pixel past it. */
int32_t windowFloor(float v) { return int32_t(std::floor(v * kScale)); }
int32_t windowCeil(float v) { return int32_t(std::ceil(v * kScale)); }

int32_t brightness(uint32_t p) { return int32_t(((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3); }

/** Whether the pixel at a window point differs between the frames by ink. */
bool inked(const Frame &with, const Frame &without, int32_t col, int32_t row) {
    return row >= 0 && row < with.nHeight && col >= 0 && col < with.nWidth &&
           gfxtest::channelDistance(with.at(col, row), without.at(col, row)) > kInk;
}

/** The window rows, from 3 above a strip of cells at game point (x, y) to 3 below it, where a
 *  counter left ink. */
std::vector<int32_t> inkRows(const Frame &with, const Frame &without, float x, float y, float fWidth) {
    std::vector<int32_t> rows;
    const int32_t nTop = windowFloor(y), nBottom = windowCeil(y + GWidgetNumber::kDigitHeight);
    for (int32_t row = nTop - 3; row < nBottom + 3; row++)
        for (int32_t col = windowFloor(x); col < windowCeil(x + fWidth); col++)
            if (inked(with, without, col, row)) {
                rows.push_back(row);
                break;
            }
    return rows;
}

/** The rows as bands, "[a-b], [c-d]", counted from a top row; nBands their count. */
std::string describeBands(const std::vector<int32_t> &rows, int32_t nTop, int32_t &nBands) {
    std::ostringstream bands;
    nBands = 0;
    for (size_t j = 0; j < rows.size(); j++) {
        if (j == 0 || rows[j] != rows[j - 1] + 1) {
            bands << (nBands ? "], [" : "[") << rows[j] - nTop << "-";
            nBands++;
        }
        if (j + 1 == rows.size() || rows[j + 1] != rows[j] + 1)
            bands << rows[j] - nTop;
    }
    bands << "]";
    return bands.str();
}

class CounterFiguresLook : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The cards', the bar's and the shop's pictures, the minigame's card among them.
        for (int32_t nId : {22, 24, 25, 26, 30, 53, 56, 58, 59, 60, 121, 122, 123, 136, 137, 145, 146})
            loadPicture(nId);
        level()._lpWidRoot = GGame::_lpWidRoot;
        level().state().nLevel = 1;
    }
    static GLevel &level() { return *GGame::_lpLevel; }

    /** The tree drawn alone, every layer, on a cleared screen. */
    Frame draw(KWidget *lpRoot) {
        _lpWindow->window()->setWorldView(0, 0, 0, 1, true);
        const auto [x, y] = screenPlace(lpRoot->_lpParent);
        for (int32_t nLayer = 0; nLayer < 32; nLayer++)
            lpRoot->blitSubTree(nLayer, 0, 0, 800, 600, x, y, 1);
        return grab();
    }

    /** The tree drawn without the counters' figures. */
    Frame drawWithout(KWidget *lpRoot, const std::vector<Counter> &counters) {
        std::vector<int32_t> digits;
        for (const Counter &c : counters) {
            digits.push_back(c.lpNumber->_nDigits);
            c.lpNumber->setDigits(0);
        }
        const Frame without = draw(lpRoot);
        for (size_t k = 0; k < counters.size(); k++)
            counters[k].lpNumber->setDigits(digits[k]);
        return without;
    }

    /** Shows each counter's value at once, draws the tree with the counters and without them,
     *  and fails for every figure whose ink is not one band of rows inside its cell. Returns the
     *  figures judged. */
    int32_t checkFigures(const std::string &szScreen, KWidget *lpRoot, const std::vector<Counter> &counters) {
        for (const Counter &c : counters) {
            EXPECT_NE(c.lpNumber, nullptr) << szScreen << ": " << c.szName;
            if (!c.lpNumber)
                return 0;
            c.lpNumber->initializeNumber(c.nValue);
        }
        const Frame with = draw(lpRoot);
        dump(szScreen);
        const Frame without = drawWithout(lpRoot, counters);
        int32_t nJudged = 0;
        for (const Counter &c : counters) {
            const auto [x, y] = screenPlace(c.lpNumber);
            for (int32_t i = 0; i < c.lpNumber->_nDigits; i++) {
                const std::string szFigure = figureName(szScreen, c, i);
                judgeFigure(szFigure, with, without, x + GWidgetNumber::kDigitWidth * float(i), y);
                nJudged++;
            }
        }
        return nJudged;
    }

    /** The result card's counters, each with the value the tests give it. */
    static std::vector<Counter> resultCard(GLevel &l) {
        return {{"the score", l._lpCompletionStat[0], 1234567890},
                {"the coins", l._lpCompletionStat[1], 9876},
                {"the bonuses caught", l._lpCompletionStat[2], 543},
                {"the bonuses released", l._lpCompletionStatMax, 210},
                {"the waves", l._lpCompletionStat[3], 987},
                {"the best combo", l._lpCompletionStat[4], 654}};
    }
    /** The minigame's end card's statistics with their values. */
    static std::vector<Counter> endCard(GMinigame &minigame, const std::vector<uint32_t> &values) {
        std::vector<Counter> stats;
        for (int32_t i = 0; i < GMinigame::kStatNumbers; i++)
            stats.push_back({"statistic " + std::to_string(i), minigame._lpStatNumber[i], values.at(size_t(i))});
        return stats;
    }

    static std::string figureName(const std::string &szScreen, const Counter &c, int32_t i) {
        return szScreen + ": " + c.szName + ", figure " + std::to_string(i + 1) + " (digit " +
               std::to_string(int32_t(c.lpNumber->_fTarget[i])) + ")";
    }

    /** The rows around a cell at game point (x, y) where the counter left ink: they must form
     *  one band, inside the cell. */
    static void judgeFigure(const std::string &szFigure, const Frame &with, const Frame &without, float x, float y) {
        const int32_t nCellTop = windowFloor(y), nCellBottom = windowCeil(y + GWidgetNumber::kDigitHeight);
        const std::vector<int32_t> inked = inkRows(with, without, x, y, GWidgetNumber::kDigitWidth);
        if (inked.empty()) {
            ADD_FAILURE() << szFigure << " shows nothing";
            return;
        }
        int32_t nBands = 0;
        const std::string szBands = describeBands(inked, nCellTop, nBands);
        EXPECT_EQ(nBands, 1) << szFigure << " has ink in " << nBands << " bands of rows, " << szBands
                             << " counted from the cell's top row " << nCellTop << " (the cell is "
                             << nCellBottom - nCellTop << " rows)";
        EXPECT_GE(inked.front(), nCellTop) << szFigure << ": ink above its cell, " << szBands;
        EXPECT_LT(inked.back(), nCellBottom) << szFigure << ": ink below its cell, " << szBands;
    }

    /** Runs a screen's frames at 60 a second, the screen's own drawing stepping the widget tree,
     *  until each counter has its value, no widget animates and no wheel turned in the frame.
     *  Returns the frames run, 0 when the screen never came to rest. */
    static int32_t rollToRest(const std::function<void()> &frame, const std::vector<Counter> &counters) {
        for (int32_t nFrame = 1; nFrame <= kMaxFrames; nFrame++) {
            std::vector<float> before;
            for (const Counter &c : counters)
                before.insert(before.end(), c.lpNumber->_fCurrent, c.lpNumber->_fCurrent + c.lpNumber->_nDigits);
            KWidget::_fElapsedMillis = kFrameMillis;
            level()._fElapsedMillis = kFrameMillis;
            frame();
            bool bAtRest = KWidget::_nAnimCount == 0;
            size_t k = 0;
            for (const Counter &c : counters) {
                bAtRest = bAtRest && c.lpNumber->_nNumber == c.nValue;
                for (int32_t i = 0; i < c.lpNumber->_nDigits; i++)
                    bAtRest = bAtRest && c.lpNumber->_fCurrent[i] == before[k++];
            }
            if (bAtRest) {
                KWidget::_fElapsedMillis = 0;
                level()._fElapsedMillis = 0;
                return nFrame;
            }
        }
        return 0;
    }

    /** The screen's counters as its frames rolled them, drawn on their own, then as set zeros
     *  and then without figures: in every cell the rolled figure's ink must begin and end on the
     *  rows of the zero's. Returns the figures judged. */
    int32_t checkRolledFigures(const std::string &szScreen, KWidget *lpRoot, const std::vector<Counter> &counters,
                               const std::function<void()> &frame) {
        for (const Counter &c : counters)
            if (!c.lpNumber) {
                ADD_FAILURE() << szScreen << ": no " << c.szName;
                return 0;
            }
        const int32_t nFrames = rollToRest(frame, counters);
        EXPECT_GT(nFrames, 0) << szScreen << ": the counters never came to rest on their values";
        const Frame rolled = draw(lpRoot);
        dump(szScreen + ", rolled");
        // The zeros drawn in the same cells, then the wheels put back where the screen left them.
        std::vector<std::vector<float>> wheels;
        for (const Counter &c : counters) {
            wheels.emplace_back(c.lpNumber->_fCurrent, c.lpNumber->_fCurrent + GWidgetNumber::kMaxDigits);
            const uint32_t nValue = c.lpNumber->_nNumber;
            c.lpNumber->initializeNumber(0);
            c.lpNumber->setNumber(nValue);
        }
        const Frame zeros = draw(lpRoot);
        for (size_t k = 0; k < counters.size(); k++)
            std::copy(wheels[k].begin(), wheels[k].end(), counters[k].lpNumber->_fCurrent);
        const Frame without = drawWithout(lpRoot, counters);
        int32_t nJudged = 0, nRolled = 0, nWorst = 0;
        for (const Counter &c : counters) {
            const auto [x, y] = screenPlace(c.lpNumber);
            const int32_t nCellTop = windowFloor(y);
            for (int32_t i = 0; i < c.lpNumber->_nDigits; i++) {
                const std::string szFigure = figureName(szScreen, c, i);
                const float fCellX = x + GWidgetNumber::kDigitWidth * float(i);
                const std::vector<int32_t> rows = inkRows(rolled, without, fCellX, y, GWidgetNumber::kDigitWidth);
                const std::vector<int32_t> zero = inkRows(zeros, without, fCellX, y, GWidgetNumber::kDigitWidth);
                nJudged++;
                if (rows.empty() || zero.empty()) {
                    ADD_FAILURE() << szFigure << " or the zero in its cell shows nothing";
                    continue;
                }
                nRolled += c.lpNumber->_fTarget[i] != 0;
                nWorst = std::max({nWorst, std::abs(rows.front() - zero.front()), std::abs(rows.back() - zero.back())});
                int32_t nBands = 0;
                const std::string szRows = describeBands(rows, nCellTop, nBands);
                const std::string szZero = describeBands(zero, nCellTop, nBands);
                EXPECT_LE(std::abs(rows.front() - zero.front()), kRowTolerance)
                    << szFigure << ": its ink begins on another row than a zero's, " << szRows << " against "
                    << szZero << " (window rows from the cell's top)";
                EXPECT_LE(std::abs(rows.back() - zero.back()), kRowTolerance)
                    << szFigure << ": its ink ends on another row than a zero's, " << szRows << " against " << szZero
                    << " (window rows from the cell's top)";
            }
        }
        printf("%s: %d figures judged, %d of them rolled to a digit other than 0, at rest after %d frames; their ink "
               "at most %d window rows off a set zero's\n",
               szScreen.c_str(), nJudged, nRolled, nFrames, nWorst);
        EXPECT_GT(nRolled, 0) << szScreen << ": no figure rolled";
        return nJudged;
    }

    /** A framed figure's room to its frame's rim on each side, in game pixels. */
    struct Gaps {
        double fLeft = -1, fRight = -1, fTop = -1, fBottom = -1;
        bool found() const { return fLeft >= 0 && fRight >= 0 && fTop >= 0 && fBottom >= 0; }
    };

    /** The framed figure's room to its frame's brass rim on each side. Every edge is read to a
     *  fraction of a pixel where a profile's brightness crosses half-way: the figure's across
     *  its brightest column and row (the frame with it less the frame without it), the rim's
     *  outwards from the figure's edge to the rim's brightest, across the middle third of the
     *  figure's rows and columns (the frame without the figure). */
    Gaps measureGaps(KWidget *lpRoot, GWidgetNumber *lpNumber) {
        const Frame with = draw(lpRoot);
        const Frame without = drawWithout(lpRoot, {{"", lpNumber, 0}});
        const auto [x, y] = screenPlace(lpNumber);
        const int32_t nReach = int32_t(20 * kScale);
        const int32_t nLeft = windowFloor(x) - nReach,
                      nRight = windowCeil(x + GWidgetNumber::kDigitWidth * float(lpNumber->_nDigits)) + nReach;
        const int32_t nTop = windowFloor(y) - nReach, nBottom = windowCeil(y + GWidgetNumber::kDigitHeight) + nReach;
        std::vector<double> inkAcross(size_t(nRight - nLeft), 0), inkDown(size_t(nBottom - nTop), 0);
        for (int32_t row = nTop; row < nBottom; row++)
            for (int32_t col = nLeft; col < nRight; col++) {
                const double fInk = brightness(with.at(col, row)) - brightness(without.at(col, row));
                inkAcross[size_t(col - nLeft)] = std::max(inkAcross[size_t(col - nLeft)], fInk);
                inkDown[size_t(row - nTop)] = std::max(inkDown[size_t(row - nTop)], fInk);
            }
        Gaps gaps;
        const double fAcross[2] = {halfCrossing(inkAcross, 1), halfCrossing(inkAcross, -1)};
        const double fDown[2] = {halfCrossing(inkDown, 1), halfCrossing(inkDown, -1)};
        if (fAcross[0] < 0 || fAcross[1] < 0 || fDown[0] < 0 || fDown[1] < 0)
            return gaps;
        // The frame's brightness across the figure's middle rows, and down its middle columns.
        const int32_t nRow0 = nTop + int32_t(fDown[0]), nRows = int32_t(fDown[1] - fDown[0]);
        const int32_t nCol0 = nLeft + int32_t(fAcross[0]), nCols = int32_t(fAcross[1] - fAcross[0]);
        std::vector<double> frameAcross(inkAcross.size(), 0), frameDown(inkDown.size(), 0);
        const double fRowShare = 1.0 / (nRows - 2 * (nRows / 3)), fColShare = 1.0 / (nCols - 2 * (nCols / 3));
        for (int32_t col = nLeft; col < nRight; col++)
            for (int32_t row = nRow0 + nRows / 3; row < nRow0 + nRows - nRows / 3; row++)
                frameAcross[size_t(col - nLeft)] += brightness(without.at(col, row)) * fRowShare;
        for (int32_t row = nTop; row < nBottom; row++)
            for (int32_t col = nCol0 + nCols / 3; col < nCol0 + nCols - nCols / 3; col++)
                frameDown[size_t(row - nTop)] += brightness(without.at(col, row)) * fColShare;
        const double fRim[4] = {rimEdge(frameAcross, fAcross[0], -1), rimEdge(frameAcross, fAcross[1], 1),
                                rimEdge(frameDown, fDown[0], -1), rimEdge(frameDown, fDown[1], 1)};
        if (*std::min_element(fRim, fRim + 4) < 0)
            return gaps;
        gaps.fLeft = (fAcross[0] - fRim[0]) / kScale;
        gaps.fRight = (fRim[1] - fAcross[1]) / kScale;
        gaps.fTop = (fDown[0] - fRim[2]) / kScale;
        gaps.fBottom = (fRim[3] - fDown[1]) / kScale;
        return gaps;
    }

    /** Where a profile first reaches half its highest value, walking from its start (nStep 1)
     *  or from its end (-1); -1 when never. */
    static double halfCrossing(const std::vector<double> &profile, int32_t nStep) {
        const double fHalf = *std::max_element(profile.begin(), profile.end()) / 2;
        return crossing(profile, fHalf, nStep > 0 ? 0 : profile.size() - 1, nStep);
    }

    /** Walking a profile outwards from a figure's edge in steps of nStep: where it crosses
     *  half-way from the dark at the edge to the rim's brightest (the first peak, past which it
     *  falls by a quarter of its rise again); -1 when no rim rises there. */
    static double rimEdge(const std::vector<double> &profile, double fFrom, int32_t nStep) {
        const size_t nFrom = size_t(fFrom) + (nStep > 0 ? 1 : 0);
        const double fDark = profile[nFrom];
        double fPeak = fDark;
        for (size_t k = nFrom; k < profile.size(); k += size_t(nStep)) {
            fPeak = std::max(fPeak, profile[k]);
            if (fPeak - fDark >= kInk && profile[k] < fPeak - (fPeak - fDark) / 4)
                break;
        }
        if (fPeak - fDark < kInk)
            return -1;
        return crossing(profile, (fDark + fPeak) / 2, nFrom, nStep);
    }

    /** Walking a profile from a column in steps of +1 or -1, where it first reaches a level:
     *  the fractional column of the crossing, counted from the profile's start; -1 when never. */
    static double crossing(const std::vector<double> &profile, double fLevel, size_t nFrom, int32_t nStep) {
        for (size_t k = nFrom; k < profile.size(); k += size_t(nStep)) {
            if (profile[k] < fLevel)
                continue;
            if (k == nFrom)
                return double(k);
            const size_t nPrev = k - size_t(nStep);
            const double f = (fLevel - profile[nPrev]) / (profile[k] - profile[nPrev]);
            return double(nPrev) + nStep * f;
        }
        return -1;
    }
};

TEST_F(CounterFiguresLook, EachFigureShowsItsOwnDigitOnly) {
    GLevel &l = level();
    l.createCompletionCard();
    ASSERT_NE(l._lpCompletionCard, nullptr);
    l._lpCompletionCard->setPosition(0, 0, l._lpCompletionCard->_fWidth, l._lpCompletionCard->_fHeight);
    // Every digit, on every row of the card.
    int32_t nJudged = checkFigures("the result card", l._lpCompletionCard, resultCard(l));
    l.destroyCompletionCard();

    l.createInterface();
    ASSERT_NE(l._lpInterface, nullptr);
    nJudged += checkFigures("the level's bar", l._lpInterface,
                            {{"the score", l._lpScoreNumber, 1357924680}, {"the coins", l._lpCoinsNumber, 4321}});
    l.destroyInterface();

    GMinigame minigame(GGame::_lpKWindow);
    minigame.createCompletionCard();
    ASSERT_NE(minigame._lpCompletionCard, nullptr);
    minigame._lpCompletionCard->setPosition(0, 0, minigame._lpCompletionCard->_fWidth,
                                            minigame._lpCompletionCard->_fHeight);
    nJudged += checkFigures("the minigame's end card", minigame._lpCompletionCard,
                            endCard(minigame, {246813579, 1234, 567, 890, 123, 456, 789}));
    minigame.destroyCompletionCard();

    // 10 + 4 + 3 x 4 figures of the result card, 10 + 4 of the bar, 10 + 4 + 3 x 5 of the end card.
    EXPECT_EQ(nJudged, 26 + 14 + 29) << "figures judged";
}

TEST_F(CounterFiguresLook, RolledFiguresStandWhereSetZerosStand) {
    GLevel &l = level();
    GState &s = l.state();

    // The bar after a score, counted as the level counts it.
    l.createInterface();
    ASSERT_NE(l._lpInterface, nullptr);
    l.addToScore(0, 5700);
    l.addToCoins(0, 49);
    int32_t nJudged = checkRolledFigures("the level's bar", l._lpInterface,
                                         {{"the score", l._lpScoreNumber, 5700}, {"the coins", l._lpCoinsNumber, 49}},
                                         [&] { l.blitInterface(); });
    l.destroyInterface();

    // The start card: its number rolls to the level once the card has slid in.
    s.nLevel = 3;
    l.createStartupCard();
    l.setPhase(G_PHASE_STARTUP_CARD);
    nJudged += checkRolledFigures("the level's start card", l._lpStartupCard,
                                  {{"the level", l._lpStartupLevelNumber, 3}}, [&] {
                                      l.movePhase();
                                      l.blitCards();
                                  });
    l.destroyStartupCard();

    // The result card of a won level.
    l.createCompletionCard();
    s.bWon[0] = 1;
    s.nScore[0] = 1234567890;
    s.nCoins[0] = 9876;
    const int32_t nStats[4] = {543, 987, 654, 210};
    for (int32_t i = 0; i < 4; i++)
        s.nStat[2 + i] = nStats[i];
    l.setPhase(G_PHASE_RESULT_CARD);
    nJudged += checkRolledFigures("the result card", l._lpCompletionCard, resultCard(l), [&] { l.blitCards(); });
    l.destroyCompletionCard();

    // The minigame's end card, its framed figure among the statistics.
    GMinigame minigame(GGame::_lpKWindow);
    minigame.createCompletionCard();
    GMinigameState &balloons = minigame.state();
    balloons.nStat[2] = 567;
    balloons.nStat[4] = 123;
    balloons.nStat[5] = 456;
    s.nScore[0] = 246813579;
    s.nCoins[0] = 1234;
    s.nStat[2] = 890;
    s.nStat[5] = 18;
    minigame._nPhase = G_MINIGAME_PLAYING;
    minigame.setPhase(G_MINIGAME_COMPLETED);
    nJudged += checkRolledFigures("the minigame's end card", minigame._lpCompletionCard,
                                  endCard(minigame, {246813579, 1234, 567, 890, 123, 456, 18}),
                                  [&] { minigame.blitCards(); });
    minigame.destroyCompletionCard();

    // The upgrade shop's coins and prices, rolled as the shop shows them.
    GUpgradeScreen::GShopState shop;
    shop.prices = GUpgradeRules::readPrices();
    s.nCoins[0] = 4321;
    std::vector<Counter> shopCounters = {{"the coins", nullptr, 4321}};
    for (int32_t k = GUpgradeRules::kFirstOffered; k < GUpgradeRules::kUpgrades; k++)
        s.nUpgrade[k] = k - GUpgradeRules::kFirstOffered;
    GUpgradeScreen::buildWidgets(shop);
    GUpgradeScreen::fitNames(shop);
    GUpgradeScreen::showNumbers(shop);
    shopCounters[0].lpNumber = shop.widgets.lpCoins;
    for (int32_t k = GUpgradeRules::kFirstOffered; k < GUpgradeRules::kUpgrades; k++)
        shopCounters.push_back({"the price of upgrade " + std::to_string(k), shop.widgets.lpPrice[k],
                                uint32_t(GUpgradeRules::nextPrice(shop.prices, s.nUpgrade[k]))});
    nJudged += checkRolledFigures("the upgrade shop", shop.widgets.lpContainer, shopCounters,
                                  [&] { GUpgradeScreen::drawFrame(shop); });
    GUpgradeScreen::deleteWidgets(shop);

    // 10 + 4 figures of the bar, 3 of the start card, 26 of the result card, 29 of the end card
    // and 4 + 4 x 4 of the shop.
    EXPECT_EQ(nJudged, 14 + 3 + 26 + 29 + 20) << "figures judged";
}

TEST_F(CounterFiguresLook, FramedFiguresStandInTheMiddleOfTheirFrame) {
    // The minigame's end card as the game shows it, then its framed figure rolled from one
    // figure of the table to the next.
    GLevel &l = level();
    GMinigame minigame(GGame::_lpKWindow);
    minigame.createCompletionCard();
    l.state().nStat[5] = int32_t(kFramedFigures[0]);
    minigame._nPhase = G_MINIGAME_PLAYING;
    minigame.setPhase(G_MINIGAME_COMPLETED);
    GWidgetNumber *lpFramed = minigame._lpStatNumber[6];
    ASSERT_NE(lpFramed, nullptr);
    int32_t nJudged = 0;
    for (const uint32_t nFigure : kFramedFigures) {
        char szFigure[64];
        snprintf(szFigure, sizeof(szFigure), "the framed figure %03u", nFigure);
        lpFramed->setNumber(nFigure);
        EXPECT_GT(rollToRest([&] { minigame.blitCards(); }, {{szFigure, lpFramed, nFigure}}), 0)
            << szFigure << " never came to rest";
        dump(szFigure);
        const Gaps gaps = measureGaps(minigame._lpCompletionCard, lpFramed);
        if (!gaps.found()) {
            ADD_FAILURE() << szFigure << ": no figure, or no frame rim within 20 game pixels of it";
            continue;
        }
        nJudged++;
        printf("%s: %.2f game pixels from its frame's rim on the left, %.2f on the right, %.2f above, %.2f below\n",
               szFigure, gaps.fLeft, gaps.fRight, gaps.fTop, gaps.fBottom);
        EXPECT_NEAR(gaps.fLeft, gaps.fRight, kGapTolerance)
            << szFigure << " is not centred across its frame: " << gaps.fLeft
            << " game pixels from the rim on the left, " << gaps.fRight << " on the right";
        EXPECT_NEAR(gaps.fTop, gaps.fBottom, kGapTolerance)
            << szFigure << " is not centred up and down its frame: " << gaps.fTop << " game pixels from the rim above, "
            << gaps.fBottom << " below";
    }
    minigame.destroyCompletionCard();
    printf("%d framed figures judged\n", nJudged);
    EXPECT_EQ(nJudged, int32_t(std::size(kFramedFigures))) << "framed figures judged";
}

} // namespace
