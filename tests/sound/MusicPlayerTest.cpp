// The MP3 music player on the null device: gapless decoding, play / pause / stop / end,
// decoding that stays a few buffers ahead of playback, and files that are no MP3 at all.

#include "KAudioPlayer.h"
#include "KMp3Decoder.h"
#include "KSound.h"
#include "SoundTestKit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <random>
#include <thread>

namespace {

/** A tone of a whole number of periods (441 Hz: 100 samples each), so that it loops cleanly. */
constexpr double kLoopTone = 441.0;

class MusicPlayer : public testing::Test {
protected:
    std::string writeMp3(const char *lpszName, int nFrames) {
        std::vector<uint8_t> mp3 = soundtest::mp3Tone(kLoopTone, nFrames);
        EXPECT_FALSE(mp3.empty());
        std::string path = _folder.file(lpszName);
        EXPECT_TRUE(orvtest::writeFile(path, mp3.data(), mp3.size()));
        return path;
    }

    /** How long a wait for the worker or the device may take on a busy machine: waits end as
     *  soon as what they wait for is there, so this only bounds a failing run. */
    static constexpr int kPatience = 20000;

    static bool waitFor(const std::function<bool()> &lpCondition, int nMilliseconds) {
        for (int i = 0; i < nMilliseconds / 10 && !lpCondition(); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return lpCondition();
    }

    orvtest::TempDir _folder;
};

TEST_F(MusicPlayer, DecodesTheTrackWithoutGapsAcrossARewind) {
    constexpr int kFrames = 22100; // half a second, 221 periods
    std::string path = writeMp3("loop.mp3", kFrames);
    KMp3Decoder decoder;
    ASSERT_TRUE(decoder.open(path.c_str()));
    EXPECT_EQ(decoder.getFrequency(), soundtest::kRate);
    ASSERT_EQ(decoder.getChannels(), 2);

    std::vector<int16_t> left;
    std::vector<int16_t> chunk(1000 * 2);
    for (int nPass = 0; nPass < 2; nPass++) {
        while (int32_t nRead = decoder.read(chunk.data(), 1000)) {
            for (int32_t i = 0; i < nRead; i++)
                left.push_back(chunk[static_cast<size_t>(i) * 2]);
        }
        ASSERT_TRUE(decoder.rewind());
    }
    // Encoder delay and padding are gone: two passes are exactly twice the track, and the
    // tone runs on through the join at the same strength.
    ASSERT_EQ(left.size(), 2u * kFrames);
    double fSteady = soundtest::rms(left, kFrames / 2, 2000);
    double fJoin = soundtest::rms(left, kFrames - 200, 400);
    EXPECT_GT(fSteady, 5000.0);
    EXPECT_NEAR(fJoin, fSteady, fSteady * 0.1);
    EXPECT_GT(soundtest::toneShare(left, kFrames - 200, 400, kLoopTone, soundtest::kRate), 0.9);
}

TEST_F(MusicPlayer, PlaysPausesResumesAndEnds) {
    std::string path = writeMp3("short.mp3", soundtest::kRate / 4);
    KAudioPlayer player;
    ASSERT_TRUE(player.open(path.c_str()));
    player.setVolume(1.5f);
    EXPECT_FLOAT_EQ(player.getVolume(), 1.0f);
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying());
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(waitFor([&] { return !player.isPlaying(); }, kPatience)); // a quarter second, no loop
    ASSERT_TRUE(player.play()); // from the start again
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(MusicPlayer, LoopsUntilStopped) {
    std::string path = writeMp3("loop.mp3", soundtest::kRate / 10);
    KAudioPlayer player;
    ASSERT_TRUE(player.open(path.c_str()));
    player.setNumberOfLoops(-1);
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(waitFor([&] { return player.getDecodedFrames() > soundtest::kRate / 10 * 3; }, kPatience))
        << "the track plays on past its end";
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(MusicPlayer, DecodesOnlyAFewBuffersAhead) {
    std::string path = writeMp3("long.mp3", soundtest::kRate * 8);
    KAudioPlayer player;
    ASSERT_TRUE(player.open(path.c_str()));
    ASSERT_TRUE(KSound::initializeSound());
    double fStart = soundtest::deviceSeconds();
    ASSERT_GE(fStart, 0.0);
    ASSERT_TRUE(player.play());
    EXPECT_TRUE(waitFor([&] { return player.getDecodedFrames() > 0; }, kPatience));
    ASSERT_TRUE(soundtest::waitForDevice(soundtest::deviceSeconds() + 0.3));
    // What the device played since the start (by its own clock), plus the queued buffers: far
    // less than the eight-second track.
    int64_t nDecoded = player.getDecodedFrames();
    double fPlayed = soundtest::deviceSeconds() - fStart;
    int64_t nAhead = KAudioPlayer::kBufferCount * KAudioPlayer::kBufferFrames;
    EXPECT_LE(nDecoded, static_cast<int64_t>(soundtest::kRate * fPlayed) + nAhead) << fPlayed << " s played";
    player.stop();
}

TEST_F(MusicPlayer, AnInterruptionPausesTheDeviceAndTheMusicWithIt) {
    std::string path = writeMp3("long.mp3", soundtest::kRate * 4);
    KAudioPlayer player;
    ASSERT_TRUE(player.open(path.c_str()));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitFor([&] { return player.getDecodedFrames() > 0; }, kPatience));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    KSound::suspend();
    // The queue is full once a pass that began after the suspension has ended: two more passes.
    int64_t nPasses = player.getRefillPasses();
    ASSERT_TRUE(waitFor([&] { return player.getRefillPasses() >= nPasses + 2; }, kPatience));
    int64_t nHeld = player.getDecodedFrames();
    nPasses = player.getRefillPasses();
    ASSERT_TRUE(waitFor([&] { return player.getRefillPasses() >= nPasses + 20; }, kPatience));
    EXPECT_EQ(player.getDecodedFrames(), nHeld); // nothing was played, so nothing was refilled
    KSound::resume();
    EXPECT_TRUE(waitFor([&] { return player.getDecodedFrames() > nHeld; }, kPatience));
    player.stop();
}

TEST_F(MusicPlayer, RefusesWhatIsNoMp3) {
    KAudioPlayer player;
    EXPECT_FALSE(player.open(_folder.file("missing.mp3").c_str()));
    EXPECT_FALSE(player.play());
    EXPECT_FALSE(player.isPlaying());

    // Random bytes are refused, or play as far as they decode: never a crash.
    std::mt19937 random(11);
    std::vector<uint8_t> noise(64 * 1024);
    for (uint8_t &nByte : noise)
        nByte = static_cast<uint8_t>(random());
    std::string path = _folder.file("noise.mp3");
    ASSERT_TRUE(orvtest::writeFile(path, noise.data(), noise.size()));
    if (player.open(path.c_str())) {
        // Played for a few of the worker's passes, or until it ended by itself.
        player.setNumberOfLoops(-1);
        player.play();
        const int64_t nPasses = player.getRefillPasses();
        EXPECT_TRUE(waitFor([&] { return player.getRefillPasses() >= nPasses + 4 || !player.isPlaying(); }, kPatience));
        std::cout << "[          ] the noise played for " << player.getRefillPasses() - nPasses
                  << " passes of the worker, " << player.getDecodedFrames() << " frames decoded" << std::endl;
    }
    player.stop();

    // A real track cut in the middle plays its first half.
    std::vector<uint8_t> mp3 = soundtest::mp3Tone(kLoopTone, soundtest::kRate / 2);
    mp3.resize(mp3.size() / 2);
    path = _folder.file("cut.mp3");
    ASSERT_TRUE(orvtest::writeFile(path, mp3.data(), mp3.size()));
    KMp3Decoder decoder;
    ASSERT_TRUE(decoder.open(path.c_str()));
    std::vector<int16_t> chunk(4096 * 2);
    int64_t nTotal = 0;
    while (int32_t nRead = decoder.read(chunk.data(), 4096))
        nTotal += nRead;
    EXPECT_GT(nTotal, soundtest::kRate / 8);
    EXPECT_LT(nTotal, soundtest::kRate / 2);
}

} // namespace
