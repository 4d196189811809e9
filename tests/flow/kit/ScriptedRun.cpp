// The program's entry on the script's game clock.

#include "ScriptedRun.h"

#include "GGame.h"
#include "KEventClock.h"
#include "KRunLoop.h"
#include "LevelScript.h"
#include "TesselMain.h"

#include <cstdint>

namespace flowtest {

namespace {

/** Game time per read of the clock: about one frame, so that a level plays fast. */
constexpr uint32_t kMillisPerRead = 200;
/** Where the clock starts again once the loading screen has gone: later than any loading
 *  takes. The loading screen lasts as long as its worker thread takes; from this fixed time
 *  on a run replays exactly. */
constexpr uint32_t kStartAfterLoading = 10000000;
/** Reads of the clock after which the script starts even without a loading screen seen. */
constexpr int32_t kMostReadsBeforePlay = 5000;

LevelScript *g_lpScript = nullptr;
const std::function<void()> *g_lpOnPlay = nullptr, *g_lpAfterRead = nullptr;
uint32_t g_nNow = 0;
int32_t g_nReadsBeforePlay = 0;
bool g_bLoadingSeen = false, g_bStarted = false;

uint32_t scriptClock() {
    g_nNow += kMillisPerRead;
    if (!g_bStarted) {
        g_nReadsBeforePlay++;
        if (GGame::_lpGfx[G_GFX_LOADING])
            g_bLoadingSeen = true;
        else if (g_bLoadingSeen || g_nReadsBeforePlay > kMostReadsBeforePlay) {
            g_bStarted = true;
            g_nNow = kStartAfterLoading;
            if (g_lpOnPlay && *g_lpOnPlay)
                (*g_lpOnPlay)();
        }
        return g_nNow;
    }
    if (g_lpScript) {
        g_lpScript->onClock();
        if (g_lpAfterRead && *g_lpAfterRead)
            (*g_lpAfterRead)();
    }
    return g_nNow;
}

void sleepFor(int32_t nMillis) { g_nNow += nMillis > 0 ? static_cast<uint32_t>(nMillis) : 0; }

} // namespace

void hookScriptedClock(KScriptedEventSource &events) {
    KRunLoop::setEventSource(&events);
    // The run loop's timers and the window's event clock (the pointer's release after a touch,
    // double taps, frame pacing) keep the game's time too.
    KRunLoop::setClock([] { return g_nNow / 1000.0; });
    KEventClock::setClock([] { return g_nNow; });
    KEventClock::setSleep([](int64_t) {});
    GGame::_lpClockSource = scriptClock;
    GGame::_lpSleepFunction = sleepFor;
}

void unhookScriptedClock() {
    g_lpScript = nullptr;
    GGame::_lpClockSource = nullptr;
    GGame::_lpSleepFunction = nullptr;
    KEventClock::setClock(nullptr);
    KEventClock::setSleep(nullptr);
    KRunLoop::reset();
}

int runScripted(LevelScript &script, const std::function<void()> &lpOnPlay,
                const std::function<void()> &lpAfterRead) {
    g_nNow = 1000;
    g_nReadsBeforePlay = 0;
    g_bLoadingSeen = g_bStarted = false;
    g_lpScript = &script;
    g_lpOnPlay = &lpOnPlay;
    g_lpAfterRead = &lpAfterRead;
    const int nStatus = tesselRunProcess(0, nullptr, tesselMain);
    g_lpScript = nullptr;
    g_lpOnPlay = g_lpAfterRead = nullptr;
    return nStatus;
}

} // namespace flowtest
