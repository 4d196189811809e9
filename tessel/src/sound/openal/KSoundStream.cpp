// Caller-fed streams: two buffers per stream, refilled by the stream thread every 20 ms from the
// stream's read function. A playing stream moves from the list of sounds to the list of
// streams, and back when it stops.
//
// The read function is the caller's code and may take as long as it likes or take locks of its
// own, so it is never called under the sound lock: a pass of the stream thread takes the
// processed buffers under the lock, calls the read functions without it, and queues what they
// gave under the lock again, after checking that the stream still plays the same play. A read
// in flight keeps its sound alive: stopping, freeing or deleting the stream waits for it to
// return (except on the thread that runs it), so that no read runs once stopStream returns.

#include "KSound.h"

#include "KQRN.h"
#include "KSoundInternal.h"
#include "KSysThread.h"

#include <AL/al.h>

#include <condition_variable>
#include <mutex>

using namespace KSoundInternal;

namespace {

constexpr int32_t kStreamPassMilliseconds = 20;

std::mutex g_threadMutex;
KSysThread *g_lpStreamThread = nullptr;
std::atomic<bool> g_bSteamThreadQuits{false};

/** Counts the plays of streams, so that a refill taken for one play is never queued in another. */
std::atomic<uint64_t> g_nNextPlay{1};

// Reads in flight: each sound counts its own; the thread that runs a read knows which sound.
std::mutex g_feedMutex;
std::condition_variable g_feedDone;
thread_local const KSound *t_lpFeeding = nullptr;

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

/** One processed buffer of a stream, to be refilled in this pass. */
struct KSoundRefill {
    KSound *lpSound;
    uint64_t nPlay;
    uint32_t nBuffer;
};

/** What a read needs of its stream, taken under the sound lock. */
struct KSoundFeed {
    KSoundStreamReadCallback lpRead;
    void *lpUser;
    unsigned char *lpBuffer;
    int32_t nSize;
    int32_t nFrameBytes;
    bool bLoop;
};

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
    std::vector<KSoundRefill> refills;
    while (!g_bSteamThreadQuits) {
        KSysThread::sleep(kStreamPassMilliseconds);
        refills.clear();
        {
            KSysLockGuard guard(soundLock());
            for (KSound *lpSound = streams()._lpHead; lpSound; lpSound = static_cast<KSound *>(lpSound->_lpNext))
                lpSound->takeProcessedBuffers(refills);
        }
        for (const KSoundRefill &refill : refills)
            refillBuffer(refill.lpSound, refill.nPlay, refill.nBuffer);
        KSysLockGuard guard(soundLock());
        for (KSound *lpSound = streams()._lpHead; lpSound;) {
            KSound *lpNext = static_cast<KSound *>(lpSound->_lpNext);
            lpSound->settleStream();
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

KSoundFeed KSound::beginFeed() {
    {
        std::lock_guard<std::mutex> guard(g_feedMutex);
        _nFeeds++;
    }
    t_lpFeeding = this;
    return {_lpReadCallback, _lpUserData, _lpStreamBuffer, _nStreamBufferSize, frameBytes(_nFormat), _bStreamLoop};
}

void KSound::endFeed() {
    t_lpFeeding = nullptr;
    std::lock_guard<std::mutex> guard(g_feedMutex);
    _nFeeds--;
    g_feedDone.notify_all();
}

void KSound::waitForFeeds() const {
    if (t_lpFeeding == this)
        return; // called from the read function itself: its caller checks the stream afterwards
    std::unique_lock<std::mutex> lock(g_feedMutex);
    g_feedDone.wait(lock, [this] { return _nFeeds == 0; });
}

int32_t KSound::readPacket(const KSoundFeed &feed) {
    int32_t nFilled = 0;
    while (nFilled < feed.nSize) {
        int32_t nWanted = feed.nSize - nFilled;
        int32_t nRead = feed.lpRead(feed.lpUser, feed.lpBuffer + nFilled, nWanted);
        if (nRead < 0 || nRead > nWanted)
            return 0;
        if (nRead == 0)
            break;
        nFilled += nRead;
    }
    return nFilled - nFilled % feed.nFrameBytes;
}

void KSound::takeProcessedBuffers(std::vector<KSoundRefill> &refills) {
    if (!_bLoaded || !_bStream || !_bStreamPlaying || _bPaused || _nVoices < 1 || _bStreamEnded)
        return;
    applyGain();
    ALint nProcessed = 0;
    alGetSourcei(_nSource[0], AL_BUFFERS_PROCESSED, &nProcessed);
    for (; nProcessed > 0; nProcessed--) {
        ALuint nBuffer = 0;
        alSourceUnqueueBuffers(_nSource[0], 1, &nBuffer);
        refills.push_back({this, _nPlay, nBuffer});
    }
    clearAlError();
}

KSound *KSound::findPlay(KSound *lpSound, uint64_t nPlay) {
    // Compared by address first: a sound that was deleted meanwhile is in no list any more.
    for (KSound *lpStream = streams()._lpHead; lpStream; lpStream = static_cast<KSound *>(lpStream->_lpNext)) {
        if (lpStream == lpSound)
            return lpStream->_nPlay == nPlay && !lpStream->_bStreamEnded ? lpStream : nullptr;
    }
    return nullptr;
}

void KSound::refillBuffer(KSound *lpSound, uint64_t nPlay, uint32_t nBuffer) {
    KSoundFeed feed = {};
    {
        KSysLockGuard guard(soundLock());
        lpSound = findPlay(lpSound, nPlay);
        if (!lpSound || !lpSound->_lpReadCallback || !lpSound->_lpStreamBuffer)
            return;
        feed = lpSound->beginFeed();
    }
    int32_t nBytes = readPacket(feed);
    if (nBytes <= 0 && feed.bLoop)
        nBytes = readPacket(feed); // the read function decides what follows the end
    lpSound->endFeed();

    KSysLockGuard guard(soundLock());
    if (!findPlay(lpSound, nPlay))
        return; // stopped, played anew or deleted while its read function ran
    if (nBytes > 0) {
        ALuint nName = nBuffer;
        alBufferData(nName, lpSound->_nFormat, lpSound->_lpStreamBuffer, nBytes, lpSound->_nFrequency);
        alSourceQueueBuffers(lpSound->_nSource[0], 1, &nName);
    } else if (!lpSound->_bStreamLoop) {
        lpSound->_bStreamEnded = true;
    }
    clearAlError();
}

void KSound::settleStream() {
    if (!_bLoaded || !_bStream || !_bStreamPlaying || _bPaused || _nVoices < 1)
        return;
    ALint nState = AL_STOPPED;
    ALint nQueued = 0;
    alGetSourcei(_nSource[0], AL_SOURCE_STATE, &nState);
    alGetSourcei(_nSource[0], AL_BUFFERS_QUEUED, &nQueued);
    if (nState != AL_PLAYING) {
        // The end of a stream lets the queued audio finish first; otherwise this is an underrun.
        if (_bStreamEnded || nQueued == 0)
            stopStreamLocked();
        else
            alSourcePlay(_nSource[0]);
    }
    clearAlError();
}

void KSound::playStream(bool bLoop) {
    KSoundFeed feed = {};
    KSoundStreamStartCallback lpStart = nullptr;
    {
        KSysLockGuard guard(soundLock());
        if (_bPaused && !g_bSoundSuspended)
            return;
        if (!g_bSoundSuspended)
            stopStreamLocked();
        if (!_bLoaded || !_bStream || _nVoices < 1 || _bStreamPlaying || !_lpReadCallback || !_lpStreamBuffer)
            return;
        _bStreamLoop = false;
        _bStreamEnded = false;
        applyGain();
        lpStart = _lpStartCallback;
        feed = beginFeed();
    }
    // The first two buffers, read on the caller's thread without the lock.
    if (lpStart)
        lpStart(feed.lpUser);
    std::vector<unsigned char> packets[2];
    for (std::vector<unsigned char> &packet : packets) {
        packet.resize(static_cast<size_t>(feed.nSize));
        KSoundFeed into = feed;
        into.lpBuffer = packet.data();
        packet.resize(static_cast<size_t>(readPacket(into)));
        if (packet.empty())
            break;
    }
    endFeed();

    KSysLockGuard guard(soundLock());
    if (!_bLoaded || !_bStream || _nVoices < 1 || _bStreamPlaying || _lpReadCallback != feed.lpRead)
        return; // freed or set up anew meanwhile
    clearAlError();
    for (int i = 0; i < 2 && !packets[i].empty(); i++) {
        ALuint nName = _nBuffer[i];
        alBufferData(nName, _nFormat, packets[i].data(), static_cast<ALsizei>(packets[i].size()), _nFrequency);
        alSourceQueueBuffers(_nSource[0], 1, &nName);
    }
    alSourcePlay(_nSource[0]);
    sounds().remove(this);
    streams().addToTail(this);
    _nPlay = g_nNextPlay++;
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
    waitForFeeds();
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
