// The level's loop through the level object without a window: the preparation and the phase a
// level opens in, and whole levels played by script on a replaceable clock.

#include "GBody.h"
#include "GGame.h"
#include "LoopFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using leveltest::g_nNow;
using LevelLoop = leveltest::LoopFixture;

// The tests open a level, read the phase, pause flag, fade and state record it leaves, and close
// it with endLevel. The fixture's options skip the menu, so a test that wants the startup card
// must clear that flag before begin. Time moves only through g_nNow: a test adds 16 ms a frame
// itself or lets playByScript do so.
TEST_F(LevelLoop, SkipMenuStartsPlayAtOnceWithThreeWaves) {
    begin(1);
    EXPECT_EQ(_level->_nPhase, 3);
    EXPECT_FALSE(_level->_bPaused);
    EXPECT_TRUE(s().bInProgress);
    EXPECT_TRUE(s().bStarted);
    EXPECT_FLOAT_EQ(_level->_screenFade._fFadeValue, 1);
    EXPECT_TRUE(g_bPlaying);
    ASSERT_EQ(s()._nWaveCount, 3);
    EXPECT_EQ(s()._wave[1].nBalls + 0, s()._wave[1].nBalls);
    // With no spacing upgrade the waves keep their fixed gaps, 1400 and 1600.
    EXPECT_DOUBLE_EQ(double(s()._wave[1].fStart), 1400);
    EXPECT_DOUBLE_EQ(double(s()._wave[2].fStart), 1600);
    _level->endLevel();
    EXPECT_FALSE(g_bPlaying);
}

TEST_F(LevelLoop, WithTheMenuTheStartupCardComesFirst) {
    _options.bSkipMenu = false;
    begin(1);
    EXPECT_EQ(_level->_nPhase, 1);
    EXPECT_TRUE(_level->_bPaused);
    double fLag = 0;
    // At most 400 frames of 16 ms, 6.4 seconds, so a card that never leaves ends in a failed check
    // and not an endless loop.
    for (int32_t i = 0; i < 400 && _level->_nPhase != 3; i++)
        _level->runFrame(fLag), g_nNow += 16;
    EXPECT_EQ(_level->_nPhase, 3) << "the card slides in, stays three seconds and leaves";
    _level->endLevel();
}

TEST_F(LevelLoop, RestoredLevelOpensPausedAndHalfDark) {
    begin(1);
    _level->endLevel();
    // endLevel leaves the record in progress, and that makes the next beginLevel restore it
    // instead of starting anew.
    ASSERT_TRUE(s().bInProgress);
    _level->beginLevel();
    EXPECT_EQ(_level->_nPhase, 8);
    EXPECT_TRUE(_level->_bPaused);
    EXPECT_EQ(s()._nWaveCount, 3) << "the restored waves, no new ones";
    EXPECT_FLOAT_EQ(_level->_screenFade._fFadeTo, 0.5f);
    _level->endLevel();
}

TEST_F(LevelLoop, LevelNumbersAndTheDeepLevelAchievement) {
    begin(33);
    EXPECT_FALSE(s().bAchievement[6]);
    _level->endLevel();
    begin(34);
    EXPECT_TRUE(s().bAchievement[6]);
    _level->endLevel();
    // The number is clamped to 111, the last level, which the fixture's table also lists.
    begin(112);
    EXPECT_EQ(s().nLevel, 111);
    _level->endLevel();
}

TEST_F(LevelLoop, TutorialLevelGetsNoWavesAtTheStart) {
    s().bTutorial = 1;
    _level->resetState(1);
    s().nLevel = 2;
    _level->beginLevel();
    EXPECT_TRUE(s().bTutorial);
    EXPECT_EQ(s()._nWaveCount, 0);
    _level->endLevel();
}

TEST_F(LevelLoop, FramesRunTicksOnTheGameClock) {
    begin(1);
    // The entry cannon opens one step a tick while it raises: it counts the ticks.
    GArea &area = s().areas[0];
    ASSERT_EQ(area.nState, 0);
    double fLag = 0;
    for (int32_t i = 0; i < 50; i++) {
        g_nNow += 16;
        _level->runFrame(fLag);
    }
    EXPECT_NEAR(double(area.fOpening), 80, 2) << "800 ms of frames, 80 ticks";
    // Paused, the level stands still.
    _level->_bPaused = true;
    const double fOpening = area.fOpening;
    for (int32_t i = 0; i < 10; i++) {
        g_nNow += 16;
        _level->runFrame(fLag);
    }
    EXPECT_DOUBLE_EQ(double(area.fOpening), fOpening);
    _level->endLevel();
}

TEST_F(LevelLoop, ScriptedFingerPlaysTheLevelToItsEnd) {
    const int32_t nFrames = playByScript(5);
    // 75000 frames is the cap in playByScript, so a lower count shows that the level ended by
    // itself.
    EXPECT_LT(nFrames, 75000);
    EXPECT_TRUE(_level->_nResult == 2 || _level->_nResult == 3) << _level->_nResult;
    EXPECT_GT(s().nExploded, 0) << "the finger exploded some balls";
    EXPECT_GT(s().nScore[0], 0);
    EXPECT_EQ(GBody::getBodyCount(), 0) << "the world is gone";
}

TEST_F(LevelLoop, SameSeedSameInputSameRecord) {
    playByScript(42);
    // The copy is needed because playByScript replaces the level, and s() then refers to the new
    // level's record.
    auto first = std::make_unique<GState>(s());
    const int32_t nScore = s().nScore[0];
    playByScript(42);
    EXPECT_EQ(s().nScore[0], nScore);
    EXPECT_EQ(memcmp(first.get(), &s(), sizeof(GState)), 0) << "byte for byte";

    // This guards the comparison above: it would also pass if the seed had no effect.
    playByScript(43);
    EXPECT_NE(memcmp(first.get(), &s(), sizeof(GState)), 0) << "another seed plays another game";
}
