// Whole minigames through GMinigame::play on the fake clock, with a script that acts between
// frames as a player would: a finger that aims at the balloons and lifts to fire, and presses on
// the cards' and the pause menu's buttons. One minigame is played to its completion card and
// goes on; another is left through the pause menu, saved with the game and resumed from the
// saved game to the same balloons, byte for byte.

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GWidgetNumber.h"
#include "KWidgetButton.h"
#include "MinigameFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace minigametest {
namespace {

/** What the script does between frames; the frame clock asks for the time once a frame at
 *  least, and the script acts then. */
std::function<void()> g_script;

uint32_t scriptedClock() {
    if (g_script)
        g_script();
    return g_nNow;
}

/** Ten minutes of game time: a script that has not ended by then asks for the menu. */
constexpr uint32_t kGiveUpMillis = 600000;

class MinigamePlay : public MinigameFixture {
protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        GGame::_lpClockSource = scriptedClock;
    }
    void TearDown() override {
        g_script = nullptr;
        MinigameFixture::TearDown();
    }

    /** A press on a button once the widget animations have ended; true when it was pressed. */
    bool pressWhenStill(KWidget *lpButton) {
        if (KWidget::_nAnimCount != 0 || !lpButton)
            return false;
        click(lpButton);
        return true;
    }

    /** Every 200 ms while the launcher is loaded: the finger lifts under the balloon nearest to
     *  the launcher, where that balloon will be when the shot gets there. */
    void aimAndFire() {
        if (g_nNow < _nNextShot || level().launcher[0].nState != 0)
            return;
        _nNextShot = g_nNow + 200;
        const GMinigameBalloon *lpTarget = nullptr;
        for (const GMinigameBalloon &b : balloons().balloons)
            if (b.nState == 1 && (!lpTarget || b.fY > lpTarget->fY))
                lpTarget = &b;
        if (!lpTarget)
            return;
        const double fTicks = (520 - lpTarget->fY) / 17;
        double x = lpTarget->fX + lpTarget->fVX * fTicks;
        x = x < 5 ? 5 : x > 795 ? 795 : x;
        fireAt(x);
    }

    void giveUpAfterTenMinutes() {
        if (g_nNow > kGiveUpMillis)
            _spy._bMainMenu = true;
    }

    uint32_t _nNextShot = 0;
};

TEST_F(MinigamePlay, AFingerPlaysAMinigameToItsCardWhoseStatisticsAreRightAndOkGoesOn) {
    level().nLevel = 6; // the minigame before the middle level of world 1
    level().nScore[0] = 1234;
    uint32_t nShown[GMinigame::kStatNumbers] = {};
    bool bCardSeen = false;
    g_script = [&] {
        giveUpAfterTenMinutes();
        switch (_minigame->_nPhase) {
        case G_MINIGAME_STARTUP_CARD:
            pressWhenStill(_minigame->_lpPlayButton);
            break;
        case G_MINIGAME_PLAYING:
            aimAndFire();
            break;
        case G_MINIGAME_COMPLETED:
            if (KWidget::_nAnimCount != 0 || _minigame->_nResult != -1)
                break;
            bCardSeen = true;
            for (int32_t i = 0; i < GMinigame::kStatNumbers; i++)
                nShown[i] = _minigame->_lpStatNumber[i]->_nNumber;
            pressWhenStill(_minigame->_lpOkButton);
            break;
        default:
            break;
        }
    };
    EXPECT_EQ(_minigame->play(), 3);
    ASSERT_TRUE(bCardSeen);
    EXPECT_LT(g_nNow, kGiveUpMillis);
    EXPECT_FALSE(g_bPlaying);
    EXPECT_EQ(level().bMinigame, 0);
    EXPECT_EQ(_lpRoot->_children._nCount, 0);

    const GMinigameState &s = balloons();
    EXPECT_TRUE(s.bCleared);
    EXPECT_EQ(s.nColorLeft, 0);
    EXPECT_EQ(s.nStat[0], level().nScore[0]);
    EXPECT_GE(s.nStat[0], 1234);
    EXPECT_EQ(s.nStat[1], level().nCoins[0]);
    EXPECT_EQ(s.nStat[5], s.nColorTotal);
    EXPECT_GE(s.nStat[5], 5);
    EXPECT_EQ((s.nStat[5] - 5) % 2, 0) << "splits add two at a time";
    EXPECT_GE(s.nStat[2], 1);
    EXPECT_LE(s.nStat[2], s.nStat[5]);
    EXPECT_LE(s.nStat[4], 1);
    EXPECT_EQ(s.nStat[3], level().nStat[2]);
    EXPECT_EQ(s.nStat[6], level().nStat[5]);
    EXPECT_GE(s.nStat[6], 3) << "at least the mine's three coins, or its ring's worth";
    for (int32_t i = 0; i < GMinigame::kStatNumbers; i++)
        EXPECT_EQ(nShown[i], uint32_t(s.nStat[i])) << "card number " << i;
    EXPECT_EQ(_spy._events, (std::vector<std::string>{"Minigame completed After level=6"}));
}

