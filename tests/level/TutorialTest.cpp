// The tutorial's steps on a fake clock, the chain and the launcher played by the test: the
// hand-fed waves, the bubbles and their buttons, the launcher and the interface frozen while an
// OK bubble is open, and the three ways out: played through, lost, skipped.

#include "PhaseFixture.h"

#include "GMessageIds.h"
#include "KWidgetButton.h"

#include <gtest/gtest.h>

namespace leveltest {
namespace {

class TutorialTest : public PhaseFixture {
protected:
    void SetUp() override {
        PhaseFixture::SetUp();
        _options.bSkipMenu = true;
        _options.bTwoFingerSwap = false;
        begin(2); // the level table makes level 2 the tutorial
        ASSERT_TRUE(s().bTutorial);
        ASSERT_EQ(_level->_nPhase, G_PHASE_PLAYING);
    }
    void TearDown() override {
        _level->endLevel();
        PhaseFixture::TearDown();
    }
    int32_t stepNumber() { return s()._nTutorialStep; }
    /** The message of the bubble being shown; 0 when none is. */
    int32_t shown() {
        for (const GTutorialBubble &bubble : s().bubble)
            if (bubble.bVisible)
                return bubble.nMessage;
        return 0;
    }
    int32_t shownBubble() { return s().bubble[0].bVisible ? 0 : s().bubble[1].bVisible ? 1 : -1; }
    /** Lets the shown bubble fade in, presses its OK (or Skip) button and runs one tick. */
    void press(bool bSkip = false) {
        for (int i = 0; i < 60; i++)
            step();
        int32_t j = shownBubble();
        ASSERT_GE(j, 0);
        click(bSkip ? _level->_lpTutorialSkip[j] : _level->_lpTutorialOk[j]);
        step();
    }
    void fadeOut() {
        for (int i = 0; i < 60; i++)
            step();
    }
    GWave &wave() { return s()._wave[0]; }
};

TEST_F(TutorialTest, PlayedThroughToTheCompletionCard) {
    step();
    EXPECT_EQ(stepNumber(), 1);
    ASSERT_EQ(s()._nWaveCount, 1);
    EXPECT_EQ(wave().nState, 1);
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_1));

    // The OK bubble freezes the launcher and the interface bar until it has faded out.
    step();
    EXPECT_EQ(s().nLauncherFrozen, 1);
    EXPECT_FALSE(_level->_lpInterface->_bActive);
    EXPECT_FLOAT_EQ(s().bubble[0].fAlpha, 0.02f);
    EXPECT_FLOAT_EQ(_level->_lpTutorialOk[0]->_fBlendingFactor, 0.02f);
    press();
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(s().nLauncherFrozen, 1) << "still fading out";
    fadeOut();
    EXPECT_EQ(s().nLauncherFrozen, 0);
    EXPECT_TRUE(_level->_lpInterface->_bActive);
    EXPECT_FLOAT_EQ(_level->_lpTutorialOk[0]->_fBlendingFactor, 0);

    // Once the wave rolls, one colour for everything.
    wave().nState = 3;
    step();
    EXPECT_EQ(stepNumber(), 2);
    for (int32_t b = 1; b < wave().nBalls; b++)
        EXPECT_EQ(wave().ball[b].nColor, 3);
    EXPECT_EQ(s().launcher[0].nBallKind[0], 3);
    EXPECT_EQ(s().launcher[0].nBallKind[5], 3);

