// The text-fit sweep over the level's and the minigame's widgets (see TextFitSweep.h): the start
// card of every level (its "Level" a word's gap before the number), the completion card (with the
// tutorial's three buttons and without), the game-over, new-score and two-player cards, the pause
// menu (its lines saying the journey is saved, and after a failed save), the interface bar with
// the boxes its picture paints (each caption on its box's middle), every tutorial bubble with its
// buttons (the bubble inside the play area above the bar and off the arrow shown with it), and the
// minigame's cards (both forms of its start card) and bar. Each is built as the level builds it
// and shown at the place its phase slides it to.

#include "TextFitSweep.h"

#include "ArtLayout.h"
#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GLevelUi.h"
#include "GMinigame.h"
#include "GSaveStatus.h"
#include "GTutorialArrows.h"
#include "GTutorialPlacements.h"
#include "GWidgetNumber.h"
#include "KWidget.h"
#include "KWidgetText.h"
#include "KWindow.h"
#include "ShippedLanguages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
    void checkCard(KWidget *lpCard, const std::string &szScreen, const std::function<std::vector<Box>()> &boxes = {},
                   const TextRules &rules = {}) {
        ASSERT_NE(lpCard, nullptr) << szScreen;
        lpCard->setPosition(0, 0, lpCard->_fWidth, lpCard->_fHeight);
        drawAlone(lpCard);
        check(szScreen, rules, lpCard, boxes);
    }
};

/** The interface bar's painted boxes on the screen, each in its rim; the score's and the coins'
 *  have their captions before them. */
std::vector<Box> barBoxes() {
    const float fTop = GLevelUi::barTop();
    static const char *const kNames[] = {"the bar's score box", "the bar's coins box", "the bar's gauge box"};
    std::vector<Box> boxes;
    for (size_t i = 0; i < std::size(artlayout::kBarBoxes); i++) {
        const artlayout::Rect &r = artlayout::kBarBoxes[i];
        boxes.push_back(Box{kNames[i], Rect{r.x1, fTop + r.y1, r.x2, fTop + r.y2}, 0, true});
        boxes.back().bCaptioned = i < 2;
    }
    return boxes;
}

/** The step of the tutorial whose arrow shows with a message's bubble (the steps that point at
 *  something show these three); 0 for the others. */
int32_t arrowStepOf(int32_t nMessage) {
    constexpr struct {
        int32_t nMessage, nStep;
    } kShownTogether[] = {{G_MSG_TUTORIAL_2_DEVICE, 3}, {G_MSG_TUTORIAL_3, 4}, {G_MSG_TUTORIAL_4, 5}};
    for (const auto &row : kShownTogether)
        if (row.nMessage == nMessage)
            return row.nStep;
    return 0;
}

/** Where the arrow of a step leaves ink anywhere along its bounce (8 pixels back against the way
 *  it points, and forth again); empty for a step without one. */
Rect arrowInk(int32_t nStep) {
    for (const GTutorialArrow &arrow : kTutorialArrows) {
        if (arrow.nStep != nStep)
            continue;
        const float src[4] = {338, arrow.fTop, 370, arrow.fBottom};
        const double fRadians = arrow.fDirection * 3.14159265358979323846 / 180;
        const Rect at = screentest::spriteInk(60, src, arrow.x, arrow.y, arrow.fAngle);
        const Rect back = screentest::spriteInk(60, src, arrow.x - static_cast<float>(8 * std::cos(fRadians)),
                                                arrow.y - static_cast<float>(8 * std::sin(fRadians)), arrow.fAngle);
        return Rect{std::min(at.x1, back.x1), std::min(at.y1, back.y1), std::max(at.x2, back.x2),
                    std::max(at.y2, back.y2)};
    }
    return Rect{};
}

TEST_P(TextFitLevel, StartCardOfEveryLevel) {
    for (int32_t nLevel = 1; nLevel <= GLevel::kLastLevel; nLevel++) {
        level().state().nLevel = nLevel;
        level().createStartupCard();
        TextRules rules;
        rules.namedWidget = [](const KWidgetText &label) -> const KWidget * {
            return strcmp(label._szText, GLevelUi::message(G_MSG_LEVELSTART_LEVEL)) == 0
                       ? level()._lpStartupLevelNumber
                       : nullptr;
        };
        checkCard(level()._lpStartupCard, "the start card of level " + std::to_string(nLevel), {}, rules);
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
        // The bubble over the play above the bar, off the arrow its step shows with it.
        const int32_t nStep = arrowStepOf(place.nMessage);
        l.state()._nTutorialStep = nStep;
        std::vector<Box> arrows;
        if (nStep) {
            arrows.push_back(Box{"the arrow", arrowInk(nStep)});
            ASSERT_FALSE(arrows.back().rect.empty()) << "the arrow of step " << nStep << " left no ink";
        }
        const textfit::Window window{"the bubble",
                                     Rect{bubble.fX, bubble.fY, bubble.fX + bubble.fWidth, bubble.fY + bubble.fHeight},
                                     Box{"the play area", Rect{0, 0, 800, GLevelUi::barTop()}}, arrows};
        recordAlone();
        l.blitTutorial();
        check(std::string("the tutorial bubble ") + GApp::_lpszIdTable[place.nMessage - GApp::kFirstMessage], rules,
              l._lpTutorial, {}, {window});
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
