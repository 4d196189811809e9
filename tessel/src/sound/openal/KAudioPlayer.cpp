// The streaming music player. The worker thread owns the decoder while it runs; it decodes one
// buffer at a time outside the lock and takes the lock only to hand the buffer to OpenAL, so
// that play, pause, volume and isPlaying on the main thread never wait on decoding.

#include "KAudioPlayer.h"

#include "KQRN.h"
#include "KSound.h"

#include <AL/al.h>

#include <algorithm>
#include <chrono>

namespace {

// Music flows from the decoder into _pcm, from there into a free OpenAL buffer, and through the
// source's queue back to the free list once it has played. play starts the worker or resumes a
// paused source; workerMain then refills, starts a source that is not running, and ends when the
// data and the queue are both used up. open, stop and the destructor join the worker before they
// touch the decoder or the queue. stopWorker and rewindStream take _mutex themselves, so they must
// be called without it.
constexpr auto kRefillPeriod = std::chrono::milliseconds(20);

std::mutex g_playersMutex;
std::vector<KAudioPlayer *> &players() {
    // Never deleted, so a player destroyed during program exit still finds a list to leave.
    static auto *lpPlayers = new std::vector<KAudioPlayer *>();
    return *lpPlayers;
}

} // namespace

KAudioPlayer::KAudioPlayer() {
    std::lock_guard<std::mutex> guard(g_playersMutex);
    players().push_back(this);
}

