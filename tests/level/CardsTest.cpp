// The level's cards: the start card's level name shrinking to fit, the completion card's rows
// and buttons (three in the tutorial), the new-score title's zoom, destroying what was never
// built, and which phases draw the cards.

#include "InterfaceFixture.h"

#include "GApp.h"
#include "GWidgetNumber.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace leveltest {
namespace {

// Tests build cards through the fixture's level and then read the widgets back. texts() finds the
// labels that have no pointer of their own in the level, so callers rely on their order, such as
// the level name being last.
class CardsTest : public InterfaceFixture {
protected:
    /** The text widgets of a card's picture, in order. */
    static std::vector<KWidgetText *> texts(KWidget *lpCard) {
        std::vector<KWidgetText *> result;
        // The card's first child is its picture, and the labels hang below that, not below the
        // card itself. The card must already be built, since the picture is used without a check.
        KWidget *lpPicture = lpCard->_children._lpHead;
        for (KWidget *w = lpPicture->_children._lpHead; w; w = static_cast<KWidget *>(w->_lpNext))
            if (auto *lpText = dynamic_cast<KWidgetText *>(w))
                result.push_back(lpText);
        return result;
    }
};

TEST_F(CardsTest, LevelNameShrinksInSmallStepsUntilItFits) {
    struct Case {
        int nLength;
        float fZoom;
    };
    // Big-font glyphs are 10 wide, 8 at kerning -2: 46 characters fit (368), 48 need 0.9625.
    const Case cases[] = {{10, 1.0f}, {46, 1.0f}, {47, 0.9750f}, {48, 0.9625f}, {60, 0.7625f}};
    // The zoom drops by 0.0125 until the name is at most 370 wide. 47 letters take 376: at 0.9875
    // that is still 371.3, at 0.975 it is 366.6 and fits. 60 letters take 480, which needs 0.7625
    // (366), because 0.775 gives 372.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nLength);
        // Level numbers count from 1 while the name messages start at offset 0, so level 5 reads
        // the message at offset 4.
        setMessage(G_MSG_LEVEL_01 + 4, std::string(static_cast<size_t>(c.nLength), 'a'));
        _level->state().nLevel = 5;
        _level->createStartupCard();
        KWidgetText *lpName = texts(_level->_lpStartupCard).back();
        EXPECT_EQ(std::string(lpName->_szText), std::string(static_cast<size_t>(c.nLength), 'A'));
        EXPECT_NEAR(lpName->_fZoomArg, c.fZoom, 1e-4);
        EXPECT_LE(lpName->_fWidth, 370.0f);
        EXPECT_FLOAT_EQ(lpName->_fX, (440 - lpName->_fWidth) / 2);
        EXPECT_FLOAT_EQ(lpName->_fY, 146);
        EXPECT_FLOAT_EQ(lpName->_fKerningArg, -2);
    }
    // Built off screen on the card layer, centred in the area above the bar.
    KWidget *lpCard = _level->_lpStartupCard;
    EXPECT_FLOAT_EQ(lpCard->_fX, 10000);
    EXPECT_FLOAT_EQ(lpCard->_fHeight, 552);
    EXPECT_EQ(lpCard->_nLayer, 1);
    // The picture is 230 high, so its top sits at 161 within the card's 552.
    EXPECT_FLOAT_EQ(lpCard->_children._lpHead->_fY, (552 - 230) / 2.0f);
    EXPECT_EQ(_level->_lpStartupLevelNumber->_nDigits, 3);
}

