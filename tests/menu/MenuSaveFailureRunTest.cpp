// The program run through its main menu when the state folder has no room left: a write there
// fails (the process may not make a file longer than a few bytes, as a full disk refuses them).
// The first save of the session that fails, the options saved when the window loses the focus,
// is told by one banner in the game's look over the menu's frames; a second failed save tells
// nothing more; the menu goes on; the player's files are as they were, with nothing left beside
// them. In a level of a new game, each pause (Esc, a focus loss) writes the saved game, the
// players file and the options on the save thread, and its menu says the journey is saved only
// once they are in place; over a folder that is read-only or a disk that is full it tells the
// failure, and never that the journey is saved. The main thread waits for none of those saves,
// only, after a focus loss, for the focus loss's own, and not for long.

#include "MenuRunFixture.h"

#include "DrawnTexts.h"
#include "GApp.h"
#include "GGCNotification.h"
#include "GGame.h"
#include "GLevel.h"
#include "GSavedGameFile.h"
#include "KWidget.h"
#include "ReadOnlyFolder.h"
#include "SaveWatch.h"
#include "TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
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

/** The stored files that tell where the player is. */
const char *const kStoredFiles[] = {"player.gam", "players.dat", "options.ini"};

/** What the pause menu's two lines said over the frames of one pause, read at each read of the
 *  clock: the strings drawn there, and whether the journey was said to be saved before each of
 *  the stored files had been written anew by a thread other than the main one and was in place;
 *  and the main thread's waits for the game's save thread, from the pause until the lines were
 *  read. */
struct PauseLines {
    std::vector<std::string> said;
    bool bSavedBeforeWritten = false;
    std::vector<std::string> writtenByMainThread;
    std::vector<orvtest::SaveWatch::Wait> waits;

    bool drew(uint32_t nMessage) const {
        return std::find(said.begin(), said.end(), GApp::getMessage(nMessage)) != said.end();
    }
};

bool isLevelPlaying() {
    return GGame::_lpLevel && g_bPlaying && GGame::_lpLevel->_nPhase == G_PHASE_PLAYING && KWidget::_nAnimCount == 0;
}

