// The program with the publisher library installed and the dashboard switched on as the
// publisher's server would switch it on ("dashboard_active" 1 in the settings before the start),
// run whole through the real shell on the generated data set, headless (see MenuRunFixture.h):
// the full-screen dashboard comes first and a tap on play (or Esc, which is its play button)
// starts the game; back after more than an hour away, the skinned dashboard lies over a picture
// of the game and resume (or Esc) goes back to it; without the dashboard's zips the game starts
// at once. The frames read back are kept as PNG
// files in build/artefacts/dashboard.

#include "MenuRunFixture.h"

#include "Correlation.h"
#include "GGame.h"
#include "KMiscTools.h"
#include "KNotificationCenter.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "TestSupport.h"
#include "VrxSettingsSandbox.h"
#include "vrxGameBridge.h"
#include "vrxadsUpdater.h"
#include "vrxPreLaunch.h"
#include "vrxpromodashboardMainTitleView.h"
#include "vrxpromodashboardManager.h"
#include "vrxpromodashboardViewController.h"
#include "vrxsettings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

/** Passes of the run loop before the launch after which the test gives up. */
constexpr int32_t kMaxPassesBeforeLaunch = 3000;

/** A point of the dashboard's 1024 by 768 points on the game's 800 by 600 screen. */
constexpr float gameX(float x) { return x * 800 / 1024; }
constexpr float gameY(float y) { return y * 600 / 768; }

uint32_t channel(uint32_t nPixel, int32_t nShift) { return (nPixel >> nShift) & 0xFF; }
double brightness(uint32_t nPixel) { return (channel(nPixel, 0) + channel(nPixel, 8) + channel(nPixel, 16)) / 3.0; }

/** The mean brightness of a rectangle of a frame, in game coordinates. */
double meanBrightness(const menutest::Frame &frame, int32_t x, int32_t y, int32_t w, int32_t h) {
    double fSum = 0;
    for (int32_t j = y; j < y + h; j++)
        for (int32_t i = x; i < x + w; i++)
            fSum += brightness(frame.at(i, j));
    return fSum / (w * h);
}

/** The correlation of the brightness of two frames over a rectangle (1: the same picture, even
 *  dimmed). */
double correlation(const menutest::Frame &a, const menutest::Frame &b, int32_t x, int32_t y, int32_t w, int32_t h) {
    orvtest::Correlation correlation;
    for (int32_t j = y; j < y + h; j++)
        for (int32_t i = x; i < x + w; i++)
            correlation.add(brightness(a.at(i, j)), brightness(b.at(i, j)));
    return correlation.value();
}

class DashboardRun : public menutest::MenuRunFixture {
protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        vrxGameBridge::reset();
        // As the updater stores the server's answer.
        vrxsettings::set(vrxpromodashboardManager::kActiveKey, vrxValue(1));
        vrxsettings::set(vrxpromodashboardManager::kSkinnedKey, vrxValue(1));
        ASSERT_TRUE(vrxsettings::write());
        vrxsettings::resetSharedInstance();
        vrxGameBridge::install();
        _nContinueObserver = KNotificationCenter::addObserver(VRXPROMODASHBOARD_NOTIFICATION_CONTINUE, [this] {
            if (_nContinues++ == 0)
                _bDashboardSeenBeforeContinue = _bDashboardSeen;
        });
        _nResumedObserver =
            KNotificationCenter::addObserver(VRXPROMODASHBOARD_NOTIFICATION_APPLICATION_RESUMED, [this] { _nResumed++; });
        // Before the game runs its clock nobody reads it: each pass of the start-up moves it, so
        // that the dashboard's frames and fade go on; the steps before the launch run here too.
        KRunLoop::addPassHook([this] {
            if (vrxPreLaunch::isGameLaunched() || !GGame::_lpClockSource)
                return;
            GGame::_lpClockSource();
            _bDashboardSeen = _bDashboardSeen || vrxpromodashboardManager::presentedController() != nullptr;
            if (_lpBeforeLaunch)
                _lpBeforeLaunch();
            if (++_nPassesBeforeLaunch == kMaxPassesBeforeLaunch) {
                ADD_FAILURE() << "the game was not launched";
                _script.pushQuit();
            }
        });
        // Every frame read back is written there as well.
        std::filesystem::create_directories(artefacts());
        orvtest::setEnv("ORV_MENU_FRAMES", artefacts());
    }
    void TearDown() override {
        KNotificationCenter::removeObserver(_nContinueObserver);
        KNotificationCenter::removeObserver(_nResumedObserver);
        vrxGameBridge::uninstall();
        vrxGameBridge::reset();
        vrxpromodashboardManager::setClock(nullptr);
        MenuRunFixture::TearDown();
    }

    static std::string artefacts() { return std::string(ORV_ARTEFACT_DIR) + "/dashboard"; }

    /** The dashboard is up and its panels have faded in. */
    static bool dashboardReady() {
        const auto &lpController = vrxpromodashboardManager::presentedController();
        return lpController && lpController->maintitleView && lpController->maintitleView->isUserInteractionEnabled();
    }

    /** The full-screen dashboard before the launch: kept as a frame, then play tapped. */
    void playFromTheFirstDashboard() {
        _lpBeforeLaunch = [this] {
            if (_nStep == 0 && dashboardReady()) {
                _nStep = 1;
                grabNow("first-start");
                fingerDown(gameX(270), gameY(445));
            } else if (_nStep == 1) {
                _nStep = 2;
                fingerUp(gameX(270), gameY(445));
            }
        };
    }

    /** The player leaves the game at 1000 ms of menu time and is back at 1200 ms, more than an
     *  hour later on the dashboard's calendar (which otherwise follows the game's clock). */
    void awayForMoreThanAnHour() {
        at(1000, [this] {
            vrxpromodashboardManager::setClock([this] { return 1000.0 + menuMillis() / 1000.0 + _fAway; });
            _script.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        });
        at(1200, [this] {
            _fAway = vrxpromodashboardManager::kAwaySeconds + 1;
            _script.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        });
    }

    orvtest::SavedEnv _savedFrames{"ORV_MENU_FRAMES"};
    double _fAway = 0;
    int32_t _nContinueObserver = 0, _nResumedObserver = 0;
    int32_t _nContinues = 0, _nResumed = 0;
    bool _bDashboardSeen = false;
    bool _bDashboardSeenBeforeContinue = false;
    int32_t _nPassesBeforeLaunch = 0;
    int32_t _nStep = 0;
    std::function<void()> _lpBeforeLaunch;
};