    // Far enough in, the wave stops; standing, the launcher comes in with the next bubble.
    wave().ball[0].fDistance = 190;
    wave().fVelocity = 1;
    step();
    EXPECT_EQ(double(wave().fAccel), 0);
    EXPECT_EQ(stepNumber(), 2);
    wave().fVelocity = 0;
    step();
    EXPECT_EQ(stepNumber(), 3);
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_2_DEVICE));
    EXPECT_FLOAT_EQ(_level->_launcherFade[0]._fFadeTo, 1);
    fadeOut(); // it shows a while: the player shoots

    // The wave explodes: a bubble with OK; then the second wave.
    wave().nState = 4;
    step();
    EXPECT_EQ(stepNumber(), 4);
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_3));
    s()._nWaveCount = 0;
    press();
    EXPECT_EQ(stepNumber(), 5);
    ASSERT_EQ(s()._nWaveCount, 1);
    EXPECT_EQ(wave().nState, 1);
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_4));
    fadeOut();

    // The puzzle solved blows the gate open: the swap lesson (shaking, without two fingers).
    s().bGateBroken[0] = 1;
    step();
    EXPECT_EQ(stepNumber(), 23);
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_11_DEVICE_SHAKE));
    fadeOut();
    EXPECT_EQ(stepNumber(), 23);
    s().launcher[0].nState = 1; // swapping
    step();
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_12_DEVICE));
    s().launcher[0].nState = 0;
    press();
    EXPECT_EQ(stepNumber(), 6);
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_5));
    EXPECT_EQ(double(wave().fAccel), 1.0);
    EXPECT_EQ(double(wave().fSpeed), 0.25);

    // Far along the path the bubble moves out of the way.
    fadeOut();
    s().headMarker[0].fDistance = 2200;
    step();
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_9));
    fadeOut();
    EXPECT_EQ(stepNumber(), 6);

    // Won: the bonus lesson, then the payoff run, the last bubble and the completion card.
    s().bWon[0] = 1;
    step();
    EXPECT_EQ(stepNumber(), 7);
    step();
    EXPECT_EQ(stepNumber(), 8);
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_6));
    EXPECT_EQ(_level->_nPhase, G_PHASE_PLAYING);
    press();
    fadeOut();
    EXPECT_EQ(_level->_nPhase, G_PHASE_PAYOFF);
    EXPECT_EQ(stepNumber(), 9);
    for (GBall &marker : s().exitMarker)
        marker.nState = 2;
    step();
    step();
    EXPECT_EQ(stepNumber(), 11);
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_7));
    press();
    EXPECT_EQ(_level->_nPhase, G_PHASE_RESULT_CARD);
    EXPECT_EQ(stepNumber(), 12);
    settle();
    EXPECT_FLOAT_EQ(_level->_lpCompletionReplay->_fBlendingFactor, 1) << "three buttons";
    EXPECT_FALSE(s().bAchievement[0]) << "the tutorial completes no level achievement";
    click(_level->_lpCompletionOk);
    step();
    EXPECT_EQ(_level->_nResult, 3);
    EXPECT_EQ(s().nLevel, 3);
}

TEST_F(TutorialTest, LostTutorialIsPlayedAgain) {
    step();
    press();
    fadeOut();
    s().bGameOverStarted[0] = s().bHeadFree[0] = 1;
    step();
    EXPECT_EQ(stepNumber(), 20);
    step();
    EXPECT_EQ(_level->_nPhase, G_PHASE_PLAYING) << "no game-over card";
    EXPECT_EQ(stepNumber(), 21);
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_8));
    press();
    EXPECT_EQ(stepNumber(), 22);
    EXPECT_EQ(_level->_nResult, 2);
    EXPECT_FALSE(s().bInProgress);
    EXPECT_FALSE(_level->_lpInterface->_bActive);
    EXPECT_FLOAT_EQ(_level->_screenFade._fFadeTo, 0);
}

TEST_F(TutorialTest, SkipEndsItAsWonWithTheNextLevel) {
    step();
    _music._calls.clear();
    press(true);
    EXPECT_EQ(stepNumber(), 31);
    EXPECT_EQ(shown(), static_cast<int32_t>(G_MSG_TUTORIAL_10));
    EXPECT_EQ(_music.calls("play"), std::vector<std::string>{"play 4"});
    EXPECT_EQ(_level->_nResult, -1);
    press();
    EXPECT_EQ(stepNumber(), 32);
    EXPECT_EQ(_level->_nResult, 3);
    EXPECT_TRUE(s().bWon[0]);
    EXPECT_TRUE(s().bLevelCompleted);
    EXPECT_TRUE(s().bAdvanceMap);
    EXPECT_EQ(s().nLevel, 3);
    EXPECT_EQ(s().nBestLevel, 3);
    EXPECT_FALSE(s().bInProgress);
}

TEST_F(TutorialTest, BubblesWaitOnTheStartCardAndUnknownStepsSkip) {
    _level->endLevel();
    _options.bSkipMenu = false;
    begin(2);
    ASSERT_EQ(_level->_nPhase, G_PHASE_STARTUP_CARD);
    for (int i = 0; i < 20; i++)
        step();
    EXPECT_EQ(stepNumber(), 1);
    EXPECT_FLOAT_EQ(s().bubble[0].fAlpha, 0) << "no fading under the start card";
    EXPECT_EQ(s().nLauncherFrozen, 0);
    ASSERT_TRUE(stepUntilPhase(G_PHASE_PLAYING));
    step();
    EXPECT_GT(s().bubble[0].fAlpha, 0);

    // A step no tutorial has (a damaged save) ends the tutorial as if skipped.
    s()._nTutorialStep = 17;
    step();
    EXPECT_EQ(stepNumber(), 30);
}

} // namespace
} // namespace leveltest
