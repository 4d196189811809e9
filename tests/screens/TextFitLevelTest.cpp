// The text-fit sweep over the level's and the minigame's widgets (see TextFitSweep.h): the start
// card of every level, the completion card (with the tutorial's three buttons and without), the
// game-over, new-score and two-player cards, the pause menu (its lines saying the journey is
// saved, and after a failed save), the interface bar with the boxes its picture paints, every
// tutorial bubble with its buttons, and the minigame's cards (both forms of its start card) and bar.
// Each is built as the level builds it and shown at the place its phase slides it to.

#include "TextFitSweep.h"

#include "ArtLayout.h"
#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GLevelUi.h"
#include "GMinigame.h"
#include "GSaveStatus.h"
#include "GTutorialPlacements.h"
#include "KWidget.h"
#include "KWindow.h"
#include "ShippedLanguages.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using screentest::TextFitSweep;
using textfit::Box;
using textfit::DrawnText;
using textfit::Rect;
using textfit::TextRules;

class TextFitLevel : public TextFitSweep {
protected:
    void SetUp() override {
        TextFitSweep::SetUp();
        if (HasFatalFailure())
            return;
        setUpWidgetScreens({22, 25, 26, 30, 53, 56, 58, 59, 60, 121, 122, 123, 136, 137});
        level()._lpWidRoot = GGame::_lpWidRoot;
        level().state().nLevel = 1;
    }
    static GLevel &level() { return *GGame::_lpLevel; }

    /** A card shown where the phases slide it: its root at the screen's top-left. */
    void checkCard(KWidget *lpCard, const std::string &szScreen, const std::function<std::vector<Box>()> &boxes = {}) {
        ASSERT_NE(lpCard, nullptr) << szScreen;
        lpCard->setPosition(0, 0, lpCard->_fWidth, lpCard->_fHeight);
        drawAlone(lpCard);
        check(szScreen, TextRules{}, lpCard, boxes);
    }
};

/** The interface bar's painted boxes on the screen, each in its rim. */
std::vector<Box> barBoxes() {
    const float fTop = GLevelUi::barTop();
    static const char *const kNames[] = {"the bar's score box", "the bar's coins box", "the bar's gauge box"};
    std::vector<Box> boxes;
    for (size_t i = 0; i < std::size(artlayout::kBarBoxes); i++) {
        const artlayout::Rect &r = artlayout::kBarBoxes[i];
        boxes.push_back(Box{kNames[i], Rect{r.x1, fTop + r.y1, r.x2, fTop + r.y2}, 0, true});
    }
    return boxes;
}

TEST_P(TextFitLevel, StartCardOfEveryLevel) {
    for (int32_t nLevel = 1; nLevel <= GLevel::kLastLevel; nLevel++) {
        level().state().nLevel = nLevel;
        level().createStartupCard();
        checkCard(level()._lpStartupCard, "the start card of level " + std::to_string(nLevel));
        level().destroyStartupCard();
    }
}

TEST_P(TextFitLevel, ResultCardsPauseMenuAndBar) {
    GLevel &l = level();
    for (bool bTutorial : {false, true}) {
        l.state().bTutorial = bTutorial;
        l.createCompletionCard();
        checkCard(l._lpCompletionCard, bTutorial ? "the tutorial's completion card" : "the completion card");
        l.destroyCompletionCard();
    }
    l.createGameOverCard();
    checkCard(l._lpGameOverCard, "the game-over card");
    l.createNewScoreCard();
    checkCard(l._lpNewScoreCard, "the new-score card");
    l.createTwoPlayerMouseSetupCard();
    checkCard(l._lpTwoPlayerCard, "the two-player card");

    l.createPopupMenu();
    l.showSaveLines(GSaveStatus::GState::kSaved);
    KWidget *lpMenu = l._lpPopupMenu;
    ASSERT_NE(lpMenu, nullptr);
    lpMenu->setPosition((800 - lpMenu->_fWidth) / 2, (GLevelUi::barTop() - lpMenu->_fHeight) / 2, lpMenu->_fWidth,
                        lpMenu->_fHeight);
    lpMenu->setVisibility(true);
    drawAlone(lpMenu);
    check("the pause menu", TextRules{}, lpMenu);
    // Its lines below the buttons, once a save could not be written.
    l.showSaveLines(GSaveStatus::GState::kFailed);
    drawAlone(lpMenu);
    check("the pause menu after a failed save", TextRules{}, lpMenu);

    l.createInterface();
    drawAlone(l._lpInterface);
    check("the level's bar", TextRules{}, l._lpInterface, barBoxes);
}

TEST_P(TextFitLevel, EveryTutorialBubble) {
    GLevel &l = level();
    l.state().bTutorial = 1;
    l.createTutorial();
    for (const GTutorialPlacement &place : kTutorialPlacements) {
        for (GTutorialBubble &bubble : l.state().bubble)
            bubble.fAlpha = 0;
        l.hideTutorial();
        l.showTutorial(place.nMessage);
        GTutorialBubble &bubble = l.state().bubble[0];
        bubble.fAlpha = 1;
        bubble.bVisible = 1;
        l.createTutorial(); // its buttons placed as a restored game's
        l._lpTutorial->setVisibility(true);
        TextRules rules;
        // The text lies on the bubble's face, inside its frame's rim.
        const artlayout::Rect face = artlayout::bubbleFace(bubble.fX, bubble.fY, bubble.fWidth, bubble.fHeight);
        rules.drawnRoom = [face](const DrawnText &) {
            return Box{"bubble's face", Rect{face.x1, face.y1, face.x2, face.y2}, 0, true};
        };
        rules.nominalZoom = [](const DrawnText &) { return GLevel::kBubbleTextZoom; };
        recordAlone();
        l.blitTutorial();
        check(std::string("the tutorial bubble ") + GApp::_lpszIdTable[place.nMessage - GApp::kFirstMessage], rules,
              l._lpTutorial);
    }
}

TEST_P(TextFitLevel, MinigameCardsAndBar) {
    loadPictures({24});
    GMinigame minigame(GGame::_lpKWindow);
    // The start card with its demonstration (the minigames of world 1), then the one of every
    // later world, which says it in words.
    minigame.createStartupCard();
    checkCard(minigame._lpStartupCard, "the minigame's start card");
    level().state().nLevel = 12;
    minigame.createStartupCard();
    checkCard(minigame._lpStartupCard, "the minigame's start card of a later world");
    minigame.createCompletionCard();
    checkCard(minigame._lpCompletionCard, "the minigame's completion card");
    minigame.createInterface();
    drawAlone(minigame._lpInterface);
    check("the minigame's bar", TextRules{}, minigame._lpInterface, barBoxes);
    minigame.destroyStartupCard();
    minigame.destroyCompletionCard();
    minigame.destroyInterface();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitLevel, ::testing::ValuesIn(screentest::sweptLanguages()),
                         orvtest::languageTestName);

} // namespace
