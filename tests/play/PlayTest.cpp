// The first level played by the real program, headless, from the "skipmenu" start to its end:
// a clock of the test's own (100 ms a frame, ten ticks), a player who every 400 ms presses the
// button a card or tutorial bubble offers or lifts a finger over the puzzle or the chain (two
// fingers when the tutorial teaches the swap), frames read back as pictures. The same seed and
// the same player replay the same game.

#include "FlowFixture.h"

#include "GGame.h"
#include "GLevel.h"
#include "GParticleSystem.h"
#include "GStateOps.h"
#include "KEventClock.h"
#include "KEventSources.h"
#include "KImage.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWindow.h"
#include "ShotPlanner.h"
#include "SoundTestKit.h"
#include "TesselMain.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace {

const bool g_bNullDevice = (soundtest::useOpenAlDriver("null"), true);

constexpr uint32_t kFrameMillis = 100;
constexpr uint32_t kTapMillis = 400;
/** Where the clock starts again after the loading screen: later than any loading takes. */
constexpr uint32_t kReplayStart = 10000000;
/** The clock time at which a run gives up (20 minutes of play). */
constexpr uint32_t kGiveUpMillis = kReplayStart + 20 * 60 * 1000;

/** A frame read back, 800 by 600 game pixels. */
struct Frame {
    std::vector<uint32_t> pixels;
    uint32_t at(double x, double y) const {
        const int32_t ix = std::clamp(int32_t(x), 0, 799), iy = std::clamp(int32_t(y), 0, 599);
        return pixels[size_t(iy) * 800 + size_t(ix)];
    }
};

/** How far two RGBA pixels lie apart: the sum of the colour channels' differences. */
int32_t colourDistance(uint32_t a, uint32_t b) {
    const unsigned char *pa = reinterpret_cast<const unsigned char *>(&a);
    const unsigned char *pb = reinterpret_cast<const unsigned char *>(&b);
    return std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]);
}

/** What one run saw. */
struct PlayRun {
    uint32_t nNow = 0;
    uint32_t nNextTap = 0;
    /** The loading screen runs as long as its loader thread takes; once it has gone the clock
     *  starts again from a fixed time, so that the game's seed (read from the clock) and all
     *  that follows replay exactly. */
    bool bLoadingSeen = false;
    bool bReplayClock = false;
    KScriptedEventSource *lpScript = nullptr;
    std::string szFramePath;
    bool bQuitPushed = false;
    int32_t nResult = -1;
    int32_t nScore = 0;
    std::unique_ptr<GState> finalRecord;
    std::optional<Frame> empty;           // the first frame of play: no chain yet
    double fEmptyLauncherX = 0;
    int32_t nChainChecked = 0, nChainSeen = 0;
    bool bLauncherChecked = false, bLauncherSeen = false;
    int32_t nExplosionsChecked = 0, nExplosionsSeen = 0;
    int32_t nLastExploded = 0;
};

PlayRun *g_lpRun = nullptr;

std::optional<Frame> readFrame() {
    if (!GGame::_lpKWindow || !GGame::_lpKWindow->saveBackBuffer(g_lpRun->szFramePath.c_str(), K_IMAGE_PNG, 800, 600))
        return std::nullopt;
    std::vector<uint8_t> bytes = orvtest::readFile(g_lpRun->szFramePath);
    KImage image;
    if (!image.decodeImage(K_IMAGE_PNG, bytes.data(), uint32_t(bytes.size())) || image.getImageWidth() != 800)
        return std::nullopt;
    Frame frame;
    frame.pixels.assign(image.getPixels(), image.getPixels() + 800 * 600);
    return frame;
}

/** Presses a button the level shows (visible, active and seen along its parents, no widget
 *  moving); true when it did. */
bool pressIfShown(KScriptedEventSource &script, KWidgetButton *lpButton) {
    if (!lpButton || KWidget::_nAnimCount != 0)
        return false;
    float x = lpButton->_fWidth / 2, y = lpButton->_fHeight / 2;
    for (KWidget *lp = lpButton; lp; lp = lp->_lpParent) {
        if (!lp->_bVisible || !lp->_bActive || !(lp->_fBlendingFactor > 0))
            return false;
        x += lp->_fX;
        y += lp->_fY;
    }
    const int32_t nX = int32_t(x * 1024 / 800), nY = int32_t(y * 768 / 600);
    script.pushMouseButton(true, nX, nY);
    script.pushMouseButton(false, nX, nY);
    return true;
}

