// Sound heard for real: OpenAL Soft's wave device writes the mix into a WAV file, in real time,
// and the tests look for their tone in it, and for silence where nothing should sound. They
// wait on the device's own clock, since a busy machine's mixer runs late and catches up.

#include "KAudioPlayer.h"
#include "KSound.h"
#include "SoundTestKit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

std::string waveFilePath() {
    static const std::string path = "/tmp/orv-wave-" + std::to_string(getpid()) + ".wav";
    return path;
}

const bool g_bWaveDevice = (soundtest::useOpenAlDriver("wave", waveFilePath()), true);

constexpr size_t kWindow = soundtest::kRate / 100; // 10 ms
constexpr double kSilence = 30.0;

/** The frames from the first to the last window that is not silent. */
struct Sounding {
    size_t nStart = 0;
    size_t nEnd = 0;
};

Sounding findSound(const std::vector<int16_t> &samples) {
    Sounding sounding;
    bool bFound = false;
    for (size_t nPos = 0; nPos + kWindow <= samples.size(); nPos += kWindow) {
        if (soundtest::rms(samples, nPos, kWindow) < kSilence)
            continue;
        if (!bFound)
            sounding.nStart = nPos;
        bFound = true;
        sounding.nEnd = nPos + kWindow;
    }
    return sounding;
}

/** Closes the device so that the file is complete, and reads what was played. */
std::vector<int16_t> recording() {
    KSound::cleanup();
    int nRate = 0;
    std::vector<int16_t> samples = soundtest::readWaveChannel(waveFilePath(), &nRate);
    EXPECT_EQ(nRate, soundtest::kRate);
    unlink(waveFilePath().c_str());
    return samples;
}

void sleepMs(int nMilliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
}

TEST(WaveDevice, ToneIsHeardAndSilenceFollowsTheStop) {
    ASSERT_TRUE(g_bWaveDevice);
    constexpr size_t kToneFrames = soundtest::kRate * 3u;
    double fBeforePlay = 0.0;
    double fCut = 0.0;
    {
        KSound tone;
        std::vector<uint8_t> wav = soundtest::toneWav(440.0, soundtest::kRate, static_cast<int>(kToneFrames));
        ASSERT_TRUE(tone.loadSampleFromPtr(wav.data(), static_cast<uint32_t>(wav.size()), KSound::kFormatWav, 100,
                                           false, 1));
        ASSERT_TRUE(KSound::isSoundOn());
        fBeforePlay = soundtest::deviceSeconds();
        ASSERT_GE(fBeforePlay, 0.0);
        tone.playSample();
        ASSERT_TRUE(soundtest::waitForDevice(soundtest::deviceSeconds() + 0.3));
        tone.pause(true); // a one-shot sample is cut
        fCut = soundtest::deviceSeconds();
        ASSERT_TRUE(soundtest::waitForDevice(fCut + 0.3));
    }
    std::vector<int16_t> samples = recording();
    Sounding sounding = findSound(samples);
    ASSERT_GT(sounding.nEnd, sounding.nStart);
    size_t nLength = sounding.nEnd - sounding.nStart;
    // About the 300 ms the device played before the stop: no more than it mixed from the play to
    // the cut (with a mixing period and a window of room at each end), far from the whole tone.
    EXPECT_GT(nLength, soundtest::kRate / 5u);
    EXPECT_LE(nLength, static_cast<size_t>((fCut - fBeforePlay + 0.1) * soundtest::kRate));
    EXPECT_LT(nLength, kToneFrames * 8 / 10);
    EXPECT_GT(soundtest::toneShare(samples, sounding.nStart + kWindow, nLength - 2 * kWindow, 440.0, soundtest::kRate),
              0.9);
    EXPECT_GT(samples.size() - sounding.nEnd, soundtest::kRate / 10u); // silence after the stop
}

TEST(WaveDevice, MusicLoopsWithoutAGap) {
    constexpr int kFrames = 11000; // a quarter second of 441 Hz: a whole number of periods
    orvtest::TempDir folder;
    std::vector<uint8_t> mp3 = soundtest::mp3Tone(441.0, kFrames);
    std::string path = folder.file("loop.mp3");
    ASSERT_TRUE(orvtest::writeFile(path, mp3.data(), mp3.size()));
    // A run in which the machine starved the player or the device's mixer ran dry and has a gap
    // that the player counts and that is no fault of the loop: such a run is played again.
    constexpr int kRuns = 3;
    for (int nRun = 1;; nRun++) {
        int64_t nUnderruns = 0;
        {
            KAudioPlayer player;
            ASSERT_TRUE(player.open(path.c_str()));
            player.setNumberOfLoops(2);
            ASSERT_TRUE(player.play());
            for (int i = 0; i < 2000 && player.isPlaying(); i++)
                sleepMs(10);
            EXPECT_FALSE(player.isPlaying());
            ASSERT_TRUE(soundtest::waitForDevice(soundtest::deviceSeconds() + 0.1));
            nUnderruns = player.getUnderruns();
        }
        std::vector<int16_t> samples = recording();
        if (nUnderruns > 0 && nRun < kRuns)
            continue;
        EXPECT_EQ(nUnderruns, 0) << "the queue ran dry in each of " << kRuns << " runs";
        Sounding sounding = findSound(samples);
        ASSERT_GT(sounding.nEnd, sounding.nStart);
        // Three passes, back to back: no window inside drops towards silence.
        EXPECT_NEAR(static_cast<double>(sounding.nEnd - sounding.nStart), 3.0 * kFrames, 3.0 * kWindow);
        double fSteady = soundtest::rms(samples, sounding.nStart + kWindow, kFrames / 2);
        for (size_t nPos = sounding.nStart + kWindow; nPos + 2 * kWindow < sounding.nEnd; nPos += kWindow / 2)
            ASSERT_GT(soundtest::rms(samples, nPos, kWindow / 2), fSteady * 0.7) << "dip at frame " << nPos;
        break;
    }
}

} // namespace
