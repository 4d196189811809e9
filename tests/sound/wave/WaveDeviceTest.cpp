// Sound heard for real: OpenAL Soft's wave device writes the mix into a WAV file, in real time,
// and the tests look for their tone in it, and for silence where nothing should sound.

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
    {
        KSound tone;
        std::vector<uint8_t> wav = soundtest::toneWav(440.0, soundtest::kRate, soundtest::kRate);
        ASSERT_TRUE(tone.loadSampleFromPtr(wav.data(), static_cast<uint32_t>(wav.size()), KSound::kFormatWav, 100,
                                           false, 1));
        ASSERT_TRUE(KSound::isSoundOn());
        tone.playSample();
        sleepMs(300);
        tone.pause(true); // a one-shot sample is cut
        sleepMs(300);
    }
    std::vector<int16_t> samples = recording();
    Sounding sounding = findSound(samples);
    ASSERT_GT(sounding.nEnd, sounding.nStart);
    size_t nLength = sounding.nEnd - sounding.nStart;
    // About the 300 ms it played before the stop, not the whole second of the sample.
    EXPECT_GT(nLength, soundtest::kRate / 5);
    EXPECT_LT(nLength, soundtest::kRate * 8 / 10);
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
    {
        KAudioPlayer player;
        ASSERT_TRUE(player.open(path.c_str()));
        player.setNumberOfLoops(2);
        ASSERT_TRUE(player.play());
        for (int i = 0; i < 300 && player.isPlaying(); i++)
            sleepMs(10);
        EXPECT_FALSE(player.isPlaying());
        sleepMs(100);
    }
    std::vector<int16_t> samples = recording();
    Sounding sounding = findSound(samples);
    ASSERT_GT(sounding.nEnd, sounding.nStart);
    // Three passes, back to back: no window inside drops towards silence.
    EXPECT_NEAR(static_cast<double>(sounding.nEnd - sounding.nStart), 3.0 * kFrames, 3.0 * kWindow);
    double fSteady = soundtest::rms(samples, sounding.nStart + kWindow, kFrames / 2);
    for (size_t nPos = sounding.nStart + kWindow; nPos + 2 * kWindow < sounding.nEnd; nPos += kWindow / 2)
        ASSERT_GT(soundtest::rms(samples, nPos, kWindow / 2), fSteady * 0.7) << "dip at frame " << nPos;
}

} // namespace
