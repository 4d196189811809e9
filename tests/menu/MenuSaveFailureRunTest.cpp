// The program run through its main menu when the state folder has no room left: a write there
// fails (the process may not make a file longer than a few bytes, as a full disk refuses them).
// The first save of the session that fails, the options saved when the window loses the focus,
// is told by one banner in the game's look over the menu's frames; a second failed save tells
// nothing more; the menu goes on; the player's files are as they were, with nothing left beside
// them. In a level, the pause menu that a focus loss opens says the journey is saved only once
// its save was written: over a save that failed it tells the failure.

#include "MenuRunFixture.h"

#include "DrawnTexts.h"
#include "GApp.h"
#include "GGCNotification.h"
#include "GGame.h"
#include "GLevel.h"
#include "GSaveStatus.h"
#include "KWidget.h"
#include "TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace menutest;

const char *const kOptions = "[options]\nmusicvol=0\nsoundvol=0\naccelthreshold=87\nfullscreen=0\nrenderer=gl\ndepth=32\n";

class MenuSaveFailureRun : public MenuRunFixture {
protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        std::filesystem::create_directories(statePath());
        ASSERT_TRUE(orvtest::writeFile(statePath() + "/options.ini", kOptions));
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &_saved), 0);
        _lpOldHandler = signal(SIGXFSZ, SIG_IGN);
    }
    void TearDown() override {
        roomAgain();
        signal(SIGXFSZ, _lpOldHandler);
        MenuRunFixture::TearDown();
    }
    /** No write may make a file longer than a few bytes: the disk is full. */
    void diskFull() {
        struct rlimit limited = _saved;
        limited.rlim_cur = 8;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    void roomAgain() { setrlimit(RLIMIT_FSIZE, &_saved); }
    /** A focus loss and its return, as the desktop sends them: the loss saves the options. */
    void focusLostAndBack(uint32_t nMenuMillis) {
        at(nMenuMillis, [this] { _script.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); });
        at(nMenuMillis + 100, [this] { _script.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); });
    }

    struct rlimit _saved = {};
    void (*_lpOldHandler)(int) = nullptr;
};

TEST_F(MenuSaveFailureRun, TheFirstFailedSaveIsToldOnceTheGameGoesOnTheFilesStayWhole) {
    std::string szFirstTitle, szOptionsAfterFailure;
    int32_t nBannersLater = -1;
    tap(300, 600, 300);
    grab(1800, "before");
    at(2000, [this] { diskFull(); });
    focusLostAndBack(2000);
    grab(2800, "told");
    at(2800, [&] {
        szFirstTitle = GGCNotification::currentTitle();
        szOptionsAfterFailure = flowtest::readText(statePath() + "/options.ini");
    });
    // Gone after its time; a second failed save tells nothing more.
    focusLostAndBack(7000);
    at(7500, [&] { nBannersLater = GGCNotification::count(); });
    grab(7500, "later");
    // The menu still answers: the options open.
    at(8000, [this] { roomAgain(); });
    tap(8000, 404, 305);
    grab(9500, "options");
    at(9600, [this] { _script.pushQuit(); });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(szFirstTitle, GApp::getMessage(G_MSG_SAVE_FAILED_CAPTION));
    EXPECT_EQ(nBannersLater, 0) << "told once a session";
    ASSERT_EQ(_frames.size(), 4u);
    // The banner: the game's dark panel in its gold frame at the top of the screen, over the menu.
    auto isBannerPanel = [](uint32_t nPixel) { return channel(nPixel, 0) < 40 && channel(nPixel, 16) < 70; };
    auto isBannerFrame = [](uint32_t nPixel) { return channel(nPixel, 0) > 180 && channel(nPixel, 16) < 120; };
    EXPECT_TRUE(isBannerPanel(_frames["told"].at(198, 60)));
    EXPECT_TRUE(isBannerFrame(_frames["told"].at(189, 40))) << "its gold edge";
    EXPECT_FALSE(isBannerPanel(_frames["before"].at(198, 60)) && isBannerFrame(_frames["before"].at(189, 40)));
    EXPECT_FALSE(isBannerPanel(_frames["later"].at(198, 60)) && isBannerFrame(_frames["later"].at(189, 40))) << "and is gone";
    EXPECT_GT(distance(_frames["options"], _frames["later"], 300, 200, 200, 200), 8) << "the options opened";
    // The options as they were before the full disk, and no temporary file beside them.
    EXPECT_EQ(szOptionsAfterFailure, kOptions);
    std::set<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(statePath()))
        files.insert(entry.path().filename().string());
    for (const std::string &szFile : files)
        EXPECT_EQ(szFile.find(".tmp"), std::string::npos) << szFile;
}

