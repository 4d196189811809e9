// Interruption and route handling around the sound module. The session's category and active
// state are the tablet's notions; on this platform they have no effect and are not modelled.

#include "TesselAudioSession.h"

#include "KMiscTools.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "KSongPlayer.h"
#include "KSound.h"
#include "KSysiPhone.h"

#include <atomic>
#include <cstring>
#include <unistd.h>

namespace {

std::atomic<bool> g_bSessionInterrupted{false};
/** True while sound output is switched off by the route check; true at start, so that the
 *  first check that finds a route switches output on and says so. */
std::atomic<bool> g_bAudioOutputOff{true};
std::atomic<TesselAudioRouteSource> g_lpRouteSource{nullptr};
/** The run-loop pass hook of the route check; 0 while none is registered. */
int32_t g_nRouteHook = 0;

void leaveRunLoop() {
    if (g_nRouteHook != 0)
        KRunLoop::removePassHook(g_nRouteHook);
    g_nRouteHook = 0;
}

const char *deviceRoute() {
    return KSound::isDeviceConnected() ? "Speaker" : "";
}

} // namespace

void TesselAudioSession::initialize() {
    // Output stays off until a route check finds a route, also when none is there at start.
    g_bAudioOutputOff = true;
    KSound::disableSounds(true);
    leaveRunLoop();
    g_nRouteHook = KRunLoop::addPassHook(&TesselAudioSession::updateAudioRoute);
    // The player's own songs play on the engine's music player.
    KSysiPhone::setSongPlayer(&KSongPlayer::getDefault());
}

void TesselAudioSession::destroy() {
    leaveRunLoop();
    KSysiPhone::setSongPlayer(nullptr);
    KMiscTools::lockAudio();
    KSound::cleanup();
    KMiscTools::stopBackgroundMusic();
    KMiscTools::unlockAudio();
}

void TesselAudioSession::interruptionListenerCallback(void *, uint32_t nState) {
    if (nState == 1)
        suspend();
    else if (nState == 0)
        resume();
}

void TesselAudioSession::suspend() {
    if (g_bSessionInterrupted)
        return;
    KMiscTools::lockAudio();
    KMiscTools::suspendBackgroundMusic();
    KSysiPhone::sysHandleAudioSession(false);
    KSound::suspend();
    KMiscTools::unlockAudio();
    g_bSessionInterrupted = true;
    KQRN::logMessage("Sound: audio session interrupted");
}

void TesselAudioSession::resume() {
    if (!g_bSessionInterrupted)
        return;
    g_bSessionInterrupted = false;
    usleep(10);
    KMiscTools::lockAudio();
    KSound::resume();
    KSysiPhone::sysHandleAudioSession(true);
    KMiscTools::resumeBackgroundMusic();
    KMiscTools::unlockAudio();
    KQRN::logMessage("Sound: audio session resumed");
}

void TesselAudioSession::updateAudioRoute() {
    TesselAudioRouteSource lpSource = g_lpRouteSource;
    const char *lpszRoute = lpSource ? lpSource() : deviceRoute();
    bool bRoute = lpszRoute && lpszRoute[0] != '\0';
    if (bRoute && g_bAudioOutputOff) {
        g_bAudioOutputOff = false;
        KSound::disableSounds(false);
        KQRN::logMessage("Sound: route change, audio enabled");
    } else if (!bRoute && !g_bAudioOutputOff) {
        g_bAudioOutputOff = true;
        KSound::disableSounds(true);
        KQRN::logMessage("Sound: route change, audio disabled");
    }
}

void TesselAudioSession::setRouteSource(TesselAudioRouteSource lpSource) {
    g_lpRouteSource = lpSource;
}

bool TesselAudioSession::isInterrupted() {
    return g_bSessionInterrupted;
}
