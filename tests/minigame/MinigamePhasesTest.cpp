// The minigame's phases and the level's pause menu it borrows, frame by frame on the fake
// clock: the normal course with its cards, the completion's event sent once, focus losses, Esc,
// the right button, the pause menu's continue and menu, what a pause freezes and what it writes
// (the saved game, on the save thread, which the main thread does not wait for, told on the pause
// menu once written, or its failure over a read-only folder), and the dashboard's request.

#include "GBackgroundSave.h"
#include "GGame.h"
#include "GLevel.h"
#include "GOptions.h"
#include "GSavedGameFile.h"
#include "KWidgetButton.h"
#include "MinigameFixture.h"
#include "ReadOnlyFolder.h"
#include "SaveWatch.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace minigametest {
namespace {

class MinigamePhases : public MinigameFixture {
protected:
    /** A new minigame of world 1 under way: its start card played away. */
    void startPlaying() {
        setWorld(1);
        _minigame->begin();
        settle(_fLag);
        click(_minigame->_lpPlayButton);
        frame(_fLag);
        settle(_fLag);
        ASSERT_EQ(_minigame->_nPhase, G_MINIGAME_PLAYING);
    }
    /** Every balloon gone: the next tick completes the minigame. */
    void popEverything() {
        for (GMinigameBalloon &b : balloons().balloons)
            b.nState = 0;
    }
    /** Frames until the loop would end (at most 5 seconds). */
    void runOut() {
        for (int32_t i = 0; i < 300 && !_minigame->isOver(); i++)
            frame(_fLag);
    }
    double _fLag = 0;
};

TEST_F(MinigamePhases, StartCardPlayCompletionCardAndOkGoesOn) {
    setWorld(1);
    _minigame->begin();
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_STARTUP_CARD);
    EXPECT_TRUE(_minigame->_bPaused);
    EXPECT_EQ(level().bMinigame, 1);
    EXPECT_TRUE(g_bPlaying);
    EXPECT_EQ(_level->_lpPopupMenu, _minigame->_lpPopup[0]);
    EXPECT_EQ(_minigame->_lpPopup[2]->_nState, K_WIDGET_DISABLED) << "no help page in the minigame";
    settle(_fLag);
    EXPECT_FLOAT_EQ(_minigame->_lpStartupCard->_fX, 0);
    EXPECT_FLOAT_EQ(_minigame->_screenFade._fFadeValue, 0.5f);
    EXPECT_FALSE(_minigame->_lpInterface->_bActive);

    click(_minigame->_lpPlayButton);
    frame(_fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_STARTUP_LEAVING);
    EXPECT_FALSE(_minigame->_bPaused);
    settle(_fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PLAYING);
    EXPECT_TRUE(_minigame->_lpInterface->_bActive);
    EXPECT_FLOAT_EQ(_level->_launcherFade[0]._fFadeValue, 1);

    popEverything();
    frame(_fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_COMPLETED);
    EXPECT_EQ(level().bMinigame, 0);
    EXPECT_TRUE(_minigame->_bPaused);
    EXPECT_EQ(level().bAchievement[1], 1);
    settle(_fLag);
    click(_minigame->_lpOkButton);
    frame(_fLag);
    EXPECT_EQ(_minigame->_nResult, 3);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_LEAVING);
    runOut();
    EXPECT_TRUE(_minigame->isOver());
    EXPECT_LT(_minigame->_screenFade._fFadeValue, 0.05f);
    _minigame->end();
    EXPECT_FALSE(g_bPlaying);
    EXPECT_EQ(_lpRoot->_children._nCount, 0);
    EXPECT_EQ(_minigame->_lpPopup[0], nullptr);
}

TEST_F(MinigamePhases, CompletionCountsOnceAndNamesTheLevel) {
    level().nLevel = 12;
    _minigame->_nPhase = G_MINIGAME_PLAYING;
    _minigame->setPhase(G_MINIGAME_COMPLETED);
    _minigame->setPhase(G_MINIGAME_COMPLETED);
    EXPECT_EQ(_spy._events, (std::vector<std::string>{"Minigame completed After level=12"}));
    EXPECT_EQ(_spy._nRatingEvents, 1);
}

TEST_F(MinigamePhases, AFocusLossIsDroppedOnTheStartCardAndPausesPlayAtOnce) {
    setWorld(2);
    _minigame->begin();
    settle(_fLag);
    _minigame->_bPauseReq = true;
    frame(_fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_STARTUP_CARD);
    EXPECT_FALSE(_minigame->_bPauseReq);
    click(_minigame->_lpPlayButton);
    frame(_fLag);
    settle(_fLag);

    _minigame->_bPauseReq = true;
    frame(_fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PAUSED);
    EXPECT_FLOAT_EQ(_minigame->_screenFade._fFadeValue, 0.5f);
    KWidget *lpMenu = _minigame->_lpPopup[0];
    EXPECT_FALSE(lpMenu->_bMoveAnim) << "no slide";
    EXPECT_FLOAT_EQ(lpMenu->_fX, (800 - 320) / 2.0f);
    EXPECT_FLOAT_EQ(lpMenu->_fY, (552 - 440) / 2.0f);
    EXPECT_TRUE(lpMenu->_bActive);
    EXPECT_FALSE(_minigame->_lpInterface->_bActive);
}