TEST_F(DashboardRun, TheFirstStartShowsTheFullScreenDashboardAndPlayStartsTheGame) {
    playFromTheFirstDashboard();
    bool bMenuReached = false;
    grab(800, "menu");
    at(1000, [&] {
        bMenuReached = true;
        _script.pushQuit();
    });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(bMenuReached);
    EXPECT_TRUE(_bDashboardSeenBeforeContinue) << "the dashboard came before the game";
    EXPECT_EQ(_nContinues, 1);
    EXPECT_EQ(_nStep, 2);
    ASSERT_TRUE(_frames.count("first-start"));
    const menutest::Frame &first = _frames["first-start"];
    // Full screen: the brass frame along the edge, the play button (teal) on the title panel, and
    // no trace of the menu.
    const uint32_t nFrame = first.at(4, 300);
    EXPECT_GT(channel(nFrame, 0), channel(nFrame, 16) + 40) << "brass at the edge";
    const uint32_t nPlay = first.at(int32_t(gameX(395)), int32_t(gameY(470)));
    EXPECT_GT(channel(nPlay, 8), channel(nPlay, 0) + 30) << "the teal play button";
    EXPECT_LT(correlation(first, _frames["menu"], 0, 0, 800, 600), 0.5);
}

TEST_F(DashboardRun, BackAfterMoreThanAnHourTheSkinnedDashboardLiesOverThePictureOfTheGame) {
    playFromTheFirstDashboard();
    bool bWindowedUp = false;
    grab(800, "game");
    awayForMoreThanAnHour();
    when(1300, 8000, [] { return dashboardReady(); }, [&](uint32_t nNow) {
        bWindowedUp = vrxpromodashboardManager::isSkinned();
        grab(nNow + 200, "later-start");
        // Resume: the play button of the skinned layout's title panel.
        tap(nNow + 300, gameX(280), gameY(445));
        when(nNow + 400, nNow + 3000, [this] { return _nResumed == 1; }, [this](uint32_t nAt) {
            grab(nAt + 300, "resumed");
            at(nAt + 400, [this] { _script.pushQuit(); });
        });
    });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(bWindowedUp) << "the skinned windowed dashboard";
    EXPECT_EQ(_nContinues, 1);
    EXPECT_EQ(_nResumed, 1);
    ASSERT_TRUE(_frames.count("later-start") && _frames.count("game") && _frames.count("resumed"));
    const menutest::Frame &game = _frames["game"], &later = _frames["later-start"];
    // Left of the dashboard's panel the game shows through, dimmed by half.
    const int32_t x = 2, y = 100, w = int32_t(gameX(50)), h = 400;
    EXPECT_GT(correlation(later, game, x, y, w, h), 0.8);
    EXPECT_NEAR(meanBrightness(later, x, y, w, h), meanBrightness(game, x, y, w, h) / 2, 12);
    // The panel's own skinned face in the middle.
    EXPECT_LT(correlation(later, game, 300, 200, 200, 200), 0.5);
    // Resumed: the game again, undimmed.
    EXPECT_GT(correlation(_frames["resumed"], game, x, y, w, h), 0.8);
}

