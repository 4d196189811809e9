// Each figure of a counter shows its own digit and nothing of its neighbours in the digit strip:
// the level's result card, the minigame's end card and the level's bar, built as the game builds
// them and drawn on a real headless window with the data set's strip, scaled to the window as
// the game is (800 x 600 game pixels on 1024 x 768, filtered), and read back. A figure's ink is
// the frame drawn with its counter less the frame drawn without it; a digit's ink is one band of
// rows, and a sliver of the strip's frame above or below (the previous or the next digit on the
// wheel) would stand apart from it at the cell's top or bottom.

#include "GLevel.h"
#include "GMinigame.h"
#include "GWidgetNumber.h"
#include "KWidget.h"
#include "KWindow.h"
#include "ScreenTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using gfxtest::Frame;

constexpr double kScale = 1024.0 / 800.0;
/** A channel difference below this is no ink (the digits' faintest edge is far above it). */
constexpr int32_t kInk = 12;

/** A counter under test and what it is called in a failure. */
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

class CounterFiguresLook : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The cards' and the bar's pictures, the minigame's card among them.
        for (int32_t nId : {22, 24, 25, 26, 30, 53, 56, 58, 59, 60, 121, 122, 123, 136, 137})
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

    /** Shows each counter's value, draws the tree with the counters and without them, and
     *  fails for every figure whose ink is not one band of rows inside its cell. Returns the
     *  figures judged. */
    int32_t checkFigures(const std::string &szScreen, KWidget *lpRoot, const std::vector<Counter> &counters) {
        for (const Counter &c : counters) {
            EXPECT_NE(c.lpNumber, nullptr) << szScreen << ": " << c.szName;
            if (c.lpNumber)
                c.lpNumber->initializeNumber(c.nValue);
        }
        const Frame with = draw(lpRoot);
        dump(szScreen);
        std::vector<int32_t> digits;
        for (const Counter &c : counters)
            if (c.lpNumber) {
                digits.push_back(c.lpNumber->_nDigits);
                c.lpNumber->setDigits(0);
            }
        const Frame without = draw(lpRoot);
        int32_t nJudged = 0;
        size_t k = 0;
        for (const Counter &c : counters) {
            if (!c.lpNumber)
                continue;
            c.lpNumber->setDigits(digits[k++]);
            const auto [x, y] = screenPlace(c.lpNumber);
            for (int32_t i = 0; i < c.lpNumber->_nDigits; i++) {
                const int32_t nDigit = int32_t(c.lpNumber->_fCurrent[i]);
                const std::string szFigure = szScreen + ": " + c.szName + ", figure " + std::to_string(i + 1) +
                                             " (digit " + std::to_string(nDigit) + ")";
                judgeFigure(szFigure, with, without, x + GWidgetNumber::kDigitWidth * float(i), y);
                nJudged++;
            }
        }
        return nJudged;
    }

    /** The rows around a cell at game point (x, y) where the counter left ink: they must form
     *  one band, inside the cell. */
    static void judgeFigure(const std::string &szFigure, const Frame &with, const Frame &without, float x, float y) {
        const int32_t nLeft = int32_t(std::floor(x * kScale)), nRight = int32_t(std::ceil((x + 19) * kScale));
        const int32_t nCellTop = int32_t(std::floor(y * kScale));
        const int32_t nCellBottom = int32_t(std::ceil((y + GWidgetNumber::kDigitHeight) * kScale));
        std::vector<int32_t> inked;
        for (int32_t row = nCellTop - 3; row < nCellBottom + 3; row++) {
            int32_t nMost = 0;
            for (int32_t col = nLeft; col < nRight; col++)
                if (row >= 0 && row < with.nHeight && col >= 0 && col < with.nWidth)
                    nMost = std::max(nMost, gfxtest::channelDistance(with.at(col, row), without.at(col, row)));
            if (nMost > kInk)
                inked.push_back(row);
        }
        if (inked.empty()) {
            ADD_FAILURE() << szFigure << " shows nothing";
            return;
        }
        std::ostringstream bands;
        int32_t nBands = 0;
        for (size_t j = 0; j < inked.size(); j++) {
            if (j == 0 || inked[j] != inked[j - 1] + 1) {
                bands << (nBands ? "], [" : "[") << inked[j] - nCellTop << "-";
                nBands++;
            }
            if (j + 1 == inked.size() || inked[j + 1] != inked[j] + 1)
                bands << inked[j] - nCellTop;
        }
        bands << "]";
        EXPECT_EQ(nBands, 1) << szFigure << " has ink in " << nBands << " bands of rows, " << bands.str()
                             << " counted from the cell's top row " << nCellTop << " (the cell is "
                             << nCellBottom - nCellTop << " rows)";
        EXPECT_GE(inked.front(), nCellTop) << szFigure << ": ink above its cell, " << bands.str();
        EXPECT_LT(inked.back(), nCellBottom) << szFigure << ": ink below its cell, " << bands.str();
    }
};

TEST_F(CounterFiguresLook, EachFigureShowsItsOwnDigitOnly) {
    GLevel &l = level();
    l.createCompletionCard();
    ASSERT_NE(l._lpCompletionCard, nullptr);
    l._lpCompletionCard->setPosition(0, 0, l._lpCompletionCard->_fWidth, l._lpCompletionCard->_fHeight);
    // Every digit, on every row of the card.
    int32_t nJudged = checkFigures("the result card", l._lpCompletionCard,
                                   {{"the score", l._lpCompletionStat[0], 1234567890},
                                    {"the coins", l._lpCompletionStat[1], 9876},
                                    {"the bonuses caught", l._lpCompletionStat[2], 543},
                                    {"the bonuses released", l._lpCompletionStatMax, 210},
                                    {"the waves", l._lpCompletionStat[3], 987},
                                    {"the best combo", l._lpCompletionStat[4], 654}});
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
    std::vector<Counter> stats;
    const uint32_t nValues[GMinigame::kStatNumbers] = {246813579, 1234, 567, 890, 123, 456, 789};
    for (int32_t i = 0; i < GMinigame::kStatNumbers; i++)
        stats.push_back({"statistic " + std::to_string(i), minigame._lpStatNumber[i], nValues[i]});
    nJudged += checkFigures("the minigame's end card", minigame._lpCompletionCard, stats);
    minigame.destroyCompletionCard();

    // 10 + 4 + 3 x 4 figures of the result card, 10 + 4 of the bar, 10 + 4 + 3 x 5 of the end card.
    EXPECT_EQ(nJudged, 26 + 14 + 29) << "figures judged";
}

} // namespace
