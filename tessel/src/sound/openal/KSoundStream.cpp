// Caller-fed streams: two buffers per stream, refilled by the stream thread every 20 ms from the
// stream's read function. A playing stream moves from the list of sounds to the list of
// streams, and back when it stops.

#include "KSound.h"

#include "KQRN.h"
#include "KSoundInternal.h"
#include "KSysThread.h"

#include <AL/al.h>

#include <mutex>

using namespace KSoundInternal;

namespace {

constexpr int32_t kStreamPassMilliseconds = 20;

std::mutex g_threadMutex;
KSysThread *g_lpStreamThread = nullptr;
std::atomic<bool> g_bSteamThreadQuits{false};

int32_t frameBytes(int32_t nFormat) {
    switch (nFormat) {
    case AL_FORMAT_MONO8:
        return 1;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8:
        return 2;
    default:
        return 4;
    }
}

} // namespace

void KSound::startStreamThread() {
    std::lock_guard<std::mutex> guard(g_threadMutex);
    if (g_lpStreamThread)
        return;
    g_bSteamThreadQuits = false;
    g_lpStreamThread = new KSysThread(streamThreadMain, nullptr, 0);
    if (!g_lpStreamThread->isStarted()) {
        KQRN::logMessage("Sound: cannot start the stream thread");
        delete g_lpStreamThread;
        g_lpStreamThread = nullptr;
    }
}

void KSound::stopStreamThread() {
    KSysThread *lpThread = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_threadMutex);
        lpThread = g_lpStreamThread;
        g_lpStreamThread = nullptr;
        g_bSteamThreadQuits = true;
    }
    delete lpThread; // joins
}

void KSound::streamThreadMain(void *, int32_t) {
    while (!g_bSteamThreadQuits) {
        KSysThread::sleep(kStreamPassMilliseconds);
        KSysLockGuard guard(soundLock());
        for (KSound *lpSound = streams()._lpHead; lpSound;) {
            KSound *lpNext = static_cast<KSound *>(lpSound->_lpNext);
            lpSound->updateStream();
            if (!lpSound->_bStreamPlaying)
                break; // it left the list; the rest wait for the next pass
            lpSound = lpNext;
        }
    }
}

bool KSound::initStream(int32_t nChannels, int32_t nBitsPerSample, int32_t nFrequency,
                        KSoundStreamStartCallback lpStartCallback, KSoundStreamReadCallback lpReadCallback,
                        void *lpUserData, int32_t nBufferSize) {
    KSysLockGuard guard(soundLock());
    freeSound();
    if (!lpReadCallback || nBufferSize <= 0 || nFrequency <= 0) {
        KQRN::logMessage("Sound: a stream needs a read function, a buffer size and a frequency");
        return false;
    }
    startStreamThread();
    _lpStartCallback = lpStartCallback;
    _lpReadCallback = lpReadCallback;
    _lpUserData = lpUserData;
    _nStreamBufferSize = nBufferSize;
    if (nBitsPerSample == 16)
        _nFormat = nChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    else
        _nFormat = nChannels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
    _nFrequency = nFrequency;
    return setupStream();
}

bool KSound::setupStream() {
    if (!_lpStreamBuffer)
        _lpStreamBuffer = new unsigned char[static_cast<size_t>(_nStreamBufferSize)];
    _bStream = true;
    if (!isSoundOn())
        return true; // sound is off: the stream stays silent
    clearAlError();
    ALuint nBuffers[2] = {0, 0};
    alGenBuffers(2, nBuffers);
    if (alGetError() != AL_NO_ERROR) {
        KQRN::logMessage("Sound: OpenAL refused the stream buffers");
        _bLoaded = false;
        return false;
    }
    _nBuffer[0] = nBuffers[0];
    _nBuffer[1] = nBuffers[1];
    _bLoaded = true;
    _nVoices = makeVoice(_nSource[0]) ? 1 : 0;
    return true;
}