// The limit itself still fits: 24 letters make 36 glyphs, exactly 360, and keep zoom 1. 25 letters
// make 370 and drop to 0.875. 30 make 420, which is 367.5 at 0.875, so they go to 0.75. 60 make
// 720, which fits only at 0.5, again exactly 360.
TEST_F(CardsTest, NewScoreTitleZoomsDownInEighths) {
    struct Case {
        int nNameLength;
        float fZoom;
    };
    // "Well done, %s!" in capitals: 12 + n glyphs of 10; the card is 500 wide, so 360 fit.
    const Case cases[] = {{20, 1.0f}, {24, 1.0f}, {25, 0.875f}, {30, 0.75f}, {60, 0.5f}};
    setMessage(G_MSG_PLAY_NEW_SCORE, "Well done, %s!");
    // The card takes the name from the active player's record, so the test picks a player and
    // fills in his name before building the card.
    GGame::_nActivePlayer = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nNameLength);
        std::string szName(static_cast<size_t>(c.nNameLength), 'b');
        snprintf(GGame::_player[3].szName, sizeof(GGame::_player[3].szName), "%s", szName.c_str());
        _level->createNewScoreCard();
        KWidgetText *lpTitle = texts(_level->_lpNewScoreCard).front();
        EXPECT_EQ(std::string(lpTitle->_szText), "WELL DONE, " + std::string(szName.size(), 'B') + "!");
        EXPECT_FLOAT_EQ(lpTitle->_fZoomArg, c.fZoom);
        EXPECT_TRUE(lpTitle->_bAnchored);
    }
    // The player table and the active player are static and outlive this test, so both are put
    // back for the tests that follow.
    GGame::_nActivePlayer = -1;
    GGame::_player[3].szName[0] = '\0';
    _level->destroyNewScoreCard();
    EXPECT_EQ(_level->_lpNewScoreNumber, nullptr);
}

// The replay button is built in both modes. Outside the tutorial it is parked at x -10000 with
// blending 0, and the other two move to 100 and 342. In the tutorial the three stand 154 apart, at
// 70, 224 and 378.
TEST_F(CardsTest, CompletionCardRowsAndButtonsWithAndWithoutTutorial) {
    for (bool bTutorial : {false, true}) {
        SCOPED_TRACE(bTutorial);
        _level->state().bTutorial = bTutorial;
        _level->createCompletionCard();
        KWidget *lpPicture = _level->_lpCompletionCard->_children._lpHead;
        EXPECT_FLOAT_EQ(lpPicture->_fHeight, 414 - 2);
        EXPECT_TRUE(static_cast<KWidgetGraphic *>(lpPicture)->_bSpliced);
        const int digits[5] = {10, 4, 3, 3, 3};
        // The five counters share one left edge, 293, and their rows lie 38 apart: 110, 148, 186,
        // 224 and 262.
        for (int r = 0; r < 5; r++) {
            EXPECT_FLOAT_EQ(_level->_lpCompletionStat[r]->_fX, 588 / 2.0f - 1);
            EXPECT_FLOAT_EQ(_level->_lpCompletionStat[r]->_fY, 110.0f + 38 * r);
            EXPECT_EQ(_level->_lpCompletionStat[r]->_nDigits, digits[r]);
        }
        // Row 3: "/" 10 to the right of its counter, 3 lower, then the items released.
        float fSlashX = 293 + 57 + 10;
        EXPECT_FLOAT_EQ(_level->_lpCompletionStatMax->_fX, fSlashX + 10 + 10);
        EXPECT_STREQ(_level->_lpCompletionWavesText->_szText, "LEVELUP_WAVES_PLURAL");
        EXPECT_STREQ(_level->_lpCompletionBallsText->_szText, "LEVELUP_BALLS_PLURAL");

        float y = 414 - 112;
        KWidgetButton *lpReplay = _level->_lpCompletionReplay;
        EXPECT_FLOAT_EQ(_level->_lpCompletionOk->_fY, y);
        if (bTutorial) {
            EXPECT_FLOAT_EQ(_level->_lpCompletionMenu->_fX, 70);
            EXPECT_FLOAT_EQ(lpReplay->_fX, 224);
            EXPECT_FLOAT_EQ(lpReplay->_fBlendingFactor, 1);
            EXPECT_FLOAT_EQ(_level->_lpCompletionOk->_fX, 378);
        } else {
            EXPECT_FLOAT_EQ(_level->_lpCompletionMenu->_fX, 100);
            EXPECT_FLOAT_EQ(lpReplay->_fX, -10000);
            EXPECT_FLOAT_EQ(lpReplay->_fBlendingFactor, 0);
            EXPECT_FLOAT_EQ(_level->_lpCompletionOk->_fX, 588 - 246);
        }
    }
}

