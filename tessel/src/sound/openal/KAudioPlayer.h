#pragma once
// The system audio player of this platform: plays one MP3 or Ogg Vorbis file from disk on an
// OpenAL source, streamed through a few small buffers that a worker thread decodes and refills,
// so that the main thread never decodes and memory stays bounded whatever the track's length.
// Loops run without a gap. With no audio device every call is a silent no-op.

#include "KObjectBase.h"
#include "KMusicDecoder.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class KAudioPlayer : public KObjectBase {
public:
    /** Buffers queued on the source, and the frames decoded into each. */
    static constexpr int32_t kBufferCount = 4;
    static constexpr int32_t kBufferFrames = 4096;

    KAudioPlayer();
    ~KAudioPlayer() override;
    KAudioPlayer(const KAudioPlayer &) = delete;
    KAudioPlayer &operator=(const KAudioPlayer &) = delete;

    /** Opens an MP3 or Ogg Vorbis file (stopping what played before); false with a log line
     *  when it cannot be played. */
    bool open(const char *lpszPath);
    /** Starts, or resumes after pause, or starts again after the end; false when nothing is
     *  open or sound is off. */
    bool play();
    /** Holds the music where it is; play resumes it. */
    void pause();
    /** Stops and goes back to the beginning. */
    void stop();
    /** 0.0 to 1.0 (clamped). */
    void setVolume(float fVolume);
    float getVolume() const;
    /** How often the track repeats after its first pass: -1 for ever, 0 not at all. */
    void setNumberOfLoops(int32_t nLoops);
    /** True from play until pause, stop or the end of the last pass. */
    bool isPlaying() const;
    /** True once the last pass has played to its end (until the next play or stop). */
    bool hasFinished() const;
    /** The open file's title, artist and album tags; empty where there is none. */
    void getTags(std::string &szTitle, std::string &szArtist, std::string &szAlbum) const;

    /** Frames decoded since the last start (it shows how far decoding runs ahead). */
    int64_t getDecodedFrames() const { return _nDecodedFrames; }
    /** Refill passes the worker has completed since the player was made: a caller that changed
     *  something waits for two more to know that the worker has seen the change. */
    int64_t getRefillPasses() const { return _nRefillPasses; }
    /** Times the queue ran dry while the music played, so that it was silent for a moment
     *  before the worker started it again (a starved worker, or a mixer that ran late and
     *  caught up faster than the queue was refilled). */
    int64_t getUnderruns() const { return _nUnderruns; }

    /** Stops every player and frees its OpenAL objects before the device closes. */
    static void releaseAll();

private:
    bool makeAlObjects();
    void freeAlObjects();
    void startWorker();
    void stopWorker();
    void rewindStream();
    void workerMain();
    void refill();
    int32_t decodeChunk();

    /** Never null; chosen by open for each file. */
    std::unique_ptr<KMusicDecoder> _lpDecoder = KMusicDecoder::forFile(nullptr);
    std::string _szTitle, _szArtist, _szAlbum;
    bool _bOpen = false;
    std::vector<int16_t> _pcm;

    mutable std::mutex _mutex; // guards the OpenAL objects, the flags and the free buffers
    std::condition_variable _wake;
    std::thread _worker;
    bool _bQuit = false;
    bool _bPaused = false;
    bool _bEndOfData = false;
    std::atomic<bool> _bPlaying{false};
    std::atomic<bool> _bFinished{false};
    uint32_t _nSource = 0;
    uint32_t _nBuffers[kBufferCount] = {};
    std::vector<uint32_t> _freeBuffers;
    float _fVolume = 1.0f;
    std::atomic<int32_t> _nLoops{0};
    std::atomic<int32_t> _nLoopsLeft{0};
    bool _bDecodedSinceRewind = false;
    std::atomic<int64_t> _nDecodedFrames{0};
    std::atomic<int64_t> _nRefillPasses{0};
    std::atomic<int64_t> _nUnderruns{0};
    bool _bSourceStarted = false; // by this worker: a later start follows an underrun
};