TEST_F(DashboardRun, EscIsThePlayButtonOfTheDashboardFirstAndLater) {
    auto pushEscape = [this] {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        _script.push(key);
    };
    // The first start's dashboard: Esc starts the game.
    _lpBeforeLaunch = [&] {
        if (_nStep == 0 && dashboardReady()) {
            _nStep = 1;
            pushEscape();
        }
    };
    bool bLaterUp = false;
    awayForMoreThanAnHour();
    // Back after an hour: Esc resumes.
    when(1300, 8000, [] { return dashboardReady(); }, [&](uint32_t nNow) {
        bLaterUp = true;
        at(nNow + 200, [&] { pushEscape(); });
        when(nNow + 300, nNow + 3000, [this] { return _nResumed == 1; }, [this](uint32_t nAt) {
            at(nAt + 200, [this] { _script.pushQuit(); });
        });
    });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(_nStep, 1);
    EXPECT_TRUE(_bDashboardSeenBeforeContinue);
    EXPECT_EQ(_nContinues, 1) << "Esc played from the first dashboard";
    EXPECT_TRUE(bLaterUp);
    EXPECT_EQ(_nResumed, 1) << "and resumed from the later one";
}

/** The log's clock in the run: from a day's noon, a second later at each reading (the log reads
 *  it under its lock, whichever thread writes), so that every line is stamped after the last. */
time_t g_nLogStart = 0;
time_t g_nLogReads = 0;
time_t runLogClock() { return g_nLogStart + g_nLogReads++; }

/** A log line's stamp in seconds of its day. */
int32_t secondsOf(const std::string &szLine) {
    int32_t h = -1, m = -1, s = -1;
    if (sscanf(szLine.c_str(), "%2d:%2d:%2d: ", &h, &m, &s) != 3)
        return -1;
    return h * 3600 + m * 60 + s;
}

TEST_F(DashboardRun, QuittingFromTheFirstDashboardEndsTheProgramWithoutTheGame) {
    struct tm noon = {};
    noon.tm_year = 124;
    noon.tm_mon = 5;
    noon.tm_mday = 1;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    g_nLogStart = mktime(&noon);
    g_nLogReads = 0;
    KQRN::setLogClock(runLogClock);
    // A line made before the program starts, as the static objects make theirs; the program then
    // starts two minutes later.
    KQRN::logMessage("Test: before the start");
    g_nLogReads += 120;
    _lpBeforeLaunch = [this] {
        if (_nStep == 0 && dashboardReady()) {
            _nStep = 1;
            _script.pushQuit();
        }
    };
    EXPECT_EQ(runProgram(), 0);
    KQRN::setLogClock(nullptr);
    // Everything written until the quit is in the log, the library's lines of the dashboard too,
    // each with the time it was made: from the start line on, in order.
    std::vector<std::string> lines;
    std::istringstream log(flowtest::readText(statePath() + "/log.txt"));
    for (std::string szLine; std::getline(log, szLine);)
        lines.push_back(szLine);
    ASSERT_GE(lines.size(), 3u) << "the log of a quit from the dashboard";
    EXPECT_NE(lines[0].find(": Start log: Orvalune HD"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(": Test: before the start"), std::string::npos) << lines[1];
    int32_t nLast = -1;
    std::string szMessages;
    for (const std::string &szLine : lines) {
        const int32_t nSeconds = secondsOf(szLine);
        EXPECT_GE(nSeconds, nLast) << szLine;
        nLast = nSeconds;
        szMessages += szLine.substr(std::min<size_t>(10, szLine.size())) + "\n";
    }
    // The library's start and the window the dashboard drew on, the game never launched.
    EXPECT_NE(szMessages.find("no publisher endpoint set\n"), std::string::npos) << szMessages;
    EXPECT_NE(szMessages.find("1024x768 game window created\n"), std::string::npos) << szMessages;
    EXPECT_EQ(_nStep, 1);
    EXPECT_EQ(_nContinues, 0);
    EXPECT_FALSE(vrxPreLaunch::isGameLaunched());
    // The dashboard's fade-in woke the package updater; the quit stopped it, and what the stop
    // saves is on the disk by the time the program has ended (read as the file holds it).
    const vrxValue onDisk = vrxtest::SettingsSandbox::onDisk();
    const vrxValue *lpStopped = vrxValues::member(onDisk, vrxadsUpdater::kCheckShutdownKey);
    ASSERT_TRUE(lpStopped) << onDisk.dump();
    EXPECT_GT(vrxValues::toReal(*lpStopped), 0) << onDisk.dump();
}

TEST_F(DashboardRun, WithoutTheDashboardsZipsTheGameStartsAtOnce) {
    // A bundle folder with everything of the data set's but the dashboard's resources zip.
    orvtest::TempDir bundle;
    for (const auto &entry : std::filesystem::directory_iterator(ORV_BUNDLE_DIR))
        if (entry.path().filename() != vrxpromodashboardViewController::kResourcesZip)
            std::filesystem::create_symlink(entry.path(), bundle.path() + "/" + entry.path().filename().string());
    KMiscTools::setGameFolder(bundle.path().c_str());
    bool bMenuReached = false;
    grab(800, "no-zip");
    at(1000, [&] {
        bMenuReached = true;
        _script.pushQuit();
    });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(bMenuReached);
    EXPECT_EQ(_nContinues, 1);
    EXPECT_FALSE(_bDashboardSeen);
}

} // namespace
