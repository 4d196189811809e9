#pragma once
// Test helpers for sound: generated tones encoded the way the game's data is (Ogg Vorbis,
// gapless MP3), the OpenAL Soft device chosen through its environment, a reader for the WAV
// files that the wave device writes, and a capture of the engine log.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace soundtest {

constexpr int kRate = 44100;

/** A sine tone of nFrames mono 16-bit samples. */
std::vector<int16_t> sineTone(double fFrequency, int nRate, int nFrames, double fAmplitude = 0.5);
/** One RIFF chunk (padded to an even length); nLengthOverride >= 0 writes that length instead. */
std::vector<uint8_t> wavChunk(const char *lpszId, const std::vector<uint8_t> &body, int64_t nLengthOverride = -1);
/** A "fmt " chunk; nTag 1 is PCM. */
std::vector<uint8_t> wavFormatChunk(int nChannels, int nRate, int nBits, int nTag = 1);
/** "RIFF", its size, "WAVE" and the chunks. */
std::vector<uint8_t> riffImage(std::initializer_list<std::vector<uint8_t>> chunks);
/** A mono 16-bit WAV image of a tone. */
std::vector<uint8_t> toneWav(double fFrequency, int nRate, int nFrames);

/** Encodes a mono tone at kRate as stereo MP3 with the gapless tag. */
std::vector<uint8_t> mp3Tone(double fFrequency, int nFrames);
/** Encodes a mono tone at kRate as Ogg Vorbis. */
std::vector<uint8_t> oggTone(double fFrequency, int nFrames);
/** An ID3v2 tag of text frames (frame id, text: "TIT2" title, "TPE1" artist, "TALB" album) to
 *  put before an MP3 song: version 2.3 with ISO-8859-1 texts, or version 2.4 with UTF-8 texts
 *  when bUtf8. */
std::vector<uint8_t> id3Tag(std::initializer_list<std::pair<const char *, std::string>> frames, bool bUtf8 = false);

/** Chooses OpenAL Soft's driver before the first device opens ("null", "wave", or a name that
 *  exists nowhere for no device at all). The wave device writes 16-bit stereo at kRate into
 *  lpszWaveFile. */
void useOpenAlDriver(const char *lpszDriver, const std::string &waveFile = "");

/** Seconds of sound the current OpenAL device has mixed since it opened, by its own clock; -1
 *  without a device. A device on a busy machine falls behind and catches up in a burst, so what
 *  it has played is told by this clock, not by the time that went by. */
double deviceSeconds();
/** Waits until the device's clock reaches fSeconds; false when it did not within 20 seconds. */
bool waitForDevice(double fSeconds);

/** The samples of a 16-bit PCM WAV file, first channel only; empty when unreadable. */
std::vector<int16_t> readWaveChannel(const std::string &path, int *lpRate = nullptr);
/** Root mean square of a range of samples (clamped to the vector). */
double rms(const std::vector<int16_t> &samples, size_t nStart, size_t nCount);
/** Power of one frequency in a range relative to the range's total power (0..1). */
double toneShare(const std::vector<int16_t> &samples, size_t nStart, size_t nCount, double fFrequency, int nRate);

/** Sends the engine log into a file of its own while it lives. */
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;
    /** How many log lines so far contain the text. */
    int count(const std::string &text) const;

private:
    std::string _szPath;
    int _nSkippedLines = 0;
};

} // namespace soundtest