// The game over card is a live bystander: destroying the four cards that were never built must
// leave it as the root's only child. Destroying it twice shows that a second call finds nothing
// left to remove.
TEST_F(CardsTest, DestroyingCardsThatWereNeverBuiltChangesNothing) {
    _level->createGameOverCard();
    KWidget *lpGameOver = _level->_lpGameOverCard;
    _level->destroyStartupCard();
    _level->destroyCompletionCard();
    _level->destroyNewScoreCard();
    _level->destroyTwoPlayerMouseSetupCard();
    EXPECT_EQ(_level->_lpGameOverCard, lpGameOver);
    EXPECT_EQ(_lpRoot->_children._nCount, 1);
    _level->destroyGameOverCard();
    _level->destroyGameOverCard();
    EXPECT_EQ(_level->_lpGameOverReplay, nullptr);
    EXPECT_EQ(_lpRoot->_children._nCount, 0);
}

TEST_F(CardsTest, CardLayerDrawsInTheCardPhasesAndTheTwoPlayerPreviewsOnTop) {
    _level->createStartupCard();
    // Cards are built at x 10000, so this one is moved onto the screen before any drawing can be
    // expected of it.
    _level->_lpStartupCard->setPosition(0, 0, 800, 552);
    // Indexed by phase: 1, 2, 5, 6, 7, 10 and 11 draw the cards.
    const bool drawn[12] = {false, true, true, false, false, true, true, true, false, false, true, true};
    for (int nPhase = 0; nPhase < 12; nPhase++) {
        SCOPED_TRACE(nPhase);
        _level->_nPhase = nPhase;
        // The fake graphic keeps recording calls, so without clearing it a phase that draws
        // nothing would still show the blits of an earlier one.
        fake(56).clear();
        _level->blitCards();
        EXPECT_EQ(!fake(56).named("blitAlphaRectFxF").empty(), drawn[nPhase]);
    }
    // With the two-player card the pause phase draws the cards too, and the previews follow the
    // card: each player's insert, then the launcher pieces of present launchers only.
    _level->createTwoPlayerMouseSetupCard();
    _level->_lpTwoPlayerCard->setPosition(0, 0, 800, 552);
    EXPECT_FLOAT_EQ(_level->_fPreviewBlend[0], 0.5);
    // With launcher 1 absent its picture 137 must stay unused, although both players' inserts are
    // still drawn.
    _level->state().launcher[1].nState = -1;
    // Phase 8 drew nothing in the table above, so what appears now is due to the two-player card.
    _level->_nPhase = 8;
    fake(26).clear();
    fake(136).clear();
    fake(137).clear();
    _level->blitCards();
    auto inserts = fake(26).named("stretchAlphaRect");
    ASSERT_EQ(inserts.size(), 2u);
    // The 588 by 414 picture is centred in 800 by 552, so its corner is at (106, 69). The inserts
    // then start at x 179 and 421.
    float px = (800 - 588) / 2.0f, py = (552 - 414) / 2.0f;
    EXPECT_FLOAT_EQ(inserts[0].fArgs[4], px + 73);
    EXPECT_FLOAT_EQ(inserts[0].fArgs[5], py + 134);
    EXPECT_FLOAT_EQ(inserts[1].fArgs[4], px + 588 - 273);
    EXPECT_EQ(fake(136).named("blitAlphaRectFxF").size(), 2u);
    EXPECT_TRUE(fake(137).named("blitAlphaRectFxF").empty());
    // Argument 8 carries the blend, here the 0.5 that player 0's preview starts with.
    EXPECT_FLOAT_EQ(fake(136).named("blitAlphaRectFxF")[0].fArgs[8], 0.5f);
}

} // namespace
} // namespace leveltest
