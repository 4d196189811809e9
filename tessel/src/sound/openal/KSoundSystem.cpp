// The sound system as a whole: opening and closing the OpenAL device (also when the program
// ends through exit()), the shared sound lists and their lock, and the interruption handling
// that pauses and resumes every sound. OpenAL Soft ignores context suspension, so
// interruptions pause the device itself (ALC_SOFT_pause_device) when the device offers it.

#include "KSound.h"

#include "KAudioPlayer.h"
#include "KQRN.h"
#include "KSoundInternal.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>
#include <initializer_list>

namespace {

// Keeps one OpenAL device and context and the two lists of sounds, and carries them through
// initializeSound, suspend, resume and cleanup, which change them under soundLock(). Suspending
// pauses the sounds first and the device last, and resuming goes the other way round, because
// source calls need a current context and a running device. cleanup() ends the stream thread, the
// players and the sounds before it closes the device, and clears the initialized flag so that a
// later initializeSound() opens the device again.
ALCdevice *g_lpDevice = nullptr;
ALCcontext *g_lpContext = nullptr;
// Set as a pair or not at all, so pausing and resuming take the same branch for a given device.
LPALCDEVICEPAUSESOFT g_lpDevicePause = nullptr;
LPALCDEVICERESUMESOFT g_lpDeviceResume = nullptr;

void pauseDevice() {
    if (!g_lpDevice)
        return;
    if (g_lpDevicePause) {
        g_lpDevicePause(g_lpDevice);
    } else {
        // No context is current from here until resumeDevice(), so AL calls made in between reach
        // no source.
        alcMakeContextCurrent(nullptr);
        alcSuspendContext(g_lpContext);
    }
}

void resumeDevice() {
    if (!g_lpDevice)
        return;
    // Reading the error also resets it, so neither an old error nor one from resuming is taken for
    // a failure of a later AL call.
    KSoundInternal::clearAlError();
    if (g_lpDeviceResume) {
        g_lpDeviceResume(g_lpDevice);
    } else {
        alcMakeContextCurrent(g_lpContext);
        alcProcessContext(g_lpContext);
    }
    KSoundInternal::clearAlError();
}

/** The program may end through exit() without the audio session's tear-down (the error box,
 *  a quit from inside the game): the device is then closed on the way out. */
void closeAtExit() {
    KSound::cleanup();
}

void closeDevice() {
    alcMakeContextCurrent(nullptr);
    if (g_lpContext)
        alcDestroyContext(g_lpContext);
    if (g_lpDevice)
        alcCloseDevice(g_lpDevice);
    g_lpContext = nullptr;
    g_lpDevice = nullptr;
    g_lpDevicePause = nullptr;
    g_lpDeviceResume = nullptr;
}

} // namespace

namespace KSoundInternal {

// Tells that opening was tried, not that it worked: it stays true without a device, hence the
// second test in isSoundOn().
std::atomic<bool> g_bSoundInitialized{false};
std::atomic<bool> g_bSoundSuspended{false};
std::atomic<bool> g_bSoundDisabled{false};

KSysLock &soundLock() {
    // Never deleted, so the lock outlives static destruction and closeAtExit() can still take it;
    // the two lists below are kept the same way.
    static auto *lpLock = new KSysLock();
    return *lpLock;
}

KList<KSound> &sounds() {
    static auto *lpList = new KList<KSound>();
    return *lpList;
}

KList<KSound> &streams() {
    static auto *lpList = new KList<KSound>();
    return *lpList;
}

bool clearAlError() {
    return g_lpContext && alGetError() != AL_NO_ERROR;
}

} // namespace KSoundInternal

using namespace KSoundInternal;