TEST_F(MinigamePhases, EscPausesPlayAtOnceAndASecondEscGoesOn) {
    startPlaying();
    _minigame->_bEscapeReq = true;
    frame(_fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PAUSED) << "the same frame does not take it as the second";
    EXPECT_FALSE(_minigame->_lpPopup[0]->_bMoveAnim) << "the menu is there at once";
    EXPECT_FLOAT_EQ(_minigame->_screenFade._fFadeValue, 0.5f);
    _minigame->_bEscapeReq = true;
    frame(_fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PAUSE_CLOSING);
    EXPECT_EQ(_minigame->_nResult, -1) << "it goes on, as the continue button does";
    settle(_fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PLAYING);
    EXPECT_FALSE(_minigame->_bPaused);
}

/** The game's saving as it runs: the stored files in a folder of the test's own, the save
 *  thread behind the pause; all put back when it goes. */
class SavingGame {
public:
    SavingGame() {
        snprintf(GGame::_szGameStatePath, sizeof(GGame::_szGameStatePath), "%s", _dir.path().c_str());
        snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "Player");
        GGame::_nActivePlayer = 0;
        GGame::_lpOptions = &_options;
        GGame::_lpSaveAll = GBackgroundSave::saveAll;
    }
    ~SavingGame() {
        GBackgroundSave::wait();
        GGame::_lpSaveAll = nullptr;
        GGame::_lpOptions = nullptr;
        GGame::_szGameStatePath[0] = '\0';
    }
    const std::string &folder() const { return _dir.path(); }
    /** The saved game, the players file and the options are all in the folder. */
    bool allStored() const {
        return std::all_of(std::begin(kStoredFiles), std::end(kStoredFiles),
                           [&](const char *lpszFile) { return std::filesystem::exists(_dir.file(lpszFile)); });
    }

    static constexpr const char *kStoredFiles[] = {"player.gam", "players.dat", "options.ini"};

private:
    orvtest::TempDir _dir;
    GOptions _options;
};

TEST_F(MinigamePhases, APauseWritesTheGameOnTheSaveThreadAndItsMenuSaysSavedOnlyOnceItIs) {
    constexpr const char *kSaidSaved = "INGAME_PROGRESS_1 / INGAME_PROGRESS_2";
    constexpr const char *kSaidFailed = "SAVE_FAILED_CAPTION / SAVE_FAILED_MESSAGE";
    SavingGame saving;
    startPlaying();
    level().nScore[0] = 1234; // a game under way
    auto said = [&] { return _level->saveLinesText(); };
    enum class Folder { kWritable, kReadOnly, kNone };
    const struct {
        const char *lpszFolder;
        Folder folder;
        const char *lpszSaid;
    } cases[] = {{"writable", Folder::kWritable, kSaidSaved},
                 {"read-only", Folder::kReadOnly, kSaidFailed},
                 {"none: nothing can be made ready", Folder::kNone, kSaidFailed},
                 {"writable again", Folder::kWritable, kSaidSaved}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszFolder);
        std::unique_ptr<orvtest::ReadOnlyFolder> lpReadOnly;
        if (c.folder == Folder::kReadOnly) {
            lpReadOnly = std::make_unique<orvtest::ReadOnlyFolder>(saving.folder());
            ASSERT_EQ(lpReadOnly->failure(), "");
        }
        if (c.folder == Folder::kNone)
            GGame::_szGameStatePath[0] = '\0';
        orvtest::SaveWatch watch;
        click(_minigame->_lpMenuButton);
        frame(_fLag);
        ASSERT_EQ(_minigame->_nPhase, G_MINIGAME_PAUSED);
        // The pause's save waits only for a save before it, and none runs: the main thread never
        // waits while the files are written.
        const std::vector<orvtest::SaveWatch::Wait> waits = watch.waitsOfThisThread();
        EXPECT_FALSE(waits.empty()) << "the pause's save waits for any save before it, told to the watcher";
        EXPECT_EQ(orvtest::SaveWatch::whileSaving(waits), 0u)
            << "the main thread waited for the save: " << orvtest::SaveWatch::describe(waits);
        const GMinigameState atPause = balloons();
        // The save is the thread's: the menu says saved only with the files in place; a save
        // refused before any writing is told at once.
        if (said() == kSaidSaved) {
            EXPECT_EQ(c.folder, Folder::kWritable) << "said saved where nothing can be written";
            EXPECT_TRUE(saving.allStored()) << "said saved before the files were written";
        }
        if (c.folder == Folder::kNone) {
            EXPECT_EQ(said(), kSaidFailed) << "told at once";
        }
        GBackgroundSave::wait();
        settle(_fLag);
        EXPECT_EQ(said(), c.lpszSaid);
        if (c.folder == Folder::kWritable) {
            // What is on the disk brings the player back to this pause.
            const char *lpszFault = nullptr;
            EXPECT_EQ(GSavedGameFile::load(saving.folder() + "/player.gam", lpszFault),
                      GSavedGameFile::GContent::kUnderWay);
            EXPECT_EQ(GSavedGameFile::image().record.level.bMinigame, 1);
            EXPECT_EQ(memcmp(&GSavedGameFile::image().record.minigame, &atPause, sizeof(atPause)), 0);
        }
        lpReadOnly.reset();
        snprintf(GGame::_szGameStatePath, sizeof(GGame::_szGameStatePath), "%s", saving.folder().c_str());
        click(_minigame->_lpPopup[1]);
        frame(_fLag);
        settle(_fLag);
        ASSERT_EQ(_minigame->_nPhase, G_MINIGAME_PLAYING);
    }
}