TEST_F(MenuSaveFailureRun, ThePauseMenuSaysTheJourneyIsSavedOnlyOnceItIs) {
    std::unique_ptr<orvtest::SaveWatch> lpWatch;
    std::unique_ptr<textfit::DrawnTexts> lpDrawn;
    std::unique_ptr<orvtest::ReadOnlyFolder> lpReadOnly;
    std::string szReadOnlyFailure;
    PauseLines overWritten, overReadOnly, overDiskFull, overWrittenAgain;
    int32_t nContent = -1, nResumePhase = -1, nLevel = -1;
    std::vector<uint8_t> savedBefore, savedAfterFailures;

    const std::string szFolder = statePath();
    auto allWrittenElsewhere = [&] {
        const std::vector<std::string> saved = lpWatch->savedElsewhere();
        return std::all_of(std::begin(kStoredFiles), std::end(kStoredFiles), [&](const char *lpszFile) {
            const std::string szPath = szFolder + "/" + lpszFile;
            return std::find(saved.begin(), saved.end(), szPath) != saved.end() && std::filesystem::exists(szPath);
        });
    };
    // Reads what the lines drew since the last read; true once they say something at rest.
    auto readLines = [&](PauseLines &lines) {
        const KWidget *lpMenu = GGame::_lpLevel->_lpPopupMenu;
        bool bSaid = false;
        for (const textfit::DrawnText &text : lpDrawn->texts()) {
            if (text.drawn.y < lpMenu->_fY + 330 || text.drawn.y >= lpMenu->_fY + 410 || text.szText.empty())
                continue;
            bSaid = true;
            if (std::find(lines.said.begin(), lines.said.end(), text.szText) == lines.said.end())
                lines.said.push_back(text.szText);
            if (text.szText == GApp::getMessage(G_MSG_INGAME_PROGRESS_1) && !allWrittenElsewhere())
                lines.bSavedBeforeWritten = true;
        }
        lpDrawn->clear();
        return bSaid && GGame::_lpLevel->_nPhase == G_PHASE_PAUSED && KWidget::_nAnimCount == 0;
    };
    // A pause from play (lpPause makes it): what its lines say at each read of the clock until a
    // second after they first said something at rest; then back to play, and lpThen.
    using Then = std::function<void(uint32_t)>;
    auto pause = [&](uint32_t nAt, std::function<void()> lpPause, PauseLines *lpLines, Then lpThen) {
        at(nAt, [&, lpPause] {
            lpWatch = std::make_unique<orvtest::SaveWatch>();
            lpDrawn = std::make_unique<textfit::DrawnTexts>();
            lpPause();
        });
        const auto saidSomething = [&, lpLines] { return readLines(*lpLines); };
        when(nAt + 1, nAt + 20000, saidSomething, [&, lpLines, lpThen](uint32_t nSaid) {
            when(nSaid + 1, nSaid + 20000, [&, lpLines, nSaid] {
                readLines(*lpLines);
                return menuMillis() >= nSaid + 1000;
            }, [&, lpLines, lpThen](uint32_t nRead) {
                const std::vector<std::string> mine = lpWatch->byThisThread();
                for (const char *lpszFile : kStoredFiles)
                    if (std::find(mine.begin(), mine.end(), szFolder + "/" + lpszFile) != mine.end())
                        lpLines->writtenByMainThread.push_back(lpszFile);
                lpLines->waits = lpWatch->waitsOfThisThread();
                lpDrawn.reset();
                lpWatch.reset();
                escape(nRead + 100);
                when(nRead + 200, nRead + 20000, isLevelPlaying, lpThen);
            });
        });
    };

    // Past the channel picture, Play: world 1's story page, the map, then level 1 of a new game.
    tap(300, 600, 300);
    const uint32_t nPlay = 2000;
    tap(nPlay, 404, 244);
    tap(nPlay + 4000, 605 + 94, 536 + 30);
    tap(nPlay + 6200, 519 + 94, 487 + 30);
    when(nPlay + 6300, nPlay + 60000, isLevelPlaying, [&](uint32_t nPlaying) {
        // Esc pauses: the pause writes the saved game, the players file and the options.
        pause(nPlaying + 100, [&] { escape(menuMillis()); }, &overWritten, [&](uint32_t nBack) {
            // What is on the disk brings the player back to that pause: level 1 under way,
            // resumed into play.
            const char *lpszFault = nullptr;
            nContent = static_cast<int32_t>(GSavedGameFile::load(szFolder + "/player.gam", lpszFault));
            nResumePhase = GSavedGameFile::image().record.level.nResumePhase;
            nLevel = GSavedGameFile::image().record.level.nLevel;
            savedBefore = orvtest::readFile(szFolder + "/player.gam");
            // The state folder read-only, as for a player who may not write there.
            pause(nBack + 100, [&] {
                lpReadOnly = std::make_unique<orvtest::ReadOnlyFolder>(szFolder);
                szReadOnlyFailure = lpReadOnly->failure();
                escape(menuMillis());
            }, &overReadOnly, [&](uint32_t nBackAgain) {
                lpReadOnly.reset();
                // The disk full, and the window loses the focus: the level pauses and saves.
                pause(nBackAgain + 100, [&] {
                    diskFull();
                    focusLostAndBack(menuMillis());
                }, &overDiskFull, [&](uint32_t nBackOnceMore) {
                    roomAgain();
                    savedAfterFailures = orvtest::readFile(szFolder + "/player.gam");
                    // The focus lost once more: this save is written.
                    pause(nBackOnceMore + 100, [&] { focusLostAndBack(menuMillis()); }, &overWrittenAgain,
                          [&](uint32_t nLast) { at(nLast + 100, [this] { _script.pushQuit(); }); });
                });
            });
        });
    });

    EXPECT_EQ(runProgram(), 0);
    ASSERT_EQ(szReadOnlyFailure, "");
    // A pause writes on the save thread, and the main thread waits only where a save runs
    // before the pause's own: a focus loss's, begun a frame earlier (the files are written one
    // save at a time, in order). That wait holds the frame for the rest of one save of the stored
    // files: tens of milliseconds on a disk at rest, some hundreds on a busy one; past a second,
    // the pause stands still as a save on the main thread would.
    constexpr double kLongestWaitMillis = 1000;
    const struct {
        const char *lpszPause;
        const PauseLines &lines;
        bool bWritten;
        size_t nWaitsWhileSaving;
    } cases[] = {{"Esc in a new game", overWritten, true, 0},
                 {"the folder read-only", overReadOnly, false, 0},
                 {"a focus loss with the disk full", overDiskFull, false, 1},
                 {"a focus loss with room again", overWrittenAgain, true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszPause);
        ASSERT_FALSE(c.lines.said.empty()) << "the pause menu's lines were drawn";
        EXPECT_FALSE(c.lines.bSavedBeforeWritten) << "said saved before the files were written";
        EXPECT_EQ(c.lines.writtenByMainThread, std::vector<std::string>()) << "written on the main thread";
        const std::string szWaits = orvtest::SaveWatch::describe(c.lines.waits);
        std::printf("  %s: the main thread's waits: %s\n", c.lpszPause, szWaits.c_str());
        EXPECT_FALSE(c.lines.waits.empty()) << "the pause's save waits for any save before it, told to the watcher";
        EXPECT_LE(orvtest::SaveWatch::whileSaving(c.lines.waits), c.nWaitsWhileSaving) << "the main thread waited for a save of its own: " << szWaits;
        for (const orvtest::SaveWatch::Wait &wait : c.lines.waits)
            EXPECT_LE(wait.fMillis, kLongestWaitMillis) << "longer than the rest of one save: " << szWaits;
        EXPECT_EQ(c.lines.drew(G_MSG_INGAME_PROGRESS_1), c.bWritten);
        EXPECT_EQ(c.lines.drew(G_MSG_INGAME_PROGRESS_2), c.bWritten);
        EXPECT_EQ(c.lines.drew(G_MSG_SAVE_FAILED_CAPTION), !c.bWritten);
        EXPECT_EQ(c.lines.drew(G_MSG_SAVE_FAILED_MESSAGE), !c.bWritten);
    }
    EXPECT_EQ(nContent, static_cast<int32_t>(GSavedGameFile::GContent::kUnderWay));
    EXPECT_EQ(nLevel, 1);
    EXPECT_EQ(nResumePhase, G_PHASE_PLAYING);
    EXPECT_FALSE(savedBefore.empty());
    EXPECT_TRUE(savedAfterFailures == savedBefore) << "the saved game was kept whole over the failed saves";
}

} // namespace
