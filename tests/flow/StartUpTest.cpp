// Whole runs of the game's entry through the real shell on the generated data set, headless:
// SDL's offscreen driver, OpenAL Soft's null device, the user state under a temporary
// XDG_DATA_HOME, scripted events, and the game's exit caught. The publisher library is installed
// as the program installs it, with no publisher's server. The start-up reaches the level
// step and shuts down cleanly; a quit during the loading screen releases everything and leaves
// the options file as it was; a window that cannot be made ends the program with an error box
// and a failure status.

#include "FlowFixture.h"

#include "GApp.h"
#include "GGame.h"
#include "GParticleSystem.h"
#include "GRandom.h"
#include "KEventSources.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"
#include "KRunLoop.h"
#include "KWidget.h"
#include "TesselMain.h"
#include "vrxGameBridge.h"

#include <filesystem>
#include <thread>

namespace {

KScriptedEventSource *g_lpStartUpScript = nullptr;
int32_t g_nClockCalls = 0;
int32_t g_nQuitAtCall = 0;
int32_t g_nF11AtCall = 0;
/** Send the quit at the first read of the clock once the start-up is over (the level object
 *  exists), whatever time the loading took. */
bool g_bQuitAfterStartUp = false;
/** When above zero: let the level run this many reads of the clock after the start-up, then
 *  quit (the loading screen's own count of reads follows the wall clock). */
int32_t g_nLevelCallsBeforeQuit = 0;

/** The real clock, which also presses F11 and sends the desktop's quit once it has been read
 *  often enough. */
uint32_t quittingClock() {
    ++g_nClockCalls;
    if (g_nLevelCallsBeforeQuit > 0 && GGame::_lpLevel) {
        g_nQuitAtCall = g_nClockCalls + g_nLevelCallsBeforeQuit;
        g_nLevelCallsBeforeQuit = 0;
    }
    if (g_bQuitAfterStartUp && GGame::_lpLevel && g_lpStartUpScript) {
        g_bQuitAfterStartUp = false;
        g_lpStartUpScript->pushQuit();
    }
    if (g_nClockCalls == g_nF11AtCall && g_lpStartUpScript) {
        SDL_Event event = {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_F11;
        g_lpStartUpScript->push(event);
    }
    if (g_nClockCalls == g_nQuitAtCall && g_lpStartUpScript)
        g_lpStartUpScript->pushQuit();
    return KMiscTools::getMilliseconds();
}

void yieldOnly(int32_t) { std::this_thread::yield(); }

class StartUpTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        orvtest::setEnv("SDL_VIDEODRIVER", "offscreen");
        orvtest::setEnv("LANGUAGE", "de");
        KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
        g_lpStartUpScript = &_script;
        KRunLoop::setEventSource(&_script);
        g_nClockCalls = 0;
        g_nQuitAtCall = 0;
        g_nF11AtCall = 0;
        g_bQuitAfterStartUp = false;
        g_nLevelCallsBeforeQuit = 0;
        GGame::_lpClockSource = quittingClock;
        GGame::_lpSleepFunction = yieldOnly;
        vrxGameBridge::reset();
        vrxGameBridge::install();
    }
    void TearDown() override {
        vrxGameBridge::uninstall();
        vrxGameBridge::reset();
        GGame::_lpClockSource = nullptr;
        GGame::_lpSleepFunction = nullptr;
        KRunLoop::reset();
        g_lpStartUpScript = nullptr;
        KQRN::disableLog();
        FlowFixture::TearDown();
    }
    void writeOptions(const std::string &szText) {
        ASSERT_TRUE(orvtest::writeFile(statePath() + "/options.ini", szText));
    }
    std::string log() const { return flowtest::readText(statePath() + "/log.txt"); }
    bool logHas(const char *lpszLine) const { return log().find(lpszLine) != std::string::npos; }

    /** Everything the start-up made has been released and the registry is empty. */
    void expectReleased() {
        EXPECT_EQ(GGame::_lpKWindow, nullptr);
        EXPECT_EQ(GGame::_lpOptions, nullptr);
        EXPECT_EQ(GGame::_lpWidRoot, nullptr);
        EXPECT_EQ(KWidget::_lpWidRoot, nullptr);
        EXPECT_EQ(KWidget::_lpGameEvents, nullptr);
        EXPECT_EQ(GGame::_lpBatch, nullptr);
        EXPECT_EQ(GGame::_lpGammaGraphics, nullptr);
        EXPECT_EQ(GGame::_lpModeNoiseGraphics, nullptr);
        EXPECT_EQ(GParticleSystem::_lpBatch, nullptr);
        EXPECT_EQ(GGame::_lpFontSmall, nullptr);
        EXPECT_EQ(GGame::_lpFontBig, nullptr);
        EXPECT_EQ(GGame::_lpFontSmallNews, nullptr);
        EXPECT_EQ(GGame::_lpFontBigNews, nullptr);
        EXPECT_EQ(GGame::_lpLevel, nullptr);
        EXPECT_EQ(GGame::_lpMinigame, nullptr);
        EXPECT_EQ(GGame::_nCurMusic, -1);
        for (int32_t nId = 0; nId < GResources::kGfxCount; nId++)
            EXPECT_EQ(GGame::_lpGfx[nId], nullptr) << "picture " << nId;
        for (int32_t nSound = 0; nSound < GResources::kSfxCount; nSound++)
            EXPECT_EQ(GGame::_lpSfx[nSound], nullptr) << "sound " << nSound;
    }

