// The level's phases on a fake clock: the start card, play, the payoff run, the result cards and
// their buttons, the pause and its resumption, the music's tracks and cross-fade, and what a
// played level reports.

#include "PhaseFixture.h"

#include "GWidgetNumber.h"
#include "KGameServiceLocal.h"
#include "KSysiPhone.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace leveltest {
namespace {

class PhaseTest : public PhaseFixture {
protected:
    /** Plays level n up to its result card, won or lost (inPlay, when given, runs in play). */
    void reachResultCard(int32_t nLevel, bool bWon, const std::function<void()> &inPlay = {}) {
        _options.bSkipMenu = true;
        begin(nLevel);
        ASSERT_EQ(_level->_nPhase, G_PHASE_PLAYING);
        if (inPlay)
            inPlay();
        if (bWon) {
            s().bWon[0] = 1;
            step();
            ASSERT_EQ(_level->_nPhase, G_PHASE_PAYOFF);
            for (GBall &marker : s().exitMarker)
                marker.nState = 2;
        } else {
            s().bGameOverStarted[0] = s().bHeadFree[0] = 1;
        }
        step();
        ASSERT_EQ(_level->_nPhase, G_PHASE_RESULT_CARD);
        settle();
    }
    /** A pause request on the start card is dropped, not kept for later; in play it pauses at
     *  once, the panel in its place over the half-faded level. */
    void pauseOnlyInPlayBy(bool GLevel::*lpRequest) {
        begin(33);
        _level.get()->*lpRequest = true;
        step();
        EXPECT_EQ(_level->_nPhase, G_PHASE_STARTUP_CARD) << "not on the start card";
        EXPECT_FALSE(_level.get()->*lpRequest) << "nor kept for later";
        ASSERT_TRUE(stepUntilPhase(G_PHASE_PLAYING));
        _level.get()->*lpRequest = true;
        step();
        EXPECT_EQ(_level->_nPhase, G_PHASE_PAUSED);
        EXPECT_FLOAT_EQ(_level->_lpPopupMenu->_fY, (552 - 440) / 2.0f);
        EXPECT_FLOAT_EQ(_level->_screenFade._fFadeValue, 0.5f);
    }
    bool hasEvent(const std::string &szEvent) const {
        for (const std::string &e : _publisher._events)
            if (e == szEvent)
                return true;
        return false;
    }
};

TEST_F(PhaseTest, StartCardWaitsForItsEntryThenThreeSecondsOrATap) {
    begin(33);
    ASSERT_EQ(_level->_nPhase, G_PHASE_STARTUP_CARD);
    EXPECT_TRUE(_level->_bPaused);
    EXPECT_FALSE(_level->_lpInterface->_bActive);
    // The card slides in over 800 ms after 50: its timer has not started meanwhile.
    int32_t nTicks = 0;
    for (; KWidget::_nAnimCount != 0 && nTicks < 500; nTicks++) {
        step();
        if (KWidget::_nAnimCount != 0) {
            EXPECT_EQ(_level->_fCardTimer, 0);
        }
    }
    EXPECT_NEAR(nTicks * 10, 850, 20);
    EXPECT_FLOAT_EQ(_level->_lpStartupCard->_fX, 0);
    EXPECT_EQ(_level->_lpStartupLevelNumber->_nNumber, 33u);
    while (_level->_fCardTimer < 2990)
        step();
    EXPECT_EQ(_level->_nPhase, G_PHASE_STARTUP_CARD) << _level->_fCardTimer;
    step();
    EXPECT_EQ(_level->_nPhase, G_PHASE_STARTUP_CARD_LEAVING);
    EXPECT_TRUE(_level->_lpStartupCard->_bMoveAnim);
    // Phase 3 once the card has left.
    EXPECT_TRUE(stepUntilPhase(G_PHASE_PLAYING));
    EXPECT_EQ(KWidget::_nAnimCount, 0);
    EXPECT_FALSE(_level->_bPaused);
    EXPECT_TRUE(s().bInProgress);
    EXPECT_TRUE(_level->_lpInterface->_bActive);
    _level->endLevel();

    // A tap leaves at once once the card is in place, and is not a shot.
    begin(33);
    settle();
    g_bTouchFire = true;
    step();
    EXPECT_EQ(_level->_nPhase, G_PHASE_STARTUP_CARD_LEAVING);
    EXPECT_FALSE(_level->_input[0].bFire);
    _level->endLevel();
}

TEST_F(PhaseTest, WonLevelRunsThePayoffThenShowsTheCompletionCard) {
    _options.bSkipMenu = true;
    begin(33);
    s().bWon[0] = 1;
    step();
    ASSERT_EQ(_level->_nPhase, G_PHASE_PAYOFF);
    // The payoff run goes on while an exit marker runs or an item falls to the winner.
    step();
    EXPECT_EQ(_level->_nPhase, G_PHASE_PAYOFF);
    for (GBall &marker : s().exitMarker)
        marker.nState = 2;
    s()._catchable[3].nState = 1;
    step();
    EXPECT_EQ(_level->_nPhase, G_PHASE_PAYOFF);
    s()._catchable[3].nState = 0;
    s().nScore[0] = 4200;
    s().nCoins[0] = 7;
    s().nStat[2] = 3;
    s().nStat[3] = 1;
    s().nStat[4] = 1;
    s().nStat[5] = 9;
    step();
    ASSERT_EQ(_level->_nPhase, G_PHASE_RESULT_CARD);
    EXPECT_FALSE(s().bInProgress);
    EXPECT_TRUE(s().bLevelCompleted);
    EXPECT_EQ(s().nStat[0], 4200);
    EXPECT_EQ(_level->_lpCompletionStat[0]->_nNumber, 4200u);
    EXPECT_EQ(_level->_lpCompletionStat[1]->_nNumber, 7u);
    EXPECT_EQ(_level->_lpCompletionStatMax->_nNumber, 9u);
    EXPECT_STREQ(_level->_lpCompletionWavesText->_szText, "LEVELUP_WAVES_SINGULAR");
    EXPECT_STREQ(_level->_lpCompletionBallsText->_szText, "LEVELUP_BALLS_SINGULAR");
    EXPECT_TRUE(s().bAchievement[0]);
    EXPECT_TRUE(s().bAchievement[3]) << "won in one wave, past the first level";
    EXPECT_TRUE(hasEvent("Level completed Level=33"));
    EXPECT_EQ(_publisher._nRatingEvents, 1);
    EXPECT_FALSE(_level->_lpInterface->_bActive);
    settle();
    EXPECT_FLOAT_EQ(_level->_lpCompletionCard->_fX, 0);
    EXPECT_FLOAT_EQ(_level->_screenFade._fFadeValue, 0.5f);
    _level->endLevel();
}

TEST_F(PhaseTest, LostLevelShowsTheGameOverCardAndCountsAsPlayed) {
    reachResultCard(33, false);
    EXPECT_FLOAT_EQ(_level->_lpGameOverCard->_fX, 0);
    EXPECT_FLOAT_EQ(_level->_lpCompletionCard->_fX, 10000);
    EXPECT_FALSE(s().bInProgress);
    EXPECT_FALSE(s().bLevelCompleted);
    // Played to its end: achievement 0 and the level's event, nothing a win brings.
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(s().bAchievement[i] != 0, i == 0) << i;
    EXPECT_EQ(_publisher._events, std::vector<std::string>{"Level completed Level=33"});
    EXPECT_EQ(_publisher._nRatingEvents, 1);
    _level->endLevel();
}

TEST_F(PhaseTest, ResultCardUploadsTheScoreAndCountsTheLevel) {
    // The game service is the local one in a folder of the test's own, signed in.
    orvtest::TempDir folder;
    KGameServiceLocal service(folder.path().c_str(), nullptr);
    ASSERT_TRUE(service.authenticate());
    KSysiPhone::setGameService(&service);
    struct Case {
        const char *lpszName;
        int32_t nLevel;
        bool bWon, bTutorial;
        bool bLevelAchievement, bFinished;
    };
    const Case cases[] = {
        {"lost", 33, false, false, true, false},
        {"won", 33, true, false, true, false},
        {"won the last level", 111, true, false, true, true},
        {"lost the last level", 111, false, false, true, false},
        {"won the tutorial", 33, true, true, false, false},
        {"lost the tutorial", 33, false, true, false, false},
    };
    int32_t nScore = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        _options.bSkipMenu = true;
        _publisher._events.clear();
        begin(c.nLevel);
        s().bWon[0] = c.bWon;
        s().bTutorial = c.bTutorial;
        s().nScore[0] = nScore += 1000;
        _level->setPhase(G_PHASE_RESULT_CARD);
        EXPECT_EQ(service.getBestScore("OrvaluneHDScore"), nScore) << "won or lost";
        EXPECT_EQ(s().bAchievement[0] != 0, c.bLevelAchievement);
        EXPECT_EQ(s().bAchievement[7] != 0, c.bFinished);
        EXPECT_EQ(hasEvent("Finished Orvalune HD"), c.bFinished);
        EXPECT_TRUE(hasEvent("Level completed Level=" + std::to_string(c.nLevel))) << "won or lost";
        _level->endLevel();
    }
    KSysiPhone::setGameService(&KGameServiceLocal::getDefault());
}

