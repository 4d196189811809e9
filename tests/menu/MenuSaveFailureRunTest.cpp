// The program run through its main menu when the state folder has no room left: a write there
// fails (the process may not make a file longer than a few bytes, as a full disk refuses them).
// The first save of the session that fails, the options saved when the window loses the focus,
// is told by one banner in the game's look over the menu's frames; a second failed save tells
// nothing more; the menu goes on; the player's files are as they were, with nothing left beside
// them.

#include "MenuRunFixture.h"

#include "GApp.h"
#include "GGCNotification.h"
#include "GGame.h"
#include "TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <string>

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

} // namespace
