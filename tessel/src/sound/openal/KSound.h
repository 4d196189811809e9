#pragma once
// Sound effects on OpenAL. A sample is a WAV or Ogg Vorbis image decoded whole into one audio
// buffer and played on up to 16 voices of its own; a stream is fed buffer by buffer from a
// caller's read function by the stream thread. Every sound sits in one of two process-wide
// lists (idle sounds and samples, playing streams) so that the audio session can suspend and
// resume them all. Without an audio device every call is a silent no-op.

#include "KObjectBase.h"

#include <cstdint>
#include <vector>

struct OggVorbis_File;
struct KSoundFeed;
struct KSoundRefill;

/** Called once when a stream starts playing, with the stream's user pointer. */
typedef void (*KSoundStreamStartCallback)(void *lpUserData);
/** Fills up to nBytes at lpDest; returns the bytes written, 0 at the end, below 0 on error. */
typedef int32_t (*KSoundStreamReadCallback)(void *lpUserData, unsigned char *lpDest, int32_t nBytes);

class KSoundBase : public KObjectListable {
public:
    ~KSoundBase() override = default;
    virtual bool loadSample(const char *lpszFileName, int32_t nVolume, bool bLoop, int32_t nVoices) = 0;
    virtual void playStream(bool bLoop) = 0;
    virtual void stopStream() = 0;
    virtual bool initStream(int32_t nChannels, int32_t nBitsPerSample, int32_t nFrequency,
                            KSoundStreamStartCallback lpStartCallback,
                            KSoundStreamReadCallback lpReadCallback, void *lpUserData,
                            int32_t nBufferSize) = 0;
    virtual void pause(bool bPause) = 0;
};

class KSound : public KSoundBase {
public:
    static constexpr int32_t kMaxVoices = 16;
    /** The name of an audio buffer or voice that does not exist. */
    static constexpr uint32_t kNoName = 0xFFFFFFFFu;
    /** Load formats of loadSampleFromPtr. */
    static constexpr int32_t kFormatWav = 0;
    static constexpr int32_t kFormatOgg = 1;

    KSound();
    ~KSound() override;
    KSound(const KSound &) = delete;
    KSound &operator=(const KSound &) = delete;

    /** Reads the whole file through the resource layer and loads it by its extension. */
    bool loadSample(const char *lpszFileName, int32_t nVolume, bool bLoop, int32_t nVoices) override;
    /** Decodes a WAV (0) or Ogg Vorbis (1) image; false on bad data. When OpenAL refuses the
     *  buffer or a voice the load still succeeds: the sound stays unloaded and silent, with a
     *  log line. The image stays the caller's. */
    bool loadSampleFromPtr(const unsigned char *lpImage, uint32_t nSize, int32_t nFormat, int32_t nVolume,
                           bool bLoop, int32_t nVoices);
    /** 0 for ".wav", 1 for ".ogg" (any case), else -1. */
    static int32_t detectFormat(const char *lpszFileName);

    void playSample();
    bool isPlaying();
    void setVolume(int32_t nVolume);
    int32_t getVolume() const { return _nVolume; }
    static float volumeToGain(int32_t nVolume);
    void pause(bool bPause) override;

    bool initStream(int32_t nChannels, int32_t nBitsPerSample, int32_t nFrequency,
                    KSoundStreamStartCallback lpStartCallback, KSoundStreamReadCallback lpReadCallback,
                    void *lpUserData, int32_t nBufferSize) override;
    void playStream(bool bLoop) override;
    void stopStream() override;

    bool isLoaded() const { return _bLoaded; }
    int32_t getVoiceCount() const { return _nVoices; }
    /** The OpenAL source of a voice, kNoName when there is none (for callers that inspect it). */
    uint32_t getVoiceName(int32_t nVoice) const {
        return nVoice >= 0 && nVoice < _nVoices ? _nSource[nVoice] : kNoName;
    }

    /** While set, playSample does nothing (sounds already playing go on). */
    static void disableSounds(bool bDisable);
    /** Interruptions: pause every playing stream and looping sample (one-shots are cut) and
     *  pause the device; resume brings back what suspend paused. */
    static void suspend();
    static void resume();
    /** At shutdown: stops the stream thread and every stream, frees every sound's audio objects
     *  and closes the device. The sound objects stay alive for their owners. */
    static void cleanup();

    /** Opens the default device and a context once; true when sound output is on. Without a
     *  device the result is false, one log line says so, and sound stays off until cleanup. */
    static bool initializeSound();
    /** True when the device is open and still connected (the audio route exists). */
    static bool isDeviceConnected();
    /** True while sound is initialised with a device. */
    static bool isSoundOn();

private:
    friend struct KSoundOggSource;

    void freeSound();
    /** Makes the buffer and the voices; when OpenAL refuses one, logs it and leaves the sound
     *  unloaded (silent). */
    void makeSampleVoices(const std::vector<unsigned char> &pcm, int32_t nVolume, bool bLoop, int32_t nVoices);
    bool makeVoice(uint32_t &nSource);
    void deleteVoices();
    void applyGain();
    bool decodeOgg(const unsigned char *lpImage, uint32_t nSize, std::vector<unsigned char> &pcm);
    bool openOgg(const unsigned char *lpImage, uint32_t nSize);
    bool readOgg(std::vector<unsigned char> &pcm);
    void closeOgg();

    bool setupStream();
    void stopStreamLocked();
    // Feeding streams; the read function is called without the sound lock (KSoundStream.cpp).
    KSoundFeed beginFeed();
    void endFeed();
    void waitForFeeds() const;
    static int32_t readPacket(const KSoundFeed &feed);
    void takeProcessedBuffers(std::vector<KSoundRefill> &refills);
    static KSound *findPlay(KSound *lpSound, uint64_t nPlay);
    static void refillBuffer(KSound *lpSound, uint64_t nPlay, uint32_t nBuffer);
    void settleStream();
    static void streamThreadMain(void *lpUser, int32_t nParam);
    static void startStreamThread();
    static void stopStreamThread();
    static void cleanupSound();

    int32_t _nStreamBufferSize = 32768;
    OggVorbis_File *_lpVorbisFile = nullptr;
    int32_t _nFormat = 0;
    int32_t _nFrequency = 0;
    uint32_t _nBuffer[2] = {kNoName, kNoName};
    uint32_t _nSource[kMaxVoices];
    bool _bVoicePaused[kMaxVoices] = {};
    bool _bLoaded = false;
    bool _bPaused = false;
    bool _bSuspendPaused = false;
    bool _bLoop = false;
    int32_t _nVolume = 100;
    int32_t _nVoices = 0;
    bool _bStream = false;
    bool _bStreamPlaying = false;
    bool _bStreamLoop = false;
    bool _bStreamEnded = false;
    /** Which play of the stream this is (0 before the first). */
    uint64_t _nPlay = 0;
    /** Read functions of this stream running now; guarded by the feed lock of KSoundStream.cpp. */
    int32_t _nFeeds = 0;

    const unsigned char *_lpData = nullptr;
    uint32_t _nDataSize = 0;
    uint32_t _nDataPos = 0;

    unsigned char *_lpStreamBuffer = nullptr;
    KSoundStreamStartCallback _lpStartCallback = nullptr;
    KSoundStreamReadCallback _lpReadCallback = nullptr;
    void *_lpUserData = nullptr;
};