TEST_F(PhaseTest, ResultButtons) {
    struct Case {
        const char *lpszName;
        int32_t nLevel;
        bool bWon, bTutorial;
        int nButton; // 0 OK, 1 menu, 2 replay
        int32_t nResult, nLevelAfter;
        bool bFinished, bCompleted, bAdvance;
    };
    const Case cases[] = {
        {"next", 33, true, false, 0, 3, 34, false, false, true},
        {"next after the last", 111, true, false, 0, 3, 111, true, false, true},
        {"menu after the last keeps the finish", 111, true, false, 1, 1, 111, true, true, true},
        {"menu after a win goes on", 33, true, false, 1, 1, 34, false, true, true},
        {"try again", 33, false, false, 2, 2, 33, false, false, false},
        {"menu after a loss", 33, false, false, 1, 1, 33, false, false, false},
        {"the tutorial again", 33, true, true, 2, 2, 33, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        _publisher._events.clear();
        reachResultCard(c.nLevel, c.bWon);
        s().bTutorial = c.bTutorial;
        s().nUpgrade[1] = 3;
        s().nScore[0] = 500;
        if (c.bTutorial) {
            // The tutorial's card has its replay button in sight.
            _level->createCompletionCard();
            _level->_lpCompletionCard->setPosition(0, 0, 800, 552);
        }
        KWidgetButton *buttons[3] = {_level->_lpCompletionOk,
                                     c.bWon ? _level->_lpCompletionMenu : _level->_lpGameOverMenu,
                                     c.bWon ? _level->_lpCompletionReplay : _level->_lpGameOverReplay};
        click(buttons[c.nButton]);
        step();
        EXPECT_EQ(_level->_nPhase, G_PHASE_LEAVING);
        EXPECT_EQ(_level->_nResult, c.nResult);
        EXPECT_EQ(s().nLevel, c.nLevelAfter);
        EXPECT_EQ(s().bGameFinished != 0, c.bFinished);
        EXPECT_EQ(s().bLevelCompleted != 0, c.bCompleted);
        EXPECT_EQ(s().bAdvanceMap != 0, c.bAdvance);
        EXPECT_EQ(s().nUpgrade[1], c.bTutorial ? 0 : 3);
        EXPECT_EQ(s().nScore[0], c.bTutorial ? 0 : 500);
        // The card leaves and the screen fades out: then the loop ends.
        for (int i = 0; i < 90; i++)
            step();
        EXPECT_TRUE(_level->_screenFade._bFadeDone);
        EXPECT_FLOAT_EQ(_level->_screenFade._fFadeValue, 0);
        _level->endLevel();
    }
}

TEST_F(PhaseTest, ResultCardsAnswerReturnAndEscOnceTheyRestOnTheScreen) {
    const auto press = [](int32_t nKey) {
        KEvent event = makeKEvent(K_EVENT_KEYDOWN);
        event.nKeyCode = nKey;
        KWidget::dispatchEvent(&event);
    };
    struct Case {
        const char *lpszName;
        bool bWon;
        int32_t nKey, nResult;
    };
    const Case cases[] = {
        {"Return goes on", true, K_KEY_RETURN, 3},
        {"Esc to the menu after a win", true, K_KEY_ESCAPE, 1},
        {"Return plays again", false, K_KEY_RETURN, 2},
        {"Esc to the menu after a loss", false, K_KEY_ESCAPE, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        // In play the cards wait beside the screen: a key then presses none of their buttons.
        reachResultCard(33, c.bWon, [&] { press(c.nKey); });
        step();
        ASSERT_EQ(_level->_nPhase, G_PHASE_RESULT_CARD) << "a key pressed in play ended the card";
        press(c.nKey);
        step();
        EXPECT_EQ(_level->_nPhase, G_PHASE_LEAVING);
        EXPECT_EQ(_level->_nResult, c.nResult);
        _level->endLevel();
    }
}

TEST_F(PhaseTest, PauseFromPlayAndFromThePayoffResumesWhereItWas) {
    for (int32_t nPhase : {G_PHASE_PLAYING, G_PHASE_PAYOFF}) {
        SCOPED_TRACE(nPhase);
        _options.bSkipMenu = true;
        begin(33);
        if (nPhase == G_PHASE_PAYOFF) {
            s().bWon[0] = 1;
            step();
        }
        ASSERT_EQ(_level->_nPhase, nPhase);
        click(_level->_lpMenuButton);
        step();
        EXPECT_EQ(_level->_nPhase, G_PHASE_PAUSED);
        EXPECT_TRUE(_level->_bPaused);
        EXPECT_EQ(s().nResumePhase, nPhase);
        EXPECT_FALSE(_level->_lpInterface->_bActive);
        settle();
        EXPECT_FLOAT_EQ(_level->_lpPopupMenu->_fY, (552 - 440) / 2.0f);
        EXPECT_FLOAT_EQ(_level->_screenFade._fFadeValue, 0.5f);

        s().bInProgress = 0;
        click(_level->_lpPopupButton[0]);
        step();
        EXPECT_EQ(_level->_nPhase, G_PHASE_PAUSE_CLOSING);
        EXPECT_TRUE(stepUntilPhase(nPhase, 100));
        EXPECT_FALSE(_level->_bPaused);
        EXPECT_TRUE(s().bInProgress) << "play (3) was entered on the way";
        EXPECT_EQ(s().nResumePhase, G_PHASE_PLAYING);
        EXPECT_FLOAT_EQ(_level->_lpPopupMenu->_fY, -440);
        _level->endLevel();
    }
}

TEST_F(PhaseTest, FocusLossPausesAtOnceAndOnlyInPlay) {
    ASSERT_NO_FATAL_FAILURE(pauseOnlyInPlayBy(&GLevel::_bFocusPauseReq));
    EXPECT_FALSE(_level->_lpPopupMenu->_bMoveAnim);
    _level->endLevel();
}

TEST_F(PhaseTest, EscPausesPlayAndASecondEscGoesOn) {
    // The first Esc pauses, at once; the same tick does not take it as the second.
    ASSERT_NO_FATAL_FAILURE(pauseOnlyInPlayBy(&GLevel::_bEscapeReq));
    // The second goes on, as the continue button does.
    _level->_bEscapeReq = true;
    step();
    EXPECT_EQ(_level->_nPhase, G_PHASE_PAUSE_CLOSING);
    EXPECT_EQ(_level->_nResult, -1);
    EXPECT_TRUE(stepUntilPhase(G_PHASE_PLAYING, 100));
    EXPECT_FALSE(_level->_bPaused);
    EXPECT_FLOAT_EQ(_level->_lpPopupMenu->_fY, -440);
    // Over the help page it does nothing: the page is left by its own way.
    _level->_bEscapeReq = true;
    step();
    settle();
    click(_level->_lpPopupButton[1]);
    step();
    settle();
    _level->_bEscapeReq = true;
    step();
    EXPECT_EQ(_level->_nPhase, G_PHASE_PAUSED);
    EXPECT_TRUE(_level->_lpHelpGraphic->_bVisible);
    _level->endLevel();
}

TEST_F(PhaseTest, LeavingThroughThePauseMenuLowersTheMusicWithTheScreen) {
    _options.bSkipMenu = true;
    begin(33);
    click(_level->_lpMenuButton);
    step();
    settle();
    click(_level->_lpPopupButton[2]);
    step();
    EXPECT_EQ(_level->_nPhase, G_PHASE_PAUSE_CLOSING);
    EXPECT_EQ(_level->_nResult, 1);
    _level->_screenFade._fFadeValue = 0.3f;
    _level->movePhase();
    EXPECT_EQ(_music._nVolume[1], 60);
    _level->_screenFade._fFadeValue = 0.6f;
    _level->movePhase();
    EXPECT_EQ(_music._nVolume[1], 100);
    _level->endLevel();
}

TEST_F(PhaseTest, HelpOpensFromThePauseMenuAndATapLeavesIt) {
    _options.bSkipMenu = true;
    begin(33);
    click(_level->_lpMenuButton);
    step();
    settle();
    click(_level->_lpPopupButton[1]);
    step();
    EXPECT_FALSE(_level->_lpPopupMenu->_bActive);
    EXPECT_TRUE(_level->_lpHelpGraphic->_bVisible);
    settle();
    EXPECT_FLOAT_EQ(_level->_lpHelpGraphic->_fY, 0);
    EXPECT_FLOAT_EQ(_level->_lpHelpGraphic->_fBlendingFactor, 1);
    // Without the game's help screen the page leaves on a tap.
    g_bTouchFire = true;
    _level->updateInput();
    _level->blitHelp();
    EXPECT_TRUE(_level->_lpPopupMenu->_bActive);
    settle();
    EXPECT_FLOAT_EQ(_level->_lpHelpGraphic->_fY, 600);
    EXPECT_EQ(_level->_nPhase, G_PHASE_PAUSED);
    _level->endLevel();
}

TEST_F(PhaseTest, DashboardRequestEndsTheLevelFadingFromWhereTheScreenIs) {
    _options.bSkipMenu = true;
    begin(33);
    _publisher._bMainMenu = true;
    step();
    EXPECT_EQ(_level->_nResult, 1);
    EXPECT_FLOAT_EQ(_level->_screenFade._fFadeFrom, 1.0f) << "no jump to half brightness";
    EXPECT_FLOAT_EQ(_level->_screenFade._fFadeTo, 0.0f);
    _level->endLevel();
}

TEST_F(PhaseTest, PhaseOutsideTheTableIsRefused) {
    _options.bSkipMenu = true;
    begin(33);
    _level->setPhase(12);
    _level->setPhase(0);
    EXPECT_EQ(_level->_nPhase, G_PHASE_PLAYING);
    _level->endLevel();
}

TEST_F(PhaseTest, MusicTracksAndTheCrossFade) {
    _options.bSkipMenu = true;
    begin(33);
    // The level starts on its own track.
    EXPECT_EQ(_music.calls(), (std::vector<std::string>{"stop 2", "stop 3", "stop 4", "volume 1 100", "play 1"}));
    EXPECT_EQ(_level->_nMusicCurrent, 1);

    // The warning comes in silent and rises over a second while the level's track falls.
    _music._calls.clear();
    _level->setWarning(0, true);
    EXPECT_EQ(_music.calls(), (std::vector<std::string>{"volume 2 0", "play 2"}));
    for (int i = 0; i < 50; i++)
        step();
    EXPECT_NEAR(_music._nVolume[2], 50, 2);
    EXPECT_NEAR(_music._nVolume[1], 50, 2);
    for (int i = 0; i < 52; i++)
        step();
    EXPECT_EQ(_music._nVolume[2], 100);
    EXPECT_EQ(_music.calls("stop"), std::vector<std::string>{"stop 1"});
    EXPECT_EQ(_level->_nMusicCurrent, 2);

    // The warning ends: the level's track again.
    _music._calls.clear();
    _level->setWarning(0, false);
    for (int i = 0; i < 102; i++)
        step();
    EXPECT_EQ(_level->_nMusicCurrent, 1);
    EXPECT_EQ(_music._nVolume[1], 100);

    // A cross-fade begun over one still coming in stops that one: the newest comes in alone.
    _music._calls.clear();
    _level->startMusicCrossFade(2);
    for (int i = 0; i < 30; i++)
        step();
    _level->startMusicCrossFade(4);
    EXPECT_EQ(_music.calls("stop"), std::vector<std::string>{"stop 2"});
    for (int i = 0; i < 102; i++)
        step();
    EXPECT_EQ(_level->_nMusicCurrent, 4);
    EXPECT_EQ(_music._nVolume[4], 100);
    EXPECT_EQ(_music.calls("stop"), (std::vector<std::string>{"stop 2", "stop 1"}));
    _level->startMusicCrossFade(1);
    for (int i = 0; i < 102; i++)
        step();
    ASSERT_EQ(_level->_nMusicCurrent, 1);

    // From four fifths of the way: suspense, once.
    _music._calls.clear();
    s().fProgress = 0.79;
    step();
    EXPECT_TRUE(_music.calls("play").empty());
    s().fProgress = 0.8;
    step();
    step();
    EXPECT_EQ(_music.calls("play"), std::vector<std::string>{"play 3"});
    for (int i = 0; i < 102; i++)
        step();
    EXPECT_EQ(_level->_nMusicCurrent, 3);

    // A won level breaks; the next level comes back to its own track.
    _music._calls.clear();
    s().bWon[0] = 1;
    step();
    for (GBall &marker : s().exitMarker)
        marker.nState = 2;
    step();
    ASSERT_EQ(_level->_nPhase, G_PHASE_RESULT_CARD);
    EXPECT_EQ(_music.calls("play"), std::vector<std::string>{"play 4"});
    for (int i = 0; i < 102; i++)
        step();
    EXPECT_EQ(_level->_nMusicCurrent, 4);
    _level->endLevel();
    _music._calls.clear();
    begin(33);
    EXPECT_EQ(_music.calls("play"), std::vector<std::string>{"play 1"});
    EXPECT_EQ(_level->_nMusicNext, 1);
    _level->endLevel();
}

} // namespace
} // namespace leveltest
