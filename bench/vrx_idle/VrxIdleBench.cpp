// vrx_idle: what the publisher library costs the game's frame while it has nothing to do (no
// publisher endpoint set, as the data set ships). Headless on each back end, a frame as the game
// runs it: GGame::beginFrame (the window's events, one pass of the main run loop, where the
// library's timers, notices and network work would run), the bridge calls the main menu makes
// every frame (GVrxLib::mustGoToMainMenu, GVrxLib::updateAds), the menu's background drawn, and
// GGame::endFrame (the flip), unpaced. Each round takes the median of 200 frames with the
// library installed and started as the program starts it (the pre-launch hook, the first
// activation and its continue notice) and of 200 frames with it taken away, in turn; the
// median round's ratio stands (target: at most 1.02), so that a burst of load from other
// programs in one round does not decide the figure. The main thread's processor time, where
// the library's work would show, is printed beside it. So is what the library can add to a frame
// at all, timed apart from the drawing and so free of its noise: the window's event pass and the
// frame's bridge calls, thousands of times with and without the library, against the frame. The
// library's state goes to a temporary folder.
//
// Then, on each back end, the frame at 60 per second with the library talking to an endpoint on
// the loopback, requests in flight the whole run (VrxLoopbackFrames.cpp): its longest frame
// against the median (target: under 2x).
//
// Usage: bench_vrx_idle [seconds of the run with requests in flight]   (default 60)

#include "BenchGame.h"
#include "GGame.h"
#include "GVrxLib.h"
#include "HeadlessWindow.h"
#include "KWindow.h"
#include "TestSupport.h"
#include "VrxBenchLibrary.h"
#include "VrxLoopbackFrames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using vrxbench::median;
using vrxbench::startLibrary;
using vrxbench::stopLibrary;
using vrxbench::threadCpuMicros;

constexpr int kFrames = 200;
constexpr int kRounds = 15;
constexpr double kTargetRatio = 1.02;
constexpr int32_t kPictures[] = {G_GFX_MENU_MAIN};

/** Seconds of the run with requests in flight (the program's argument shortens it). */
double g_fLoopbackSeconds = 60;

/** A round's median frame, in wall time and in the main thread's processor time (the library
 *  runs on the main thread; the rasteriser's threads draw the frame). */
struct Figures {
    double fWall, fCpu;
};
struct Round {
    Figures with, without;
    double ratio() const { return with.fWall / without.fWall; }
};

/** The median frame of kFrames, in microseconds. */
Figures frames() {
    std::vector<double> wall, cpu;
    for (int i = 0; i < kFrames; i++) {
        const auto start = std::chrono::steady_clock::now();
        const double fCpuStart = threadCpuMicros();
        vrxbench::gameFrame();
        cpu.push_back(threadCpuMicros() - fCpuStart);
        wall.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return Figures{median(wall), median(cpu)};
}

/** What the library can add to a frame, without the drawing: the window's event pass and the
 *  bridge calls of a frame, in microseconds of the main thread's processor time per frame
 *  (the median of 15 runs of 2000). */
double libraryPart(KWindow *lpWindow) {
    constexpr int kCalls = 2000;
    std::vector<double> runs;
    for (int run = 0; run < 15; run++) {
        const double fStart = threadCpuMicros();
        for (int i = 0; i < kCalls; i++) {
            lpWindow->processEvents();
            GVrxLib::mustGoToMainMenu();
            GVrxLib::updateAds();
        }
        runs.push_back((threadCpuMicros() - fStart) / kCalls);
    }
    return median(runs);
}

bool measure(int32_t nVersion) {
    orvtest::HeadlessWindow headless(nVersion);
    if (!headless.isReady()) {
        printf("GLES%d: no window\n", nVersion);
        return false;
    }
    BenchGame game(headless.window(), kPictures);
    // Unpaced: a frame costs what it does, not the wait for the next one.
    headless.window()->setMaxFrameRate(-1);
    GGame::resetFrameClock();
    // Warm both up, then alternate so that drift hits both alike.
    startLibrary();
    frames();
    stopLibrary();
    frames();
    std::vector<Round> rounds;
    for (int round = 0; round < kRounds; round++) {
        // Which half goes first changes from round to round.
        Round r{};
        for (const bool bWith : {round % 2 == 0, round % 2 != 0}) {
            if (bWith)
                startLibrary();
            (bWith ? r.with : r.without) = frames();
            if (bWith)
                stopLibrary();
        }
        rounds.push_back(r);
    }
    std::sort(rounds.begin(), rounds.end(), [](const Round &a, const Round &b) { return a.ratio() < b.ratio(); });
    const Round &mid = rounds[rounds.size() / 2];
    const double fRatio = mid.ratio();
    printf("GLES%d: frame with the library idle %.1f us, without it %.1f us, ratio %.3f (limit %.2f, %s; "
           "median of %d rounds, from %.3f to %.3f); main thread's processor time %.1f us against %.1f us\n",
           nVersion, mid.with.fWall, mid.without.fWall, fRatio, kTargetRatio, fRatio <= kTargetRatio ? "met" : "missed",
           kRounds, rounds.front().ratio(), rounds.back().ratio(), mid.with.fCpu, mid.without.fCpu);
    startLibrary();
    const double fPartWith = libraryPart(headless.window());
    stopLibrary();
    const double fPartWithout = libraryPart(headless.window());
    const double fAdded = fPartWith - fPartWithout;
    const double fPartRatio = 1 + fAdded / mid.without.fWall;
    printf("GLES%d: events and bridge calls of a frame %.2f us with the library, %.2f us without: %.2f us added "
           "to the frame, ratio %.4f (limit %.2f, %s)\n",
           nVersion, fPartWith, fPartWithout, fAdded, fPartRatio, kTargetRatio,
           fPartRatio <= kTargetRatio ? "met" : "missed");
    return vrxbench::measureFramesWithRequests(nVersion, g_fLoopbackSeconds);
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 1)
        g_fLoopbackSeconds = std::max(1.0, atof(argv[1]));
    // The library keeps its settings and the analytics log in the user state folder.
    orvtest::TempDir state;
    orvtest::setEnv("XDG_DATA_HOME", state.path());
    return orvtest::measureOnBothBackEnds(measure);
}
