// Every text of the level's interface fits its place in every shipped language, measured with
// the language's real fonts on the build's data set as the level builds its widgets: the start
// card with every level's name (all in capitals, as the card shows it), the completion card
// (with and without the tutorial's third button), the game-over and two-player cards, the pause
// menu (its lines saying the journey is saved), the interface bar, the tutorial's buttons and
// the minigame's two cards; and every tutorial bubble, laid out at its place in the tutorial,
// holds its whole text on the screen.

#include "LanguageFixture.h"
#include "WidgetTextFit.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GLevelUi.h"
#include "GText.h"
#include "GTextLine.h"
#include "GTutorialPlacements.h"
#include "GWidgetNumber.h"
#include "KWidget.h"
#include "KWidgetText.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

/** A button's label keeps this far from each of its rounded ends. */
constexpr float kButtonInset = 4;
/** A level's name is shrunk to fit the start card; below this it no longer reads well. */
constexpr float kReadableNameZoom = 0.7f;

class LevelTextsFit : public flowtest::LanguageFixture {
protected:
    void SetUp() override {
        LanguageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        _lpLevel = makeLevel(1, 1);
    }
    void TearDown() override {
        _lpLevel.reset();
        LanguageFixture::TearDown();
    }
    static void expectInPlace(const KWidget *lpWidget, const char *lpszWhat) {
        flowtest::expectLabelsInPlace(lpWidget, kButtonInset, lpszWhat);
    }

    std::unique_ptr<GLevel> _lpLevel;
};

TEST_P(LevelTextsFit, StartCardOfEveryLevel) {
    GLevel &level = *_lpLevel;
    for (int32_t nLevel = 1; nLevel <= 111; nLevel++) {
        SCOPED_TRACE(nLevel);
        level.state().nLevel = nLevel;
        level.createStartupCard();
        expectInPlace(level._lpStartupCard, "start card");
        // The card's picture holds the "Level" label, then the number, then the level's name.
        const KWidget *lpPicture = level._lpStartupCard->_children._lpHead;
        const auto *lpLabel = dynamic_cast<const KWidgetText *>(lpPicture->_children._lpHead);
        ASSERT_NE(lpLabel, nullptr);
        const float fLabelWidth = lpLabel->_lpFont->getStringWidth(lpLabel->_szText, 0, 1, false);
        EXPECT_LE(lpLabel->_fX + fLabelWidth, level._lpStartupLevelNumber->_fX + 0.5f) << lpLabel->_szText;
        const auto *lpName = dynamic_cast<const KWidgetText *>(lpPicture->_children._lpTail);
        ASSERT_NE(lpName, nullptr);
        EXPECT_GE(lpName->_fZoomArg, kReadableNameZoom) << lpName->_szText;
        EXPECT_EQ(orvtest::smallLettersIn(lpName->_szText), "") << "left small in capitals: " << lpName->_szText;
    }
}

TEST_P(LevelTextsFit, ResultCardsPauseMenuBarAndTutorialButtons) {
    GLevel &level = *_lpLevel;
    for (bool bTutorial : {false, true}) {
        level.state().bTutorial = bTutorial;
        level.createCompletionCard();
        expectInPlace(level._lpCompletionCard, bTutorial ? "completion card in the tutorial" : "completion card");
    }
    level.createGameOverCard();
    expectInPlace(level._lpGameOverCard, "game-over card");
    level.createTwoPlayerMouseSetupCard();
    expectInPlace(level._lpTwoPlayerCard, "two-player card");
    level.createPopupMenu();
    level.showSaveLines(GSaveStatus::GState::kSaved);
    expectInPlace(level._lpPopupMenu, "pause menu");
    level.createInterface();
    expectInPlace(level._lpInterface, "interface bar");
    level.createTutorial();
    expectInPlace(level._lpTutorial, "tutorial buttons");
}

TEST_P(LevelTextsFit, MinigameCards) {
    GMinigame minigame(nullptr);
    minigame.createStartupCard();
    expectInPlace(minigame._lpStartupCard, "minigame start card");
    minigame.createCompletionCard();
    expectInPlace(minigame._lpCompletionCard, "minigame completion card");
}

TEST_P(LevelTextsFit, EveryTutorialBubbleHoldsItsWholeTextOnTheScreen) {
    GLevel &level = *_lpLevel;
    level.createTutorial();
    GText *lpFont = GGame::_lpFontSmall;
    for (const GTutorialPlacement &place : kTutorialPlacements) {
        const char *lpszName = GApp::_lpszIdTable[place.nMessage - GApp::kFirstMessage];
        SCOPED_TRACE(lpszName);
        for (GTutorialBubble &bubble : level.state().bubble)
            bubble.fAlpha = 0;
        level.showTutorial(place.nMessage);
        const GTutorialBubble &bubble = level.state().bubble[0];
        ASSERT_EQ(bubble.nMessage, place.nMessage);
        char szText[GLevel::kBubbleTextSize];
        GLevel::bubbleText(place.nMessage, szText, sizeof(szText));
        // Laid out without a height limit, the text takes the height the bubble was given: the
        // bubble's own layout was not cut short.
        const float fTextWidth = bubble.fWidth - 88;
        float fQuality = 0, fWholeHeight = 0;
        GLevel::blitJustifiedText(szText, lpFont, 20, false, bubble.fX + 42, bubble.fY + 40, fTextWidth, 0, 0, 0,
                                  fQuality, fWholeHeight);
        EXPECT_FLOAT_EQ(bubble.fHeight - 88 - (bubble.bOk ? 40.0f : 0.0f), fWholeHeight) << szText;
        // No word is wider than the lines (in Japanese lines break at any character).
        std::vector<std::string> words;
        if (GLevelUi::isCJK()) {
            for (const char *p = szText; *p; p += GTextLine::charBytes(p))
                words.emplace_back(p, static_cast<size_t>(GTextLine::charBytes(p)));
        } else {
            std::istringstream in(szText);
            for (std::string szWord; in >> szWord;)
                words.push_back(szWord);
        }
        for (const std::string &szWord : words)
            EXPECT_LE(lpFont->getStringWidth(szWord.c_str(), 0, 1, false), fTextWidth) << szWord;
        EXPECT_GE(bubble.fX, 0);
        EXPECT_GE(bubble.fY, 0);
        EXPECT_LE(bubble.fX + bubble.fWidth, 800) << szText;
        EXPECT_LE(bubble.fY + bubble.fHeight, 600) << szText;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelTextsFit, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
