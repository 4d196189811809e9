// The registered start-up hooks.

#include "TesselPreLaunch.h"

namespace {

// Null means unregistered; registering again replaces the earlier hook.
TesselPreLaunch::Hook g_lpPreLaunch = nullptr;
TesselPreLaunch::Hook g_lpEnd = nullptr;
TesselPreLaunch::Hook g_lpAudioInitialize = nullptr;
TesselPreLaunch::Hook g_lpAudioDestroy = nullptr;

} // namespace

void TesselPreLaunch::setHook(Hook lpHook) {
    g_lpPreLaunch = lpHook;
}

bool TesselPreLaunch::exists() {
    return g_lpPreLaunch != nullptr;
}

// Without a hook this returns silently and nothing calls launchGame, so the shell tests exists()
// first.
void TesselPreLaunch::preLaunch() {
    if (g_lpPreLaunch)
        g_lpPreLaunch();
}

void TesselPreLaunch::setEndHook(Hook lpHook) {
    g_lpEnd = lpHook;
}

// Leaves the hook registered: a second call runs it again.
void TesselPreLaunch::end() {
    if (g_lpEnd)
        g_lpEnd();
}

void TesselPreLaunch::setAudioSessionHooks(Hook lpInitialize, Hook lpDestroy) {
    g_lpAudioInitialize = lpInitialize;
    g_lpAudioDestroy = lpDestroy;
}

// Runs just before the game's entry; a quit during the wait for the view skips both audio hooks.
void TesselPreLaunch::initializeAudioSession() {
    if (g_lpAudioInitialize)
        g_lpAudioInitialize();
}

void TesselPreLaunch::destroyAudioSession() {
    if (g_lpAudioDestroy)
        g_lpAudioDestroy();
}
