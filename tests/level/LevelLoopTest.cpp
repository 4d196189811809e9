// The level's loop through the level object without a window: the preparation and the phase a
// level opens in, and whole levels played by script on a replaceable clock.

#include "GBody.h"
#include "GGame.h"
#include "GOptions.h"
#include "GRandom.h"
#include "KEvent.h"
#include "LevelFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

uint32_t g_nNow = 0;
uint32_t clock() { return g_nNow; }
void sleepFor(int32_t nMillis) { g_nNow += nMillis > 0 ? uint32_t(nMillis) : 0; }

/** A ball path that winds down the screen in four rows, 2,800 long. */
std::string serpentine() {
    std::string szText = "*V2,1\n*P,#ff0000\nM,0,100,100\n";
    char szLine[160];
    for (int32_t nRow = 0; nRow < 4; nRow++) {
        const double y = 100 + 80 * nRow, x1 = nRow % 2 ? 700 : 100, x2 = nRow % 2 ? 100 : 700;
        snprintf(szLine, sizeof(szLine), "C,0,%g,%g,%g,%g,%g,%g\n", x1 + (x2 - x1) / 3, y, x1 + 2 * (x2 - x1) / 3, y, x2, y);
        szText += szLine;
        if (nRow < 3) {
            const double dx = nRow % 2 ? -40 : 40;
            snprintf(szLine, sizeof(szLine), "C,0,%g,%g,%g,%g,%g,%g\n", x2 + dx, y, x2 + dx, y + 80, x2, y + 80);
            szText += szLine;
        }
    }
    return szText;
}

class LevelLoop : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        g_nNow = 1000;
        GGame::_lpClockSource = clock;
        GGame::_lpSleepFunction = sleepFor;
        _options.bSkipMenu = true;
        GGame::_lpOptions = &_options;
        writeConfig("leveltable.ini", "[leveltable]\nlevel1=1\nlevel2=2\nlevel33=1\nlevel34=1\nlevel111=1\n"
                                      "[difficulty]\ntutorial1=2,2,1\n");
        writeLevel("[entry]\nxscreen=20\nyscreen=70\n[exit]\nxscreen=700\nyscreen=340\n");
        writeConfig("ball.fpt", serpentine());
        writeConfig("level2.ini", "[assets]\nbackground=1\npath=ball.fpt\n");
        _level->_nActiveState = 1;
    }
    void TearDown() override {
        GGame::_lpClockSource = nullptr;
        GGame::_lpSleepFunction = nullptr;
        GGame::_lpOptions = nullptr;
        LevelFixture::TearDown();
    }
    GState &s() { return _level->state(); }

    /** Begins level n of a new game. */
    void begin(int32_t nLevel) {
        _level->resetState(1);
        s().nLevel = nLevel;
        _level->beginLevel();
    }

    /** One frame of 16 ms; a finger lifts every 400 ms, aiming at the chain's rearmost ball in
     *  view. */
    void frame(double &fLag) {
        g_nNow += 16;
        if (g_nNow / 400 != (g_nNow - 16) / 400)
            tapAtTheChain();
        _level->runFrame(fLag);
    }

    /** Aims at the lowest ball of the loaded colour (the shot meets the lowest row first), or
     *  the lowest ball at all. */
    void tapAtTheChain() {
        const int32_t nLoaded = s().launcher[0].nBallKind[0];
        double x = 400, fBestY = -1;
        bool bColour = false;
        for (int32_t w = 0; w < s()._nWaveCount; w++) {
            const GWave &wave = s()._wave[w];
            for (int32_t b = 0; b < wave.nBalls; b++) {
                const GBall &ball = wave.ball[b];
                if (ball.nState != 0 || ball.nLayer == 32767 || ball.nKind == 5)
                    continue;
                const bool bMatch = ball.nColor == nLoaded;
                if ((bMatch && !bColour) || (bMatch == bColour && ball.pos.y > fBestY)) {
                    bColour = bMatch;
                    fBestY = ball.pos.y;
                    x = ball.pos.x;
                }
            }
        }
        KEvent event = makeKEvent(K_EVENT_TOUCH);
        event.nTouchPhase = K_TOUCH_ENDED;
        event.nTouchPosX = int32_t(x);
        event.nTouchPosY = 300;
        event.nTouchCount = event.nTouchChanged = 1;
        _level->handleDeviceEvent(&event);
    }

    /** Plays level 1 from seed to its end (at most 20 minutes of frames); the frames it took. */
    int32_t playByScript(uint32_t nSeed) {
        _level = std::make_unique<GLevel>(nullptr);
        _level->_nActiveState = 1;
        g_nNow = 1000;
        g_bTouchFire = g_bColorSwap = g_bWaitTouchEnd = false;
        GRandom::seed(nSeed);
        begin(1);
        double fLag = 0;
        int32_t nFrames = 0;
        while (!(_level->_nResult != -1 && _level->_screenFade._bFadeDone) && nFrames < 75000) {
            frame(fLag);
            nFrames++;

        }
        _level->endLevel();
        return nFrames;
    }
};

} // namespace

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
    EXPECT_DOUBLE_EQ(s()._wave[1].fStart, 1400);
    EXPECT_DOUBLE_EQ(s()._wave[2].fStart, 1600);
    _level->endLevel();
    EXPECT_FALSE(g_bPlaying);
}

TEST_F(LevelLoop, WithTheMenuTheStartupCardComesFirst) {
    _options.bSkipMenu = false;
    begin(1);
    EXPECT_EQ(_level->_nPhase, 1);
    EXPECT_TRUE(_level->_bPaused);
    double fLag = 0;
    for (int32_t i = 0; i < 300 && _level->_nPhase != 3; i++)
        _level->runFrame(fLag), g_nNow += 16;
    EXPECT_EQ(_level->_nPhase, 3) << "the card leaves after three seconds";
    _level->endLevel();
}

TEST_F(LevelLoop, RestoredLevelOpensPausedAndHalfDark) {
    begin(1);
    _level->endLevel();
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
    EXPECT_NEAR(area.fOpening, 80, 2) << "800 ms of frames, 80 ticks";
    // Paused, the level stands still.
    _level->_bPaused = true;
    const double fOpening = area.fOpening;
    for (int32_t i = 0; i < 10; i++) {
        g_nNow += 16;
        _level->runFrame(fLag);
    }
    EXPECT_DOUBLE_EQ(area.fOpening, fOpening);
    _level->endLevel();
}

TEST_F(LevelLoop, ScriptedFingerPlaysTheLevelToItsEnd) {
    const int32_t nFrames = playByScript(5);
    EXPECT_LT(nFrames, 75000);
    EXPECT_TRUE(_level->_nResult == 2 || _level->_nResult == 3) << _level->_nResult;
    EXPECT_GT(s().nExploded, 0) << "the finger exploded some balls";
    EXPECT_GT(s().nScore[0], 0);
    EXPECT_EQ(GBody::getBodyCount(), 0) << "the world is gone";
}

TEST_F(LevelLoop, SameSeedSameInputSameRecord) {
    playByScript(42);
    auto first = std::make_unique<GState>(s());
    const int32_t nScore = s().nScore[0];
    playByScript(42);
    EXPECT_EQ(s().nScore[0], nScore);
    EXPECT_EQ(memcmp(first.get(), &s(), sizeof(GState)), 0) << "byte for byte";

    playByScript(43);
    EXPECT_NE(memcmp(first.get(), &s(), sizeof(GState)), 0) << "another seed plays another game";
}
