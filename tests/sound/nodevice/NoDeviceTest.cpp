// With no audio device (alcOpenDevice fails), sound is off: one log line says so, loads still
// check their data, and every play, pause, stream and music call does nothing.

#include "KAudioPlayer.h"
#include "KSound.h"
#include "SoundTestKit.h"
#include "TesselAudioSession.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A driver list naming no driver that exists: OpenAL Soft then has no device to open.
const bool g_bNoDevice = (soundtest::useOpenAlDriver("no-such-driver"), true);

TEST(NoDevice, EverySoundCallIsASilentNoOp) {
    ASSERT_TRUE(g_bNoDevice);
    soundtest::LogCapture log;
    KSound first;
    KSound second;
    EXPECT_EQ(log.count("Sound: no audio device, sound is off"), 1);
    EXPECT_FALSE(KSound::isSoundOn());

    std::vector<uint8_t> wav = soundtest::toneWav(440.0, 22050, 2205);
    EXPECT_TRUE(first.loadSampleFromPtr(wav.data(), static_cast<uint32_t>(wav.size()), KSound::kFormatWav, 100, true, 4));
    EXPECT_FALSE(second.loadSampleFromPtr(wav.data(), 16, KSound::kFormatWav, 100, false, 1)); // bad data is still bad
    first.setVolume(50);
    first.playSample();
    EXPECT_FALSE(first.isPlaying());
    first.pause(true);
    first.pause(false);
    KSound::suspend();
    KSound::resume();
    EXPECT_FALSE(first.isPlaying());

    EXPECT_TRUE(second.initStream(1, 16, 22050, nullptr,
                                  [](void *, unsigned char *, int32_t nBytes) { return nBytes; }, nullptr, 1024));
    second.playStream(true);
    EXPECT_FALSE(second.isPlaying());
    second.stopStream();
    EXPECT_EQ(log.count("Sound: no audio device"), 1);
}

TEST(NoDevice, MusicAndTheSessionStaySilent) {
    orvtest::TempDir folder;
    std::vector<uint8_t> mp3 = soundtest::mp3Tone(441.0, 4410);
    std::string path = folder.file("title.mp3");
    ASSERT_TRUE(orvtest::writeFile(path, mp3.data(), mp3.size()));
    KAudioPlayer player;
    player.open(path.c_str());
    EXPECT_FALSE(player.play());
    EXPECT_FALSE(player.isPlaying());
    player.setVolume(0.5f);
    player.pause();
    player.stop();

    soundtest::LogCapture log;
    TesselAudioSession::initialize();
    TesselAudioSession::updateAudioRoute(); // no device, no route: nothing changes
    TesselAudioSession::suspend();
    TesselAudioSession::resume();
    TesselAudioSession::destroy();
    EXPECT_EQ(log.count("Sound: route change"), 0);
    EXPECT_EQ(log.count("Sound: audio session interrupted"), 1);
}

} // namespace