    orvtest::SavedEnv _savedDriver{"SDL_VIDEODRIVER"}, _savedLanguage{"LANGUAGE"};
    KScriptedEventSource _script;
};

TEST_F(StartUpTest, StartReachesTheLevelsThenShutsDownAndWritesTheOptions) {
    std::filesystem::create_directories(statePath());
    // The loading screen's reads of the clock follow the wall clock; the level then plays 370
    // reads until the quit.
    g_nLevelCallsBeforeQuit = 370;
    writeOptions("[options]\nfullscreen=0\nskipmenu=1\nmusicvol=150\nsoundvol=-10\ndepth=16\n");
    // The seed of the game's random numbers comes from the frame clock.
    GRandom::seed(1);

    int nStatus = tesselRunProcess(0, nullptr, tesselMain);

    EXPECT_EQ(nStatus, 0);
    EXPECT_TRUE(logHas("Start log: Orvalune HD 1.0.7"));
    // The desktop's language is German, and its texts ship.
    EXPECT_STREQ(GApp::_szLangName, "german");
    EXPECT_FALSE(logHas("using english"));
    EXPECT_TRUE(logHas("no publisher endpoint set"));
    EXPECT_TRUE(logHas("iPhone: game service signed in as the local player"));
    EXPECT_FALSE(logHas("Game: no level can be played yet"));
    EXPECT_FALSE(logHas("Game: no main menu yet"));
    EXPECT_FALSE(logHas("quit during the start-up"));
    EXPECT_GT(g_nClockCalls, 176); // the loading screen ran its frames
    EXPECT_NE(GRandom::getState(), 1u);
    EXPECT_TRUE(flowtest::alerts().empty());
    expectReleased();
    // The values are written back as they were read: only their use is clamped. Without an
    // accelerometer the second finger swaps the balls, and the options keep it.
    EXPECT_TRUE(logHas("Game: no accelerometer, the second finger swaps the balls"));
    EXPECT_EQ(flowtest::readText(statePath() + "/options.ini"),
              "[options]\nmusicvol=150\nsoundvol=-10\naccelthreshold=87\nfullscreen=0\nrenderer=gl\nskipmenu=1\n"
              "twofingerswap=1\ndepth=16\n");
}

TEST_F(StartUpTest, QuitDuringTheLoadingScreenReleasesEverythingAndWritesNoOptions) {
    // Without a file and with one the player keeps, which a quit must not rewrite.
    for (const char *lpszOptions : {static_cast<const char *>(nullptr), "[options]\nmusicvol=12\nskipmenu=0\n"}) {
        SCOPED_TRACE(lpszOptions ? lpszOptions : "no file");
        std::filesystem::create_directories(statePath());
        std::filesystem::remove(statePath() + "/options.ini");
        if (lpszOptions)
            writeOptions(lpszOptions);
        KRunLoop::reset();
        vrxGameBridge::reset(); // a new process
        KRunLoop::setEventSource(&_script);
        g_nClockCalls = 0;
        g_nQuitAtCall = 100;

        int nStatus = tesselRunProcess(0, nullptr, tesselMain);

        EXPECT_EQ(nStatus, 0);
        EXPECT_TRUE(logHas("Game: quit during the start-up"));
        EXPECT_FALSE(logHas("Game: no level can be played yet"));
        EXPECT_LT(g_nClockCalls, 176 + 148);
        expectReleased();
        if (lpszOptions)
            EXPECT_EQ(flowtest::readText(statePath() + "/options.ini"), lpszOptions);
        else
            EXPECT_FALSE(std::filesystem::exists(statePath() + "/options.ini"));
        KQRN::disableLog();
    }
}

TEST_F(StartUpTest, TheScreenModeThePlayerSwitchesToWithF11IsKeptInTheOptions) {
    struct Case {
        const char *lpszOptions;
        const char *lpszWritten;
    };
    // Without a file the game starts in full screen.
    const Case cases[] = {
        {nullptr, "fullscreen=0"},
        {"[options]\nfullscreen=0\n", "fullscreen=1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWritten);
        std::filesystem::create_directories(statePath());
        std::filesystem::remove(statePath() + "/options.ini");
        if (c.lpszOptions)
            writeOptions(c.lpszOptions);
        KRunLoop::reset();
        vrxGameBridge::reset(); // a new process
        KRunLoop::setEventSource(&_script);
        g_nClockCalls = 0;
        g_nF11AtCall = 20;
        g_bQuitAfterStartUp = true;

        EXPECT_EQ(tesselRunProcess(0, nullptr, tesselMain), 0);
        EXPECT_NE(flowtest::readText(statePath() + "/options.ini").find(c.lpszWritten), std::string::npos);
        KQRN::disableLog();
    }
}

TEST_F(StartUpTest, NoWindowEndsWithTheErrorBoxAndAFailureStatus) {
    // Without the shell there is no view to make the window on.
    int32_t nStatus = 0;
    try {
        tesselMain(0, nullptr);
    } catch (const flowtest::GameEnded &ended) {
        nStatus = ended.nStatus;
    }
    EXPECT_NE(nStatus, 0);
    ASSERT_EQ(flowtest::alerts().size(), 1u);
    EXPECT_EQ(flowtest::alerts()[0], "Orvalune HD error: Display could not be created.\nPlease close other "
                                     "applications and try again.\nOrvalune HD may not support your computer.");
    EXPECT_EQ(GGame::_lpKWindow, nullptr);
    EXPECT_FALSE(std::filesystem::exists(statePath() + "/options.ini"));
}

} // namespace