bool KSound::initializeSound() {
    KSysLockGuard guard(soundLock());
    // A repeated call returns the first outcome without trying again; after a failure, a new try
    // needs cleanup() first.
    if (g_bSoundInitialized)
        return g_lpDevice != nullptr;
    g_bSoundInitialized = true;

    g_lpDevice = alcOpenDevice(nullptr);
    if (!g_lpDevice) {
        KQRN::logMessage("Sound: no audio device, sound is off");
        return false;
    }
    g_lpContext = alcCreateContext(g_lpDevice, nullptr);
    if (!g_lpContext || !alcMakeContextCurrent(g_lpContext)) {
        KQRN::logMessage("Sound: no OpenAL context, sound is off");
        closeDevice();
        return false;
    }
    if (alcIsExtensionPresent(g_lpDevice, "ALC_SOFT_pause_device")) {
        g_lpDevicePause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(g_lpDevice, "alcDevicePauseSOFT"));
        g_lpDeviceResume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(g_lpDevice, "alcDeviceResumeSOFT"));
        if (!g_lpDevicePause || !g_lpDeviceResume) {
            g_lpDevicePause = nullptr;
            g_lpDeviceResume = nullptr;
        }
    }
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alDistanceModel(AL_NONE);
    clearAlError();
    static bool s_bExitHookRegistered = false;
    // initializeSound() can run again after cleanup(), and a second atexit() would add the hook
    // twice.
    if (!s_bExitHookRegistered) {
        s_bExitHookRegistered = true;
        atexit(closeAtExit);
    }
    KQRN::logMessage("Sound: OpenAL initialized");
    return true;
}

bool KSound::isSoundOn() {
    KSysLockGuard guard(soundLock());
    return g_bSoundInitialized && g_lpDevice;
}

bool KSound::isDeviceConnected() {
    KSysLockGuard guard(soundLock());
    if (!g_lpDevice)
        return false;
    // Without this extension a lost device cannot be noticed, so an open one counts as connected.
    if (!alcIsExtensionPresent(g_lpDevice, "ALC_EXT_disconnect"))
        return true;
    ALCint nConnected = 0;
    alcGetIntegerv(g_lpDevice, ALC_CONNECTED, 1, &nConnected);
    return nConnected != 0;
}

void KSound::disableSounds(bool bDisable) {
    g_bSoundDisabled = bDisable;
}

void KSound::suspend() {
    KSysLockGuard guard(soundLock());
    if (!g_bSoundInitialized || g_bSoundSuspended)
        return;
    for (KSound *lpSound = streams()._lpHead; lpSound; lpSound = static_cast<KSound *>(lpSound->_lpNext)) {
        // A sound that was already paused gets no mark, so resume() leaves it paused.
        if (lpSound->_bPaused)
            continue;
        lpSound->pause(true);
        lpSound->_bSuspendPaused = lpSound->_bPaused;
    }
    // A playing one-shot sample is cut here and does not come back with resume.
    for (KSound *lpSound = sounds()._lpHead; lpSound; lpSound = static_cast<KSound *>(lpSound->_lpNext)) {
        if (lpSound->_bPaused || !lpSound->isPlaying())
            continue;
        lpSound->pause(true);
        lpSound->_bSuspendPaused = lpSound->_bPaused;
    }
    g_bSoundSuspended = true;
    pauseDevice();
}

void KSound::resume() {
    KSysLockGuard guard(soundLock());
    if (!g_bSoundInitialized || !g_bSoundSuspended)
        return;
    resumeDevice();
    g_bSoundSuspended = false;
    for (KList<KSound> *lpList : {&streams(), &sounds()}) {
        for (KSound *lpSound = lpList->_lpHead; lpSound; lpSound = static_cast<KSound *>(lpSound->_lpNext)) {
            if (!lpSound->_bSuspendPaused)
                continue;
            lpSound->_bSuspendPaused = false;
            lpSound->pause(false);
        }
    }
}

void KSound::cleanup() {
    if (!g_bSoundInitialized)
        return;
    // This and releaseAll() run before the lock is taken, so a thread that needs the lock to
    // finish can still get it.
    stopStreamThread();
    KAudioPlayer::releaseAll();
    KSysLockGuard guard(soundLock());
    // Ends only if stopStreamLocked() takes the stream off the list, as the head is read anew each
    // round.
    while (KSound *lpStream = streams()._lpHead)
        lpStream->stopStreamLocked();
    // _lpNext is read after freeSound(), which must therefore leave the object alive and linked.
    for (KSound *lpSound = sounds()._lpHead; lpSound; lpSound = static_cast<KSound *>(lpSound->_lpNext))
        lpSound->freeSound();
    cleanupSound();
    g_bSoundSuspended = false;
    g_bSoundInitialized = false;
}

void KSound::cleanupSound() {
    bool bHadDevice = g_lpDevice != nullptr;
    closeDevice();
    if (bHadDevice)
        KQRN::logMessage("Sound: OpenAL released");
}
