// One sound: construction and destruction, loading a sample into its buffer and voices,
// playing, volume and pausing. Every change of a sound's audio objects happens under the
// sound lock, so that the audio session may walk all sounds while the loader thread loads.

#include "KSound.h"

#include "KQRN.h"
#include "KResource.h"
#include "KSoundInternal.h"
#include "KSoundWav.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <strings.h>

using namespace KSoundInternal;

namespace {

// Anything but 1 channel counts as stereo and anything but 8 bits as 16, so callers must pass only
// formats they have already accepted.
ALenum alFormatOf(int32_t nChannels, int32_t nBitsPerSample) {
    if (nChannels == 1)
        return nBitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return nBitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

} // namespace

KSound::KSound() {
    initializeSound();
    // The voice names have no initialiser in the class, and deleteVoices() takes every value but
    // kNoName for a real source. They must be set before the sound joins the list, where other
    // threads can reach it.
    for (uint32_t &nSource : _nSource)
        nSource = kNoName;
    _lpVorbisFile = new OggVorbis_File();
    KSysLockGuard guard(soundLock());
    sounds().addToTail(this);
}

KSound::~KSound() {
    {
        KSysLockGuard guard(soundLock());
        // The flag tells which list holds the sound. It is cleared before freeSound(), because
        // stopStreamLocked() would otherwise put the dying sound back into sounds().
        if (_bStreamPlaying) {
            _bStreamPlaying = false;
            streams().remove(this);
        } else {
            sounds().remove(this);
        }
        freeSound();
    }
    delete _lpVorbisFile;
}

int32_t KSound::detectFormat(const char *lpszFileName) {
    // Only the text after the last dot counts: "a.b.OGG" gives 1, while "x.wav/readme" gives -1
    // because ".wav/readme" matches nothing.
    const char *lpszDot = lpszFileName ? strrchr(lpszFileName, '.') : nullptr;
    if (!lpszDot)
        return -1;
    if (strcasecmp(lpszDot, ".wav") == 0)
        return kFormatWav;
    if (strcasecmp(lpszDot, ".ogg") == 0)
        return kFormatOgg;
    return -1;
}

bool KSound::loadSample(const char *lpszFileName, int32_t nVolume, bool bLoop, int32_t nVoices) {
    unsigned char *lpImage = nullptr;
    uint32_t nSize = 0;
    if (!lpszFileName || !KResource::loadResource(lpszFileName, lpImage, nSize)) {
        KQRN::logMessage("Sound: cannot read '%s'", lpszFileName ? lpszFileName : "(null)");
        return false;
    }
    bool bLoaded = loadSampleFromPtr(lpImage, nSize, detectFormat(lpszFileName), nVolume, bLoop, nVoices);
    // The image can go whether or not the load worked: the samples were decoded into a separate
    // vector, and closeOgg() drops the sound's pointer to it.
    delete[] lpImage;
    return bLoaded;
}

bool KSound::loadSampleFromPtr(const unsigned char *lpImage, uint32_t nSize, int32_t nFormat, int32_t nVolume,
                               bool bLoop, int32_t nVoices) {
    {
        KSysLockGuard guard(soundLock());
        // The old sound is released before the new data is examined, so a failed load leaves the
        // object empty rather than with its former sample.
        freeSound();
    }
    // Decoding runs outside the lock: it may take a while on the loader thread.
    KSoundPcm pcm;
    if (nFormat == kFormatWav) {
        if (!KSoundWav::readWav(lpImage, nSize, pcm))
            return false;
    } else if (nFormat == kFormatOgg) {
        pcm.nBitsPerSample = 16;
        if (!decodeOgg(lpImage, nSize, pcm.data))
            return false;
        // openOgg() left the format in the sound's own fields; copying it into pcm lets both
        // formats share the code below.
        pcm.nChannels = _nFormat == AL_FORMAT_MONO16 ? 1 : 2;
        pcm.nFrequency = _nFrequency;
    } else {
        KQRN::logMessage("Sound: unknown sample format %d", nFormat);
        return false;
    }

    KSysLockGuard guard(soundLock());
    _nFormat = alFormatOf(pcm.nChannels, pcm.nBitsPerSample);
    _nFrequency = pcm.nFrequency;
    // Limits the count to the size of _nSource: 20 becomes 16 and -3 becomes 0.
    _nVoices = nVoices < 0 ? 0 : (nVoices > kMaxVoices ? kMaxVoices : nVoices);
    _nVolume = nVolume;
    _bLoop = bLoop;
    // _bLoaded is still false from freeSound(), so playSample() returns early even though _nVoices
    // keeps the requested count.
    if (!isSoundOn())
        return true; // sound is off: the sample stays silent
    // A device that refuses the buffer or a voice (a busy one) leaves the sample silent: the load
    // itself succeeded, and the game goes on.
    makeSampleVoices(pcm.data, nVolume, bLoop, _nVoices);
    return true;
}

void KSound::makeSampleVoices(const std::vector<unsigned char> &pcm, int32_t nVolume, bool bLoop, int32_t nVoices) {
    // OpenAL holds an error until it is read, so an old one must be cleared or the check below
    // would blame it on alGenBuffers.
    clearAlError();
    ALuint nBuffer = 0;
    alGenBuffers(1, &nBuffer);
    if (alGetError() != AL_NO_ERROR) {
        KQRN::logMessage("Sound: OpenAL refused a sample buffer; the sample stays silent");
        _nVoices = 0;
        return;
    }
    alBufferData(nBuffer, _nFormat, pcm.data(), static_cast<ALsizei>(pcm.size()), _nFrequency);
    if (alGetError() != AL_NO_ERROR) {
        KQRN::logMessage("Sound: OpenAL refused the sample data (%zu bytes at %d Hz); the sample stays silent",
                         pcm.size(), _nFrequency);
        alDeleteBuffers(1, &nBuffer);
        _nVoices = 0;
        return;
    }
    _nBuffer[0] = nBuffer;
    // Set before the voices exist. From here _nVoices grows with each voice made, so it never
    // counts a missing source, and a refusal halfway is undone by freeSound(), which deletes the
    // buffer and the voices made so far.
    _bLoaded = true;
    _nVoices = 0;
    for (int32_t i = 0; i < nVoices; i++) {
        if (!makeVoice(_nSource[i])) {
            KQRN::logMessage("Sound: OpenAL refused voice %d of a sample; the sample stays silent", i);
            freeSound();
            return;
        }
        _nVoices = i + 1;
        alSourcei(_nSource[i], AL_BUFFER, static_cast<ALint>(nBuffer));
        alSourcei(_nSource[i], AL_LOOPING, bLoop ? AL_TRUE : AL_FALSE);
        alSourcef(_nSource[i], AL_GAIN, volumeToGain(nVolume));
    }
}

// Places the source at the listener, moving with it and without distance attenuation, so only the
// gain decides its loudness. nSource is written only on success and otherwise keeps its kNoName.
bool KSound::makeVoice(uint32_t &nSource) {
    clearAlError();
    ALuint nName = 0;
    alGenSources(1, &nName);
    if (alGetError() != AL_NO_ERROR)
        return false;
    alSource3f(nName, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(nName, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSource3f(nName, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
    alSourcef(nName, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(nName, AL_SOURCE_RELATIVE, AL_TRUE);
    nSource = nName;
    return true;
}

// Goes through all 16 slots instead of _nVoices, so that sources are found whatever the count
// says. Each is stopped and detached from its buffer first, because OpenAL refuses to delete a
// buffer that a source still uses.
void KSound::deleteVoices() {
    for (int32_t i = 0; i < kMaxVoices; i++) {
        if (_nSource[i] != kNoName) {
            ALuint nName = _nSource[i];
            alSourceStop(nName);
            alSourcei(nName, AL_BUFFER, 0);
            alDeleteSources(1, &nName);
            _nSource[i] = kNoName;
        }
        _bVoicePaused[i] = false;
    }
    _nVoices = 0;
}

// Brings the sound back to its empty state; calling it on an empty sound does no harm. Callers may
// already hold the lock, which is recursive. Volume, loop flag and format are left as they were.
void KSound::freeSound() {
    KSysLockGuard guard(soundLock());
    // Must come first: it needs the source and _bStream intact, and it waits for a running read
    // function, which may still be writing to the stream buffer deleted below.
    if (_bStream)
        stopStreamLocked();
    _bStream = false;
    _bStreamEnded = false;
    clearAlError();
    deleteVoices();
    for (uint32_t &nBuffer : _nBuffer) {
        if (nBuffer != kNoName) {
            ALuint nName = nBuffer;
            alDeleteBuffers(1, &nName);
            nBuffer = kNoName;
        }
    }
    clearAlError();
    _bLoaded = false;
    _bPaused = false;
    _bSuspendPaused = false;
    delete[] _lpStreamBuffer;
    _lpStreamBuffer = nullptr;
    _lpStartCallback = nullptr;
    _lpReadCallback = nullptr;
    _lpUserData = nullptr;
}

// Starts the first voice that is not playing. With three voices and 0 and 1 busy, voice 2 plays;
// when all are busy nVoice stays 0, so voice 0 is cut off and starts again.
void KSound::playSample() {
    KSysLockGuard guard(soundLock());
    if (!_bLoaded || _bPaused || g_bSoundSuspended || g_bSoundDisabled || _nVoices <= 0)
        return;
    setVolume(_nVolume);
    int32_t nVoice = 0;
    for (int32_t i = 0; i < _nVoices; i++) {
        ALint nState = AL_STOPPED;
        alGetSourcei(_nSource[i], AL_SOURCE_STATE, &nState);
        if (nState != AL_PLAYING) {
            nVoice = i;
            break;
        }
    }
    alSourceStop(_nSource[nVoice]);
    alSourceRewind(_nSource[nVoice]);
    alSourcePlay(_nSource[nVoice]);
}

bool KSound::isPlaying() {
    KSysLockGuard guard(soundLock());
    if (!_bLoaded || _bPaused || g_bSoundSuspended)
        return false;
    // A stream goes by its flag, not by its source, which may stop briefly when its buffers run
    // dry before the stream thread restarts it.
    if (_bStream)
        return _bStreamPlaying;
    for (int32_t i = 0; i < _nVoices; i++) {
        ALint nState = AL_STOPPED;
        alGetSourcei(_nSource[i], AL_SOURCE_STATE, &nState);
        if (nState == AL_PLAYING)
            return true;
    }
    return false;
}

float KSound::volumeToGain(int32_t nVolume) {
    if (nVolume < 0)
        return 0.0f;
    if (nVolume > 100)
        return 1.0f;
    return static_cast<float>(nVolume) / 100.0f;
}

// The value is stored unclamped, so getVolume() returns what was set: 150 stays 150 while the gain
// is 1.0. An unloaded sound just remembers it.
void KSound::setVolume(int32_t nVolume) {
    KSysLockGuard guard(soundLock());
    _nVolume = nVolume;
    if (_bLoaded)
        applyGain();
}

void KSound::applyGain() {
    int32_t nGlobal = _bStream ? g_nGlobalStreamVolume : g_nGlobalSampleVolume;
    // Percent of percent in whole numbers: volume 80 with a global 100 gives 80, a gain of 0.8.
    float fGain = volumeToGain(_nVolume * nGlobal / 100);
    for (int32_t i = 0; i < _nVoices; i++)
        alSourcef(_nSource[i], AL_GAIN, fGain);
}

void KSound::pause(bool bPause) {
    KSysLockGuard guard(soundLock());
    if (!_bLoaded)
        return;
    if (!bPause) {
        if (!_bPaused || (_bStream && !_bStreamPlaying))
            return;
        // Only voices that the pause found playing are restarted; idle or finished ones stay
        // silent.
        for (int32_t i = 0; i < _nVoices; i++) {
            if (_bVoicePaused[i])
                alSourcePlay(_nSource[i]);
            _bVoicePaused[i] = false;
        }
        _bPaused = false;
        return;
    }
    if (g_bSoundSuspended || _bPaused)
        return;
    if (!_bStream && !_bLoop) {
        // A one-shot sample is cut, not held.
        for (int32_t i = 0; i < _nVoices; i++) {
            alSourceStop(_nSource[i]);
            _bVoicePaused[i] = false;
        }
        return;
    }
    if (_bStream && !_bStreamPlaying)
        return;
    for (int32_t i = 0; i < _nVoices; i++) {
        ALint nState = AL_STOPPED;
        alGetSourcei(_nSource[i], AL_SOURCE_STATE, &nState);
        // Remembers which voices were sounding, for the resume branch above.
        _bVoicePaused[i] = nState == AL_PLAYING;
        if (_bVoicePaused[i])
            alSourcePause(_nSource[i]);
    }
    // Set for a looping sample even if no voice was playing, and playSample() then does nothing
    // until pause(false).
    _bPaused = true;
}