TEST_F(MinigamePlay, LeftThroughThePauseMenuAndResumedFromTheSavedGameToTheSameBalloons) {
    level().nLevel = 21; // world 3
    bool bPaused = false;
    g_script = [&] {
        giveUpAfterTenMinutes();
        if (_minigame->_nPhase == G_MINIGAME_STARTUP_CARD)
            pressWhenStill(_minigame->_lpPlayButton);
        else if (_minigame->_nPhase == G_MINIGAME_PLAYING && g_nNow < 4000)
            aimAndFire();
        else if (_minigame->_nPhase == G_MINIGAME_PLAYING && !bPaused)
            bPaused = pressWhenStill(_minigame->_lpMenuButton);
        else if (_minigame->_nPhase == G_MINIGAME_PAUSED)
            pressWhenStill(_minigame->_lpPopup[3]);
    };
    EXPECT_EQ(_minigame->play(), 1);
    EXPECT_EQ(level().bMinigame, 1) << "still under way";
    g_script = nullptr;

    // The padding bytes go along as they are.
    GMinigameState &slot = _minigame->_state[1];
    slot.nPad17[1] = 0x5A;
    slot.balloons[42].nPad77[2] = 0xA5;
    const GMinigameState saved = slot;
    EXPECT_GT(saved.nStat[2] + saved.nStat[4], 0) << "some were popped before the pause";

    snprintf(GGame::_szGameStatePath, sizeof(GGame::_szGameStatePath), "%s", _dir.path().c_str());
    snprintf(GApp::_szChannelName, sizeof(GApp::_szChannelName), "%s", "test channel");
    snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "Player");
    GGame::_nActivePlayer = 0;
    const GPoint launcher = level().launcher[0].pos;
    GGame::saveGame();
    memset(static_cast<void *>(&slot), 0x33, sizeof(slot));
    // As in a later start of the program, whose pointer has never been anywhere.
    _level->_input[0].x = 0;
    GGame::restoreGame();
    EXPECT_EQ(memcmp(&slot, &saved, sizeof(saved)), 0) << "byte for byte through the saved game";
    EXPECT_EQ(level().bMinigame, 1);
    EXPECT_EQ(level().nLevel, 21);

    // Resumed: straight into the pause menu over the same balloons, at half brightness.
    double fLag = 0;
    GGame::_lpClockSource = nullptr;
    _minigame->begin();
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PAUSED);
    EXPECT_TRUE(_minigame->_bPaused);
    EXPECT_EQ(memcmp(&slot, &saved, sizeof(saved)), 0) << "not dealt again";
    EXPECT_NEAR(level().launcher[0].pos.x, launcher.x, 0.5) << "the launcher where it was";
    EXPECT_NEAR(level().launcher[0].pos.y, launcher.y, 0.5);
    GGame::_lpClockSource = [] { return g_nNow; };
    settle(fLag);
    EXPECT_FLOAT_EQ(_minigame->_screenFade._fFadeValue, 0.5f);
    EXPECT_FLOAT_EQ(_minigame->_lpStartupCard->_fX, 10000) << "its start card never shows";
    EXPECT_EQ(memcmp(&slot, &saved, sizeof(saved)), 0) << "frozen under the menu";
    click(_minigame->_lpPopup[1]);
    frame(fLag);
    settle(fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PLAYING);
    frame(fLag);
    EXPECT_NE(memcmp(&slot, &saved, sizeof(saved)), 0) << "the balloons drift on";
    _minigame->end();
    GGame::_szGameStatePath[0] = '\0';
}

} // namespace
} // namespace minigametest