/** The level's pause menu has come to rest and its save, if any, has been written. */
bool isPausedAndWritten() {
    const GLevel *lpLevel = GGame::_lpLevel;
    return lpLevel && g_bPlaying && lpLevel->_nPhase == G_PHASE_PAUSED && KWidget::_nAnimCount == 0 &&
           GSaveStatus::current() != GSaveStatus::GState::kWriting;
}

TEST_F(MenuSaveFailureRun, ThePauseMenuSaysTheJourneyIsSavedOnlyOnceItIs) {
    // The strings drawn over a few frames of each pause on the pause menu's lines below its
    // buttons (the banner of a failed save has its own place at the screen's top).
    std::unique_ptr<textfit::DrawnTexts> lpDrawn;
    std::vector<std::string> overFailedSave, overWrittenSave;
    auto keepDrawn = [&](std::vector<std::string> &kept) {
        const KWidget *lpMenu = GGame::_lpLevel->_lpPopupMenu;
        for (const textfit::DrawnText &text : lpDrawn->texts())
            if (text.drawn.y >= lpMenu->_fY + 330 && text.drawn.y < lpMenu->_fY + 410)
                kept.push_back(text.szText);
        lpDrawn.reset();
    };
    // Past the channel picture, Play: world 1's story page, the map, then level 1.
    tap(300, 600, 300);
    const uint32_t nPlay = 2000;
    tap(nPlay, 404, 244);
    tap(nPlay + 4000, 605 + 94, 536 + 30);
    tap(nPlay + 6200, 519 + 94, 487 + 30);
    when(nPlay + 6300, nPlay + 60000, [] {
        return GGame::_lpLevel && g_bPlaying && GGame::_lpLevel->_nPhase == G_PHASE_PLAYING && KWidget::_nAnimCount == 0;
    }, [&](uint32_t nPlaying) {
        // The disk fills up and the window loses the focus: the level pauses and saves.
        at(nPlaying + 100, [this] { diskFull(); });
        focusLostAndBack(nPlaying + 200);
        when(nPlaying + 300, nPlaying + 20000, isPausedAndWritten, [&](uint32_t nPaused) {
            lpDrawn = std::make_unique<textfit::DrawnTexts>();
            at(nPaused + 500, [&] { keepDrawn(overFailedSave); });
            // Room again; back to the level, and the focus lost once more: this save is written.
            at(nPaused + 600, [this] { roomAgain(); });
            escape(nPaused + 700);
            when(nPaused + 800, nPaused + 20000, [] {
                return GGame::_lpLevel->_nPhase == G_PHASE_PLAYING && KWidget::_nAnimCount == 0;
            }, [&](uint32_t nAgain) {
                focusLostAndBack(nAgain + 100);
                when(nAgain + 200, nAgain + 20000, isPausedAndWritten, [&](uint32_t nPausedAgain) {
                    lpDrawn = std::make_unique<textfit::DrawnTexts>();
                    at(nPausedAgain + 500, [&] {
                        keepDrawn(overWrittenSave);
                        _script.pushQuit();
                    });
                });
            });
        });
    });

    EXPECT_EQ(runProgram(), 0);
    auto drew = [](const std::vector<std::string> &drawn, uint32_t nMessage) {
        return std::find(drawn.begin(), drawn.end(), GApp::getMessage(nMessage)) != drawn.end();
    };
    ASSERT_FALSE(overFailedSave.empty()) << "the pause over the failed save was drawn";
    EXPECT_FALSE(drew(overFailedSave, G_MSG_INGAME_PROGRESS_1)) << "said saved while the save failed";
    EXPECT_TRUE(drew(overFailedSave, G_MSG_SAVE_FAILED_CAPTION));
    EXPECT_TRUE(drew(overFailedSave, G_MSG_SAVE_FAILED_MESSAGE));
    ASSERT_FALSE(overWrittenSave.empty()) << "the pause over the written save was drawn";
    EXPECT_TRUE(drew(overWrittenSave, G_MSG_INGAME_PROGRESS_1));
    EXPECT_TRUE(drew(overWrittenSave, G_MSG_INGAME_PROGRESS_2));
    EXPECT_FALSE(drew(overWrittenSave, G_MSG_SAVE_FAILED_CAPTION));
}

} // namespace
