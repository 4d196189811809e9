// Measures the music player on OpenAL Soft's null device with a 60-second MP3: the CPU time
// that decoding takes per second of music, the CPU time that streaming adds to an idle mixer,
// and the peak memory above the program's baseline while a track streams. Prints each figure
// against its limit (1% of one core, 4 MiB).
//
//   bench_music_stream [seconds to stream, default 10; 60 streams the whole track]

#include "KAudioPlayer.h"
#include "KMp3Decoder.h"
#include "KSound.h"
#include "SoundTestKit.h"
#include "TestSupport.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int kTrackSeconds = 60;
constexpr double kCpuLimit = 0.01;
constexpr double kMemoryLimitKiB = 4096.0;

double processCpuSeconds() {
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double threadCpuSeconds() {
    struct timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/** A field of /proc/self/status in KiB ("VmRSS", "VmHWM"). */
long statusKiB(const char *lpszField) {
    std::ifstream status("/proc/self/status");
    std::string line;
    std::string prefix = std::string(lpszField) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

/** Starts the peak resident size afresh from the current one. */
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void report(const char *lpszWhat, double fValue, double fLimit, const char *lpszUnit) {
    printf("%-44s %10.3f %-6s limit %8.3f  ratio %.3f\n", lpszWhat, fValue, lpszUnit, fLimit, fValue / fLimit);
}

} // namespace

int main(int argc, char **argv) {
    int nStreamSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
    if (nStreamSeconds < 1 || nStreamSeconds > kTrackSeconds)
        nStreamSeconds = 10;
    soundtest::useOpenAlDriver("null");

    orvtest::TempDir folder;
    std::string path = folder.file("track.mp3");
    std::vector<uint8_t> mp3 = soundtest::mp3Tone(441.0, soundtest::kRate * kTrackSeconds);
    if (mp3.empty() || !orvtest::writeFile(path, mp3.data(), mp3.size())) {
        fprintf(stderr, "music_stream: cannot make the test track\n");
        return 1;
    }

    // Decoding alone, on this thread.
    KMp3Decoder decoder;
    if (!decoder.open(path.c_str())) {
        fprintf(stderr, "music_stream: cannot open the test track\n");
        return 1;
    }
    std::vector<int16_t> chunk(static_cast<size_t>(KAudioPlayer::kBufferFrames) * decoder.getChannels());
    double fStart = threadCpuSeconds();
    int64_t nFrames = 0;
    while (int32_t nRead = decoder.read(chunk.data(), KAudioPlayer::kBufferFrames))
        nFrames += nRead;
    double fDecodeCpu = threadCpuSeconds() - fStart;
    double fMusicSeconds = static_cast<double>(nFrames) / decoder.getFrequency();
    decoder.close();

    // The mixer idling, then the same time with the track streaming.
    if (!KSound::initializeSound()) {
        fprintf(stderr, "music_stream: no OpenAL null device\n");
        return 1;
    }
    auto streamFor = [](int nSeconds) { std::this_thread::sleep_for(std::chrono::seconds(nSeconds)); };
    double fIdleStart = processCpuSeconds();
    streamFor(nStreamSeconds);
    double fIdleCpu = processCpuSeconds() - fIdleStart;

    KAudioPlayer player;
    player.open(path.c_str());
    resetPeakMemory();
    long nBaselineKiB = statusKiB("VmRSS");
    double fPlayStart = processCpuSeconds();
    player.play();
    streamFor(nStreamSeconds);
    double fPlayCpu = processCpuSeconds() - fPlayStart;
    long nPeakKiB = statusKiB("VmHWM");
    bool bPlayed = player.isPlaying();
    player.stop();
    KSound::cleanup();

    printf("music_stream: %.1f s track, %d s streamed on the null device%s\n", fMusicSeconds, nStreamSeconds,
           bPlayed ? "" : " (the player had stopped!)");
    report("decoding, CPU share of one core", fDecodeCpu / fMusicSeconds, kCpuLimit, "");
    report("streaming over an idle mixer, CPU share", (fPlayCpu - fIdleCpu) / nStreamSeconds, kCpuLimit, "");
    printf("%-44s %10.3f\n", "  (idle mixer alone, CPU share)", fIdleCpu / nStreamSeconds);
    report("peak memory above the baseline", static_cast<double>(nPeakKiB - nBaselineKiB), kMemoryLimitKiB, "KiB");
    return bPlayed ? 0 : 1;
}
