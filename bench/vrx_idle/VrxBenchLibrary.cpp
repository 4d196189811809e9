// The library's start and stop, the game's frame, the clocks.

#include "VrxBenchLibrary.h"

#include "BenchGame.h"
#include "GGame.h"
#include "GVrxLib.h"
#include "KGraphic.h"
#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "KWindow.h"
#include "TesselPreLaunch.h"
#include "ThreadClocks.h"
#include "vrxGameBridge.h"
#include "vrxPreLaunch.h"
#include "vrxRating.h"

#include <GLES2/gl2.h>
#include <time.h>

#include <algorithm>

namespace vrxbench {

void startLibrary(const std::function<void()> &lpConfigure) {
    vrxGameBridge::reset();
    // Tested first because calling an empty std::function throws.
    if (lpConfigure)
        lpConfigure();
    // An empty launcher, as the benchmark has no separate game to start.
    vrxPreLaunch::setLauncher([] {});
    vrxGameBridge::install();
    TesselPreLaunch::preLaunch();
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    // Gives work that the start left on the run loop a chance to run before anything is measured.
    for (int i = 0; i < 10; i++)
        KRunLoop::runPass();
    vrxRating::waitForCounts();
}

void stopLibrary() {
    vrxGameBridge::uninstall();
    vrxGameBridge::reset();
}

FrameStart gameFrame() {
    const orvtest::ThreadClocks start = orvtest::ThreadClocks::now();
    GGame::beginFrame(0);
    // The span closes here, so the bridge calls, the drawing and the flip below stay out of the
    // returned figures.
    const orvtest::ThreadSpan span = orvtest::ThreadSpan::since(start);
    const FrameStart frameStart{span.fWallMicros, span.nSwitches, span.blockedMicros()};
    GVrxLib::mustGoToMainMenu();
    GVrxLib::updateAds();
    GGame::_lpKWindow->setWorldView(0, 0, 0, 1, true);
    // With no background picture loaded the frame simply goes without one.
    if (KGraphic *lpBackground = GGame::_lpGfx[G_GFX_MENU_MAIN])
        lpBackground->blitRect(0, 0, 800, 600, 0, 0);
    GGame::endFrame();
    // Waits until the GL commands are complete, so that this frame's drawing does not spill into
    // the next one's time.
    glFinish();
    return frameStart;
}

double threadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

double median(std::vector<double> values) {
    // Sorts a copy; the list must not be empty. An even count gives the upper middle, index 2 of
    // four.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace vrxbench
