// Start-up and clean-up of the engine's platform services, the millisecond clock, the system
// description, the audio lock and the (absent) background-music player. Folders and paths live
// in KMiscToolsPaths.cpp, alert boxes in KMiscToolsAlert.cpp.

#include "KMiscTools.h"

#include "KMiscToolsInternal.h"
#include "KQRN.h"
#include "KSysLock.h"

#include <sys/utsname.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

namespace {

constexpr size_t kOSVersionSize = 256;

std::atomic<bool> g_bToolsInitialized{false};
std::once_flag g_clockOnce;
std::atomic<uint64_t> g_nStartClock{0};
std::once_flag g_osVersionOnce;
char g_sziPhoneOSVersion[kOSVersionSize];

constinit std::mutex g_hookMutex;
/** Never destroyed, so that clean-ups run from static destructors still find it. */
std::vector<void (*)()> &cleanupHooks() {
    static auto *lpHooks = new std::vector<void (*)()>();
    return *lpHooks;
}

/** Never destroyed: the audio session may take it while other statics are going away. */
KSysLock &audioLock() {
    static auto *lpLock = new KSysLock();
    return *lpLock;
}

uint64_t monotonicNanoseconds() {
    struct timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

void buildOSVersion() {
    struct utsname name = {};
    if (uname(&name) != 0)
        snprintf(g_sziPhoneOSVersion, kOSVersionSize, "Linux (Device)");
    else
        snprintf(g_sziPhoneOSVersion, kOSVersionSize, "%s %s (Device)", name.sysname, name.release);
}

/** Runs initMiscTools before main, and cleanup at exit. */
KMiscTools g_miscTools;

} // namespace

KMiscTools::KMiscTools() {
    initMiscTools();
}

KMiscTools::~KMiscTools() {
    cleanup();
}

void KMiscTools::initMiscTools() {
    if (g_bToolsInitialized.exchange(true))
        return;
    KQRN::logMessage("System: running on %s", getOSVersion());
    initMillisecond();
    KMiscToolsInternal::resolveGameFolder();
    KQRN::logMessage("System: initialized");
}

void KMiscTools::initMillisecond() {
    std::call_once(g_clockOnce, [] { g_nStartClock.store(monotonicNanoseconds()); });
}

uint32_t KMiscTools::getMilliseconds() {
    initMillisecond();
    uint64_t nElapsed = monotonicNanoseconds() - g_nStartClock.load();
    return static_cast<uint32_t>(nElapsed / 1000000u);
}

const char *KMiscTools::getOSVersion() {
    std::call_once(g_osVersionOnce, buildOSVersion);
    return g_sziPhoneOSVersion;
}

void KMiscTools::lockAudio() {
    audioLock().acquire();
}

void KMiscTools::unlockAudio() {
    audioLock().release();
}

// No engine-side background-music player exists on this platform (the game's music player is
// its own), so these find none and do nothing.
void KMiscTools::suspendBackgroundMusic() {}
void KMiscTools::resumeBackgroundMusic() {}
void KMiscTools::stopBackgroundMusic() {}

void KMiscTools::addCleanupHook(void (*lpHook)()) {
    if (!lpHook)
        return;
    std::lock_guard<std::mutex> guard(g_hookMutex);
    for (auto lpKnown : cleanupHooks()) {
        if (lpKnown == lpHook)
            return;
    }
    cleanupHooks().push_back(lpHook);
}

void KMiscTools::cleanup() {
    stopBackgroundMusic();

    std::vector<void (*)()> hooks;
    {
        std::lock_guard<std::mutex> guard(g_hookMutex);
        hooks.swap(cleanupHooks());
    }
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        (*it)();

    KQRN::logMessage("System: cleaned up");
}