/** What the player does at a tap: the result card's button (on to the next level, or the same
 *  one again), a tutorial bubble's OK, two fingers when the tutorial teaches the swap, else a
 *  finger lifted over the chain. */
void playerTap(PlayRun &run, GLevel &level) {
    const GState &s = level.state();
    KScriptedEventSource &script = *run.lpScript;
    if (level._nPhase == G_PHASE_RESULT_CARD) {
        pressIfShown(script, s.bWon[0] || s.bWon[1] ? level._lpCompletionOk : level._lpGameOverReplay);
        return;
    }
    for (KWidgetButton *lpOk : level._lpTutorialOk)
        if (pressIfShown(script, lpOk))
            return;
    const int32_t x = int32_t(levelplayer::plainAim(s, true, 520) * 1024 / 800), y = 300 * 768 / 600;
    if (s.bTutorial && s._nTutorialStep == 23 && s.launcher[0].nState == 0) {
        script.pushMouseButton(true, x, y, SDL_BUTTON_LEFT);
        script.pushMouseButton(true, x, y, SDL_BUTTON_RIGHT);
        script.pushMouseButton(false, x, y, SDL_BUTTON_RIGHT);
        script.pushMouseButton(false, x, y, SDL_BUTTON_LEFT);
        return;
    }
    script.pushMouseButton(true, x, y);
    script.pushMouseButton(false, x, y);
}

/** The chain's settled balls in view are drawn: their centres differ from the empty frame. */
void checkChain(PlayRun &run, const Frame &frame, const GState &s) {
    for (int32_t w = 0; w < s._nWaveCount && w < GState::kMaxWaves; w++) {
        const GWave &wave = s._wave[w];
        for (int32_t b = 0; b < wave.nBalls && b < GWave::kMaxBalls; b++) {
            const GBall &ball = wave.ball[b];
            if (ball.nState != 0 || ball.nLayer != 0 || ball.fBlend != 0 || ball.fDistance < 40 || ball.pos.y > 500)
                continue;
            run.nChainChecked++;
            if (colourDistance(frame.at(ball.pos.x, ball.pos.y), run.empty->at(ball.pos.x, ball.pos.y)) > 30)
                run.nChainSeen++;
        }
    }
}

/** The launcher moved away from where the empty frame showed it: its old place and its new
 *  one both changed. */
void checkLauncher(PlayRun &run, const Frame &frame, const GState &s) {
    const GLauncher &l = s.launcher[0];
    const double x = l.pos.x + 95;
    if (std::fabs(x - run.fEmptyLauncherX) < 250 || l.nState != 0)
        return;
    run.bLauncherChecked = true;
    const double y = l.pos.y + 60;
    run.bLauncherSeen = colourDistance(frame.at(x, y), run.empty->at(x, y)) > 30 &&
                        colourDistance(frame.at(run.fEmptyLauncherX, y), run.empty->at(run.fEmptyLauncherX, y)) > 30;
}

/** Fresh explosions are drawn where their particles start. */
void checkExplosions(PlayRun &run, const Frame &frame, GLevel &level) {
    if (level.state().nExploded == run.nLastExploded)
        return;
    run.nLastExploded = level.state().nExploded;
    for (GParticleSystem *lp = level._particles[1]._lpHead; lp; lp = static_cast<GParticleSystem *>(lp->_lpNext)) {
        if (lp->_fPosY > 500)
            continue;
        run.nExplosionsChecked++;
        if (colourDistance(frame.at(lp->_fPosX, lp->_fPosY), run.empty->at(lp->_fPosX, lp->_fPosY)) > 30)
            run.nExplosionsSeen++;
        return;
    }
}

/** The clock of the run: 100 ms a frame. Between frames it looks at the level, reads the frame
 *  just shown and moves the finger. */
uint32_t playClock() {
    PlayRun &run = *g_lpRun;
    run.nNow += kFrameMillis;
    if (!run.bReplayClock) {
        if (GGame::_lpGfx[G_GFX_LOADING])
            run.bLoadingSeen = true;
        else if (run.bLoadingSeen) {
            run.bReplayClock = true;
            run.nNow = kReplayStart;
        }
    }
    GLevel *lpLevel = GGame::_lpLevel;
    if (!g_bPlaying || !lpLevel || run.bQuitPushed)
        return run.nNow;
    GState &s = lpLevel->state();
    if (lpLevel->_nResult != -1 || run.nNow > kGiveUpMillis) {
        // The first level has ended: keep its outcome and record, then leave the game.
        run.nResult = lpLevel->_nResult;
        run.nScore = s.nScore[0];
        run.finalRecord = std::make_unique<GState>(s);
        run.lpScript->pushQuit();
        run.bQuitPushed = true;
        return run.nNow;
    }
    if (!run.empty) {
        run.empty = readFrame();
        run.fEmptyLauncherX = s.launcher[0].pos.x + 95;
        run.nNextTap = run.nNow + 1000;
    } else if (run.nNow % 2000 == 0) {
        if (std::optional<Frame> frame = readFrame()) {
            checkChain(run, *frame, s);
            if (!run.bLauncherChecked)
                checkLauncher(run, *frame, s);
            checkExplosions(run, *frame, *lpLevel);
        }
    }
    if (run.nNow >= run.nNextTap) {
        run.nNextTap += kTapMillis;
        playerTap(run, *lpLevel);
    }
    return run.nNow;
}

