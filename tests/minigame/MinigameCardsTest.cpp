// The minigame's bar and cards: the start card with or without the demonstration, the
// demonstration at one speed whatever the frame rate, the completion card's rows, the bar's
// captions in German and the gauge drawn from the balloons left.

#include "GLevel.h"
#include "GWidgetNumber.h"
#include "KWidgetText.h"
#include "MinigameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minigametest {
namespace {

/** The texts of the labels under a widget, in tree order. */
void collectTexts(const KWidget *lpWidget, std::vector<std::string> &texts) {
    // The walk covers the descendants only: a text held by lpWidget itself is not collected.
    // Children form a list through _lpNext, whose type needs the cast back to KWidget, and a
    // widget that is no label adds nothing but is still searched.
    for (const KWidget *lp = lpWidget->_children._lpHead; lp; lp = static_cast<const KWidget *>(lp->_lpNext)) {
        if (const auto *lpText = dynamic_cast<const KWidgetText *>(lp))
            texts.push_back(lpText->_szText);
        collectTexts(lp, texts);
    }
}

bool has(const std::vector<std::string> &texts, const std::string &text) {
    // The whole text must match. The fixture shows each message as its name, so tests look for
    // names and not for wording.
    for (const std::string &t : texts)
        if (t == text)
            return true;
    return false;
}

using MinigameCards = MinigameFixture;

TEST_F(MinigameCards, WorldOneExplainsWithTheDemonstrationOtherWorldsInOneParagraph) {
    setWorld(1);
    _minigame->createStartupCard();
    std::vector<std::string> texts;
    collectTexts(_minigame->_lpStartupCard, texts);
    EXPECT_TRUE(_minigame->_bDemo);
    EXPECT_TRUE(has(texts, "MINIGAME_CAPTION"));
    EXPECT_TRUE(has(texts, "MINIGAME_FIRST_SHOOT_SPHERES"));
    EXPECT_TRUE(has(texts, "MINIGAME_FIRST_AVOID_MINES"));
    EXPECT_FALSE(has(texts, "MINIGAME_TEXT_SECOND"));
    EXPECT_FLOAT_EQ(_minigame->_lpStartupCard->_fX, 10000) << "parked off screen";
    EXPECT_EQ(_minigame->_lpStartupCard->_nLayer, 1);

    setWorld(2);
    // The first card is still there when the second is created. The empty root at the end
    // therefore also shows that creating a card leaves no earlier one behind.
    _minigame->createStartupCard();
    texts.clear();
    collectTexts(_minigame->_lpStartupCard, texts);
    EXPECT_FALSE(_minigame->_bDemo);
    EXPECT_TRUE(has(texts, "MINIGAME_TEXT_SECOND"));
    EXPECT_FALSE(has(texts, "MINIGAME_FIRST_SHOOT_SPHERES"));
    _minigame->destroyStartupCard();
    // The second call finds no card and must do nothing.
    _minigame->destroyStartupCard();
    EXPECT_EQ(_minigame->_lpPlayButton, nullptr);
    EXPECT_EQ(_lpRoot->_children._nCount, 0);
}

TEST_F(MinigameCards, TheDemonstrationRunsAtOneSpeedAtAnyFrameRate) {
    setWorld(1);
    _minigame->createStartupCard();
    // The new card is parked at x 10000, so it is brought onto the screen before the demonstration
    // is drawn.
    _minigame->_lpStartupCard->setPosition(0, 0, 800, 552);
    struct Seen {
        float fAlpha, fGlow, fDrop;
    };
    // Plays the demonstration from its start to fUntil in equal steps and returns what it then
    // shows. For 3000 ms that is 150 steps of 20 or 600 steps of 5. The small margin keeps a
    // rounding error in t from adding one step more.
    auto runTo = [&](double fStep, double fUntil) {
        _minigame->_fDemoClock = 0;
        _minigame->_bDemoPopped = false;
        for (double t = 0; t < fUntil - 1e-9; t += fStep)
            _minigame->blitDemo(fStep);
        // The distance fallen is read from _fDemoSpin[1], whatever that field's name suggests.
        return Seen{_minigame->_fDemoBalloonAlpha, _minigame->_fDemoGlow, _minigame->_fDemoSpin[1]};
    };
    const Seen slow = runTo(20, 3000), fast = runTo(5, 3000);
    EXPECT_NEAR(slow.fAlpha, fast.fAlpha, 1e-4);
    EXPECT_NEAR(slow.fGlow, fast.fGlow, 1e-4);
    // The drop is a larger number than the other two, about 25.8, so its tolerance is wider.
    EXPECT_NEAR(slow.fDrop, fast.fDrop, 1e-3);
    EXPECT_GT(fast.fGlow, 0.2f) << "the glow outlasts the balloon";
    EXPECT_FLOAT_EQ(fast.fAlpha, 0);
    EXPECT_NEAR(fast.fDrop, 25.8, 0.1) << "a second into its fall";
    EXPECT_FALSE(level().bMinigame) << "the demonstration changes no record";
}

TEST_F(MinigameCards, CompletionRowsShowTheStatisticsAndTheirTotals) {
    _minigame->createCompletionCard();
    GMinigameState &s = balloons();
    // Only numbers 2, 4 and 5 come from the minigame's own statistics. The zeros at 0, 1, 3 and 6
    // must not reach the card: those places show the level's score, its coins, and its statistics
    // 2 and 5.
    const int32_t nStats[GMinigame::kStatNumbers] = {0, 0, 5, 0, 2, 12, 0};
    for (int32_t i = 0; i < GMinigame::kStatNumbers; i++)
        s.nStat[i] = nStats[i];
    level().nScore[0] = 4500;
    level().nCoins[0] = 35;
    level().nStat[2] = 3;
    level().nStat[5] = 7;
    // Written directly, so that the change to the completed phase, which fills in the card's
    // numbers, is the only one made through setPhase. The card has to exist by then.
    _minigame->_nPhase = G_MINIGAME_PLAYING;
    _minigame->setPhase(G_MINIGAME_COMPLETED);
    const uint32_t nShown[GMinigame::kStatNumbers] = {4500, 35, 5, 3, 2, 12, 7};
    for (int32_t i = 0; i < GMinigame::kStatNumbers; i++)
        EXPECT_EQ(_minigame->_lpStatNumber[i]->_nNumber, nShown[i]) << "number " << i;
    // Each statistic in its row: 0 score, 1 coins, 2 popped / 5 in all, 3 caught / 6 dropped
    // (framed), 4 mines.
    auto screenY = [](const KWidget *lpWidget) {
        // Adds up the offsets of the widget and its parents, leaving out the root, so that numbers
        // nested at different depths can be compared.
        float y = 0;
        for (; lpWidget && lpWidget->_lpParent; lpWidget = lpWidget->_lpParent)
            y += lpWidget->_fY;
        return y;
    };
    const float fTop = screenY(_minigame->_lpStatNumber[0]);
    // Rows are 38 apart. Number 5 shares row 2 with number 2, so both must lie 76 below the score,
    // and number 6 shares row 3 with number 3.
    const int32_t nRow[GMinigame::kStatNumbers] = {0, 1, 2, 3, 4, 2, 3};
    for (int32_t i = 0; i < GMinigame::kStatNumbers; i++)
        EXPECT_FLOAT_EQ(screenY(_minigame->_lpStatNumber[i]) - fTop, 38.0f * nRow[i]) << "number " << i;
    EXPECT_GT(_minigame->_lpStatNumber[5]->_fX, _minigame->_lpStatNumber[2]->_fX + 57);
    EXPECT_EQ(_minigame->_lpStatNumber[0]->_nDigits, 10);
    EXPECT_EQ(_minigame->_lpStatNumber[1]->_nDigits, 4);
    EXPECT_EQ(_minigame->_lpStatNumber[6]->_nDigits, 3);
}

TEST_F(MinigameCards, TheBarInGermanAndTheGaugeFromTheBalloonsLeft) {
    setLanguage("german");
    _minigame->createInterface();
    const KWidgetText *lpCoins = nullptr;
    // Only the direct children of the bar are searched, so the caption must not be nested deeper.
    for (const KWidget *lp = _minigame->_lpInterface->_children._lpHead; lp;
         lp = static_cast<const KWidget *>(lp->_lpNext)) {
        const auto *lpText = dynamic_cast<const KWidgetText *>(lp);
        if (lpText && std::string(lpText->_szText) == "PLAY_COINS")
            lpCoins = lpText;
    }
    ASSERT_NE(lpCoins, nullptr);
    EXPECT_FLOAT_EQ(lpCoins->_fX, 290);
    // The small font's own size as in every language; fitted before its counter's box, it may
    // be drawn smaller.
    EXPECT_FLOAT_EQ(lpCoins->_fNominalZoom, 1);
    EXPECT_LE(lpCoins->_fZoomArg, 1);
    EXPECT_GE(lpCoins->_fZoomArg, 0.75f);

    // Three of six balloons left puts the gauge at half, so it has both a filled and an empty part
    // to draw.
    balloons().nColorLeft = 3;
    balloons().nColorTotal = 6;
    // Drops the calls recorded so far, so that the count below covers this one drawing.
    fake(12).clear();
    _minigame->blitInterface();
    const std::vector<FakeCall> pieces = fake(12).named("blitAlphaRectFxF");
    ASSERT_EQ(pieces.size(), 7u) << "the icon, the filled part, the empty part and four edge columns";
    EXPECT_FLOAT_EQ(pieces[0].fArgs[4], 481);
    // Argument 0 is the left edge within the picture; arguments 4 and 5 are the place on the
    // screen.
    EXPECT_FLOAT_EQ(pieces[1].fArgs[0], 339);
    EXPECT_FLOAT_EQ(pieces[1].fArgs[4], 599);
    EXPECT_FLOAT_EQ(pieces[1].fArgs[5], 552 + 12);
    _minigame->destroyInterface();
    EXPECT_EQ(_minigame->_lpMenuButton, nullptr);
}

} // namespace
} // namespace minigametest