bool KSound::streamPacket(uint32_t nBuffer) {
    int32_t nFilled = 0;
    while (nFilled < _nStreamBufferSize) {
        int32_t nWanted = _nStreamBufferSize - nFilled;
        int32_t nRead = _lpReadCallback(_lpUserData, _lpStreamBuffer + nFilled, nWanted);
        if (nRead < 0 || nRead > nWanted)
            return false;
        if (nRead == 0)
            break;
        nFilled += nRead;
    }
    nFilled -= nFilled % frameBytes(_nFormat);
    if (nFilled <= 0)
        return false;
    alBufferData(nBuffer, _nFormat, _lpStreamBuffer, nFilled, _nFrequency);
    return true;
}

void KSound::playStream(bool bLoop) {
    KSysLockGuard guard(soundLock());
    if (_bPaused && !g_bSoundSuspended)
        return;
    stopStream();
    if (!_bLoaded || !_bStream || _nVoices < 1 || _bStreamPlaying)
        return;
    _bStreamLoop = false;
    _bStreamEnded = false;
    applyGain();
    if (_lpStartCallback && _lpReadCallback)
        _lpStartCallback(_lpUserData);
    clearAlError();
    for (uint32_t nBuffer : _nBuffer) {
        if (!streamPacket(nBuffer))
            break;
        ALuint nName = nBuffer;
        alSourceQueueBuffers(_nSource[0], 1, &nName);
    }
    alSourcePlay(_nSource[0]);
    sounds().remove(this);
    streams().addToTail(this);
    _bStreamLoop = bLoop;
    _bStreamPlaying = true;
}

void KSound::stopStream() {
    if (g_bSoundSuspended)
        return;
    KSysLockGuard guard(soundLock());
    stopStreamLocked();
}

void KSound::stopStreamLocked() {
    if (_bStreamPlaying) {
        streams().remove(this);
        sounds().addToTail(this);
    }
    if (_bLoaded && _bStream && _nVoices > 0) {
        alSourceStop(_nSource[0]);
        ALint nQueued = 0;
        alGetSourcei(_nSource[0], AL_BUFFERS_QUEUED, &nQueued);
        for (ALint i = 0; i < nQueued; i++) {
            ALuint nName = 0;
            alSourceUnqueueBuffers(_nSource[0], 1, &nName);
        }
        clearAlError();
    }
    _bStreamPlaying = false;
    _bPaused = false;
    _bStreamLoop = false;
}

void KSound::updateStream() {
    if (!_bLoaded || !_bStream || !_bStreamPlaying || _bPaused || _nVoices < 1)
        return;
    applyGain();
    ALuint nSource = _nSource[0];
    ALint nProcessed = 0;
    alGetSourcei(nSource, AL_BUFFERS_PROCESSED, &nProcessed);
    while (nProcessed-- > 0 && !_bStreamEnded) {
        ALuint nBuffer = 0;
        alSourceUnqueueBuffers(nSource, 1, &nBuffer);
        bool bGotData = streamPacket(nBuffer);
        if (!bGotData && _bStreamLoop)
            bGotData = streamPacket(nBuffer); // the read function decides what follows the end
        if (bGotData)
            alSourceQueueBuffers(nSource, 1, &nBuffer);
        else if (!_bStreamLoop)
            _bStreamEnded = true;
    }
    ALint nState = AL_STOPPED;
    ALint nQueued = 0;
    alGetSourcei(nSource, AL_SOURCE_STATE, &nState);
    alGetSourcei(nSource, AL_BUFFERS_QUEUED, &nQueued);
    if (nState != AL_PLAYING) {
        // The end of a stream lets the queued audio finish first; otherwise this is an underrun.
        if (_bStreamEnded || nQueued == 0)
            stopStreamLocked();
        else
            alSourcePlay(nSource);
    }
    clearAlError();
}