void noSleep(int32_t) {}

class PlayTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_TRUE(g_bNullDevice);
        orvtest::setEnv("SDL_VIDEODRIVER", "offscreen");
        orvtest::setEnv("LANGUAGE", "en");
        KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
        GGame::_lpClockSource = playClock;
        GGame::_lpSleepFunction = noSleep;
    }
    void TearDown() override {
        GGame::_lpClockSource = nullptr;
        GGame::_lpSleepFunction = nullptr;
        KRunLoop::reset();
        g_lpRun = nullptr;
        KQRN::disableLog();
        FlowFixture::TearDown();
    }

    /** One run of the program from a fresh state folder. */
    void play(PlayRun &run) {
        std::filesystem::remove_all(statePath());
        std::filesystem::create_directories(statePath());
        ASSERT_TRUE(orvtest::writeFile(statePath() + "/options.ini", "[options]\nfullscreen=0\nskipmenu=1\ntwofingerswap=1\n"));
        KScriptedEventSource script;
        run.lpScript = &script;
        run.nNow = 100000;
        run.szFramePath = _dataHome.path() + "/frame.png";
        g_lpRun = &run;
        KRunLoop::setEventSource(&script);
        // The run loop's timers and the window's event clock (the pointer's button-up after a
        // lifted finger, double taps, frame pacing) go by the run's clock too.
        KRunLoop::setClock([&run] { return run.nNow / 1000.0; });
        KEventClock::setClock([&run] { return run.nNow; });
        KEventClock::setSleep([](int64_t) {});
        EXPECT_EQ(tesselRunProcess(0, nullptr, tesselMain), 0);
        KEventClock::setClock(nullptr);
        KEventClock::setSleep(nullptr);
        KRunLoop::reset();
        KQRN::disableLog();
        g_lpRun = nullptr;
        run.lpScript = nullptr;
    }
    std::string log() const { return flowtest::readText(statePath() + "/log.txt"); }
};

} // namespace

TEST_F(PlayTest, ScriptedFingerPlaysLevelOneToItsEnd) {
    PlayRun run;
    play(run);
    EXPECT_LE(run.nNow, kGiveUpMillis) << "the level ended";
    EXPECT_TRUE(run.nResult == 2 || run.nResult == 3) << run.nResult;
    EXPECT_EQ(log().find("assertion failed"), std::string::npos) << log();
    ASSERT_TRUE(run.finalRecord);
    EXPECT_GT(run.finalRecord->nExploded, 0);
    // What the frames showed.
    EXPECT_GT(run.nChainChecked, 20);
    EXPECT_GE(run.nChainSeen, run.nChainChecked * 9 / 10) << run.nChainSeen << " of " << run.nChainChecked;
    EXPECT_TRUE(run.bLauncherChecked);
    EXPECT_TRUE(run.bLauncherSeen);
    EXPECT_GT(run.nExplosionsChecked, 0);
    EXPECT_GE(run.nExplosionsSeen, 1);
}

TEST_F(PlayTest, SameSeedAndFingerReplayTheSameGame) {
#ifdef ORV_SANITIZED
    GTEST_SKIP() << "two whole runs: the level tests replay a level under the sanitizers";
#endif
    PlayRun first, second;
    play(first);
    play(second);
    ASSERT_TRUE(first.finalRecord && second.finalRecord);
    EXPECT_EQ(second.nResult, first.nResult);
    EXPECT_EQ(second.nScore, first.nScore);
    // The physics bodies' links name live bodies of each run's own world: they are free words
    // of the record, as in a saved game.
    GStateOps::clearBodyLinks(*first.finalRecord);
    GStateOps::clearBodyLinks(*second.finalRecord);
    EXPECT_EQ(memcmp(first.finalRecord.get(), second.finalRecord.get(), sizeof(GState)), 0) << "byte for byte";
}