KAudioPlayer::~KAudioPlayer() {
    {
        std::lock_guard<std::mutex> guard(g_playersMutex);
        auto &list = players();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    stopWorker();
    std::lock_guard<std::mutex> guard(_mutex);
    freeAlObjects();
}

void KAudioPlayer::releaseAll() {
    std::lock_guard<std::mutex> guard(g_playersMutex);
    // The list's lock is held throughout: a destructor on another thread waits at its first step,
    // so no player vanishes during the walk.
    for (KAudioPlayer *lpPlayer : players()) {
        lpPlayer->stop();
        // Locked only after stop, which takes the same non-recursive mutex.
        std::lock_guard<std::mutex> playerGuard(lpPlayer->_mutex);
        lpPlayer->freeAlObjects();
    }
}

bool KAudioPlayer::open(const char *lpszPath) {
    stop();
    _lpDecoder = KMusicDecoder::forFile(lpszPath);
    _bOpen = _lpDecoder->open(lpszPath);
    _szTitle.clear();
    _szArtist.clear();
    _szAlbum.clear();
    if (_bOpen) {
        // Room for one buffer: 4096 frames of stereo are 8192 samples.
        _pcm.assign(static_cast<size_t>(kBufferFrames) * _lpDecoder->getChannels(), 0);
        // Read now: once playing, the worker owns the decoder.
        _lpDecoder->getTags(_szTitle, _szArtist, _szAlbum);
    }
    return _bOpen;
}

bool KAudioPlayer::play() {
    if (!_bOpen || !KSound::initializeSound())
        return false;
    // A worker that reached the end has returned but is still joinable. Without this join, the
    // test below would take it for a paused one and no thread would decode.
    if (_bFinished) {
        stopWorker();
        rewindStream();
    }
    std::lock_guard<std::mutex> guard(_mutex);
    if (_bPlaying)
        return true;
    if (!makeAlObjects())
        return false;
    _bPaused = false;
    _bPlaying = true;
    if (_worker.joinable()) {
        // A worker is still there, so this is a resume. With nothing queued the source is left
        // alone, and the worker starts it after its next refill.
        ALint nQueued = 0;
        alGetSourcei(_nSource, AL_BUFFERS_QUEUED, &nQueued);
        if (nQueued > 0)
            alSourcePlay(_nSource);
    } else {
        startWorker();
    }
    return true;
}

void KAudioPlayer::pause() {
    std::lock_guard<std::mutex> guard(_mutex);
    if (!_bPlaying)
        return;
    // The worker stays alive but neither refills nor restarts the source while this is set, so the
    // queued buffers wait where they are.
    _bPaused = true;
    _bPlaying = false;
    if (_nSource)
        alSourcePause(_nSource);
}

void KAudioPlayer::stop() {
    stopWorker();
    rewindStream();
    _bPlaying = false;
}

void KAudioPlayer::setVolume(float fVolume) {
    std::lock_guard<std::mutex> guard(_mutex);
    // Kept even without a source; makeAlObjects applies it to the one it creates.
    _fVolume = std::clamp(fVolume, 0.0f, 1.0f);
    if (_nSource)
        alSourcef(_nSource, AL_GAIN, _fVolume);
}

float KAudioPlayer::getVolume() const {
    std::lock_guard<std::mutex> guard(_mutex);
    return _fVolume;
}

void KAudioPlayer::setNumberOfLoops(int32_t nLoops) {
    _nLoops = nLoops < -1 ? -1 : nLoops;
    // The running count is replaced too: 2 set in the middle of a pass means two more passes after
    // that one.
    _nLoopsLeft = _nLoops.load();
}

bool KAudioPlayer::isPlaying() const {
    return _bPlaying;
}

bool KAudioPlayer::hasFinished() const {
    return _bFinished;
}

void KAudioPlayer::getTags(std::string &szTitle, std::string &szArtist, std::string &szAlbum) const {
    szTitle = _szTitle;
    szArtist = _szArtist;
    szAlbum = _szAlbum;
}

bool KAudioPlayer::makeAlObjects() {
    if (_nSource)
        return true;
    // Clears an older error, so that the checks below see only their own calls.
    alGetError();
    ALuint nSource = 0;
    alGenSources(1, &nSource);
    if (alGetError() != AL_NO_ERROR) {
        KQRN::logMessage("Sound: OpenAL refused a music source");
        return false;
    }
    ALuint nBuffers[kBufferCount] = {};
    alGenBuffers(kBufferCount, nBuffers);
    if (alGetError() != AL_NO_ERROR) {
        KQRN::logMessage("Sound: OpenAL refused the music buffers");
        alDeleteSources(1, &nSource);
        return false;
    }
    // No fading with distance and a position relative to the listener: the music sounds the same
    // wherever the listener is.
    alSourcef(nSource, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(nSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(nSource, AL_GAIN, _fVolume);
    // Stored only once source and buffers both exist, so a nonzero _nSource means the whole set is
    // there.
    _nSource = nSource;
    _freeBuffers.clear();
    for (int32_t i = 0; i < kBufferCount; i++) {
        _nBuffers[i] = nBuffers[i];
        _freeBuffers.push_back(nBuffers[i]);
    }
    return true;
}

void KAudioPlayer::freeAlObjects() {
    if (!_nSource)
        return;
    ALuint nSource = _nSource;
    alSourceStop(nSource);
    // OpenAL refuses to delete buffers that are still attached to a source, so they are detached
    // first.
    alSourcei(nSource, AL_BUFFER, 0);
    alDeleteSources(1, &nSource);
    ALuint nBuffers[kBufferCount];
    std::copy(std::begin(_nBuffers), std::end(_nBuffers), nBuffers);
    alDeleteBuffers(kBufferCount, nBuffers);
    alGetError();
    _nSource = 0;
    _freeBuffers.clear();
}

void KAudioPlayer::startWorker() {
    // stopWorker leaves this true; a new worker would quit at once if it were not reset before the
    // thread starts.
    _bQuit = false;
    _bFinished = false;
    _bSourceStarted = false;
    _worker = std::thread(&KAudioPlayer::workerMain, this);
}

void KAudioPlayer::stopWorker() {
    {
        // Set under the lock, so the worker cannot miss it between testing its wait condition and
        // falling asleep. The lock is released before the join because the worker needs it to see
        // the flag.
        std::lock_guard<std::mutex> guard(_mutex);
        _bQuit = true;
    }
    _wake.notify_all();
    if (_worker.joinable())
        _worker.join();
}

/** With no worker running: empties the source's queue and rewinds the decoder. */
void KAudioPlayer::rewindStream() {
    std::lock_guard<std::mutex> guard(_mutex);
    if (_nSource) {
        alSourceStop(_nSource);
        alSourcei(_nSource, AL_BUFFER, 0); // unqueues every buffer of a stopped source
        _freeBuffers.assign(std::begin(_nBuffers), std::end(_nBuffers));
        alGetError();
    }
    if (_bOpen)
        _lpDecoder->rewind();
    _nLoopsLeft = _nLoops.load();
    _bDecodedSinceRewind = false;
    _bEndOfData = false;
    _bPaused = false;
    _bFinished = false;
    _nDecodedFrames = 0;
}

void KAudioPlayer::workerMain() {
    for (;;) {
        refill();
        _nRefillPasses++;
        std::unique_lock<std::mutex> lock(_mutex);
        if (_bQuit)
            return;
        ALint nState = AL_STOPPED;
        ALint nQueued = 0;
        alGetSourcei(_nSource, AL_SOURCE_STATE, &nState);
        alGetSourcei(_nSource, AL_BUFFERS_QUEUED, &nQueued);
        // A source that is neither paused nor playing has not started yet, ran dry or is done.
        // Only the first start leaves the underrun count alone.
        if (!_bPaused && nState != AL_PLAYING) {
            if (nQueued > 0) {
                if (_bSourceStarted)
                    _nUnderruns++;
                _bSourceStarted = true;
                alSourcePlay(_nSource); // the start, or recovery from an underrun
            } else if (_bEndOfData) {
                _bPlaying = false;
                _bFinished = true;
                return;
            }
        }
        // The lock is free during the wait. A full buffer lasts about 93 ms at 44100 Hz, so a
        // check every 20 ms comes several times per buffer.
        _wake.wait_for(lock, kRefillPeriod, [this] { return _bQuit; });
        if (_bQuit)
            return;
    }
}

/** Hands every processed buffer back to the decoder and queues what it decodes. */
void KAudioPlayer::refill() {
    {
        std::lock_guard<std::mutex> guard(_mutex);
        if (_bPaused || _bQuit)
            return;
        ALint nProcessed = 0;
        alGetSourcei(_nSource, AL_BUFFERS_PROCESSED, &nProcessed);
        for (ALint i = 0; i < nProcessed; i++) {
            ALuint nBuffer = 0;
            alSourceUnqueueBuffers(_nSource, 1, &nBuffer);
            _freeBuffers.push_back(nBuffer);
        }
    }
    for (;;) {
        {
            // Tested again for each buffer, so a stop waits for one decoded chunk at most.
            std::lock_guard<std::mutex> guard(_mutex);
            if (_freeBuffers.empty() || _bEndOfData || _bQuit)
                return;
        }
        int32_t nFrames = decodeChunk();
        std::lock_guard<std::mutex> guard(_mutex);
        // A short last chunk is still queued; the following call then gives 0 and marks the end.
        if (nFrames == 0) {
            _bEndOfData = true;
            return;
        }
        ALuint nBuffer = _freeBuffers.back();
        _freeBuffers.pop_back();
        ALenum nFormat = _lpDecoder->getChannels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        // OpenAL copies the samples, so _pcm can be overwritten by the next chunk at once.
        alBufferData(nBuffer, nFormat, _pcm.data(),
                     static_cast<ALsizei>(nFrames * _lpDecoder->getChannels() * sizeof(int16_t)),
                     _lpDecoder->getFrequency());
        alSourceQueueBuffers(_nSource, 1, &nBuffer);
    }
}

/** Decodes one buffer's worth, going on at the start of the file while loops remain. */
int32_t KAudioPlayer::decodeChunk() {
    int32_t nChannels = _lpDecoder->getChannels();
    int32_t nFrames = 0;
    while (nFrames < kBufferFrames) {
        // After a rewind the same buffer is filled further, which is what closes the gap: if a
        // pass ends at frame 1000, the next read asks for 3096 frames behind it.
        int32_t nRead = _lpDecoder->read(_pcm.data() + static_cast<size_t>(nFrames) * nChannels, kBufferFrames - nFrames);
        if (nRead > 0) {
            nFrames += nRead;
            _bDecodedSinceRewind = true;
            continue;
        }
        // The end of a pass: a pass that gave nothing would loop for ever, so it ends the music.
        int32_t nLoopsLeft = _nLoopsLeft;
        if (nLoopsLeft == 0 || !_bDecodedSinceRewind || !_lpDecoder->rewind())
            break;
        // -1 is never counted down, so it loops for ever; 2 goes to 1 and then 0, three passes in
        // all.
        if (nLoopsLeft > 0)
            _nLoopsLeft = nLoopsLeft - 1;
        _bDecodedSinceRewind = false;
    }
    _nDecodedFrames += nFrames;
    return nFrames;
}