TEST_F(MinigamePhases, TheRightButtonNeitherAimsNorFires) {
    startPlaying();
    fireAt(200); // the launcher to x 200, and a shot
    frame(_fLag);
    ASSERT_EQ(level().launcher[0].nState, 2);
    for (int32_t i = 0; i < 600 && level().launcher[0].nState != 0; i++)
        frame(_fLag);
    ASSERT_EQ(level().launcher[0].nState, 0) << "the shot is done";
    const GPoint place = level().launcher[0].pos;
    for (int32_t nPhase : {K_TOUCH_BEGAN, K_TOUCH_ENDED}) {
        KEvent event = makeKEvent(K_EVENT_TOUCH);
        event.nTouchPhase = nPhase;
        event.nTouchPosX = 600;
        event.nTouchPosY = 300;
        event.nTouchCount = event.nTouchChanged = 1;
        event.nMouseButton = K_MOUSE_RIGHT;
        _level->handleDeviceEvent(&event);
    }
    frame(_fLag);
    EXPECT_EQ(level().launcher[0].nState, 0) << "no shot";
    EXPECT_DOUBLE_EQ(level().launcher[0].pos.x, place.x) << "no aim";
}

TEST_F(MinigamePhases, APauseFreezesBalloonsAndItemsAndContinueWaitsForTheSlide) {
    startPlaying();
    click(_minigame->_lpMenuButton);
    frame(_fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PAUSED);
    EXPECT_TRUE(_minigame->_lpPopup[0]->_bMoveAnim) << "the menu slides in";
    GPoint coin{400, 100};
    _level->addCatchable(0, coin, 11);
    const GMinigameState frozen = balloons();
    const double fItemY = GPoint(level()._catchable[0].pos).y;
    settle(_fLag);
    for (int32_t i = 0; i < 10; i++)
        frame(_fLag);
    EXPECT_EQ(memcmp(&frozen, &balloons(), sizeof(frozen)), 0);
    EXPECT_DOUBLE_EQ(GPoint(level()._catchable[0].pos).y, fItemY);

    click(_minigame->_lpPopup[1]);
    frame(_fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PAUSE_CLOSING);
    EXPECT_EQ(_minigame->_nResult, -1);
    EXPECT_TRUE(_minigame->_bPaused) << "frozen until the menu is gone";
    settle(_fLag);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PLAYING);
    EXPECT_FALSE(_minigame->_bPaused);
    EXPECT_TRUE(_minigame->_lpInterface->_bActive);
    frame(_fLag);
    EXPECT_NE(memcmp(&frozen, &balloons(), sizeof(frozen)), 0) << "they drift again";
    EXPECT_NE(GPoint(level()._catchable[0].pos).y, fItemY);
}

TEST_F(MinigamePhases, MenuFromThePauseMenuLeavesTheMinigameUnderWay) {
    startPlaying();
    click(_minigame->_lpMenuButton);
    frame(_fLag);
    settle(_fLag);
    // Both buttons at once: the menu wins.
    click(_minigame->_lpPopup[1]);
    click(_minigame->_lpPopup[3]);
    frame(_fLag);
    EXPECT_EQ(_minigame->_nResult, 1);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PAUSE_CLOSING);
    runOut();
    EXPECT_TRUE(_minigame->isOver());
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_PAUSE_CLOSING);
    EXPECT_EQ(level().bMinigame, 1);
    _minigame->end();
}

TEST_F(MinigamePhases, TheDashboardsRequestOnTheCompletionCardLeavesForTheMenu) {
    startPlaying();
    popEverything();
    frame(_fLag);
    settle(_fLag);
    ASSERT_EQ(_minigame->_nPhase, G_MINIGAME_COMPLETED);
    _spy._bMainMenu = true;
    frame(_fLag);
    EXPECT_EQ(_minigame->_nResult, 1);
    EXPECT_EQ(_minigame->_nPhase, G_MINIGAME_COMPLETED);
    runOut();
    EXPECT_TRUE(_minigame->isOver());
    EXPECT_FLOAT_EQ(_minigame->_lpCompletionCard->_fX, 0) << "the card stays";
    _minigame->end();
}

} // namespace
} // namespace minigametest
