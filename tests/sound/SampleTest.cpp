// Samples on OpenAL Soft's null device: loading, voices, volume, pausing, disabling, and the
// interruption handling that keeps looping sounds and drops one-shots.

#include "KSound.h"
#include "SoundTestKit.h"

#include <AL/al.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace {

/** Closes the device once every test has run, as the audio session does at the end of a run. */
class SoundShutdown : public testing::Environment {
public:
    void TearDown() override { KSound::cleanup(); }
};
// The initializer registers the environment before main runs the tests. GoogleTest owns the object
// from then on, so it must not be deleted here.
testing::Environment *const g_lpShutdown = testing::AddGlobalTestEnvironment(new SoundShutdown);

// Used both as sample rate and as sample count, which makes one second. It is separate from
// soundtest::kRate, which the Ogg test uses.
constexpr int kRate = 22050;

/** A sound loaded from a one-second mono tone. */
std::unique_ptr<KSound> loadTone(bool bLoop, int32_t nVoices, int32_t nVolume = 100) {
    auto lpSound = std::make_unique<KSound>();
    std::vector<uint8_t> wav = soundtest::toneWav(440.0, kRate, kRate);
    // A failed load is only recorded, as ASSERT macros cannot be used in a function that returns a
    // value; the caller still gets the object. The WAV bytes are freed on return, so playback must
    // not need them after the load.
    EXPECT_TRUE(lpSound->loadSampleFromPtr(wav.data(), static_cast<uint32_t>(wav.size()), KSound::kFormatWav, nVolume,
                                           bLoop, nVoices));
    return lpSound;
}

ALint voiceState(const KSound &sound, int32_t nVoice) {
    // Zero is none of the OpenAL source states, so a query that fails cannot pass for a real
    // state.
    ALint nState = 0;
    alGetSourcei(sound.getVoiceName(nVoice), AL_SOURCE_STATE, &nState);
    return nState;
}

float voiceGain(const KSound &sound, int32_t nVoice) {
    // A source's gain is never negative, so -1 marks a query that wrote nothing.
    float fGain = -1.0f;
    alGetSourcef(sound.getVoiceName(nVoice), AL_GAIN, &fGain);
    return fGain;
}

TEST(Sample, DetectFormatByExtension) {
    EXPECT_EQ(KSound::detectFormat("sfx/click.ogg"), 1);
    // The dot in the directory name must not be taken for the extension, and upper case has to
    // match too.
    EXPECT_EQ(KSound::detectFormat("a.b/CLICK.WAV"), 0);
    EXPECT_EQ(KSound::detectFormat("click.mp3"), -1);
    EXPECT_EQ(KSound::detectFormat("click"), -1);
    EXPECT_EQ(KSound::detectFormat(nullptr), -1);
}

TEST(Sample, VoicesAreClampedToSixteen) {
    ASSERT_TRUE(KSound::initializeSound());
    auto lpMany = loadTone(false, 20);
    EXPECT_TRUE(lpMany->isLoaded());
    EXPECT_EQ(lpMany->getVoiceCount(), 16);

    // A negative count becomes zero voices. Playing such a sound must simply do nothing.
    auto lpNone = loadTone(false, -1);
    EXPECT_EQ(lpNone->getVoiceCount(), 0);
    lpNone->playSample();
    EXPECT_FALSE(lpNone->isPlaying());
}

TEST(Sample, RefusesUnknownFormatsAndBadData) {
    KSound sound;
    std::vector<uint8_t> wav = soundtest::toneWav(440.0, kRate, 100);
    // 2 is no known format. The next call names a known one, but the WAV bytes do not decode as
    // Ogg.
    EXPECT_FALSE(sound.loadSampleFromPtr(wav.data(), static_cast<uint32_t>(wav.size()), 2, 100, false, 1));
    EXPECT_FALSE(sound.loadSampleFromPtr(wav.data(), static_cast<uint32_t>(wav.size()), KSound::kFormatOgg, 100,
                                         false, 1));
    EXPECT_FALSE(sound.isLoaded());
    EXPECT_FALSE(sound.loadSample("no/such/file.wav", 100, false, 1));
}

TEST(Sample, BusySingleVoiceRestartsFromTheBeginning) {
    auto lpSound = loadTone(false, 1);
    lpSound->playSample();
    // Waits by the device's own clock, not by wall time. 0.15 s is about 3300 samples, well beyond
    // the limit of 1102 (kRate / 20) that separates a running voice from one just restarted.
    ASSERT_TRUE(soundtest::waitForDevice(soundtest::deviceSeconds() + 0.15));
    ALint nOffset = 0;
    alGetSourcei(lpSound->getVoiceName(0), AL_SAMPLE_OFFSET, &nOffset);
    EXPECT_GT(nOffset, kRate / 20);
    lpSound->playSample();
    alGetSourcei(lpSound->getVoiceName(0), AL_SAMPLE_OFFSET, &nOffset);
    EXPECT_LT(nOffset, kRate / 20);
    EXPECT_TRUE(lpSound->isPlaying());
}

TEST(Sample, SecondPlayUsesAnIdleVoice) {
    auto lpSound = loadTone(false, 2);
    lpSound->playSample();
    lpSound->playSample();
    EXPECT_EQ(voiceState(*lpSound, 0), AL_PLAYING);
    EXPECT_EQ(voiceState(*lpSound, 1), AL_PLAYING);
}

TEST(Sample, VolumeIsClampedIntoTheGain) {
    auto lpSound = loadTone(false, 2, 50);
    EXPECT_FLOAT_EQ(voiceGain(*lpSound, 1), 0.5f);
    lpSound->setVolume(150);
    // The volume is stored as given and only the gain is clamped: 150 reads back as 150 but gives
    // 1.0, and -5 gives 0.0. Checking voice 0 and voice 1 in turn shows that the change reaches
    // both.
    EXPECT_EQ(lpSound->getVolume(), 150);
    EXPECT_FLOAT_EQ(voiceGain(*lpSound, 0), 1.0f);
    lpSound->setVolume(-5);
    EXPECT_FLOAT_EQ(voiceGain(*lpSound, 1), 0.0f);
    EXPECT_FLOAT_EQ(KSound::volumeToGain(35), 0.35f);
}

TEST(Sample, DisabledSoundsDoNotStartButRunningOnesGoOn) {
    auto lpRunning = loadTone(false, 1);
    auto lpLater = loadTone(false, 1);
    lpRunning->playSample();
    KSound::disableSounds(true);
    lpLater->playSample();
    EXPECT_FALSE(lpLater->isPlaying());
    EXPECT_TRUE(lpRunning->isPlaying());
    // The switch is static and outlives the test, so leaving it on would silence the tests that
    // follow.
    KSound::disableSounds(false);
    lpLater->playSample();
    EXPECT_TRUE(lpLater->isPlaying());
}

TEST(Sample, PauseHoldsLoopsAndCutsOneShots) {
    auto lpLoop = loadTone(true, 1);
    auto lpShot = loadTone(false, 1);
    lpLoop->playSample();
    lpShot->playSample();
    lpLoop->pause(true);
    lpShot->pause(true);
    EXPECT_EQ(voiceState(*lpLoop, 0), AL_PAUSED);
    // A one-shot is stopped, not paused, which is why pause(false) below does not bring it back.
    EXPECT_EQ(voiceState(*lpShot, 0), AL_STOPPED);
    EXPECT_FALSE(lpLoop->isPlaying());
    lpLoop->playSample(); // a paused sound does not start again by itself
    EXPECT_EQ(voiceState(*lpLoop, 0), AL_PAUSED);
    lpLoop->pause(false);
    lpShot->pause(false);
    EXPECT_TRUE(lpLoop->isPlaying());
    EXPECT_FALSE(lpShot->isPlaying());
}

TEST(Sample, SuspendKeepsLoopsAndDropsOneShots) {
    auto lpLoop = loadTone(true, 1);
    auto lpShot = loadTone(false, 1);
    auto lpIdle = loadTone(true, 1);
    lpLoop->playSample();
    lpShot->playSample();
    KSound::suspend();
    // Suspending twice and resuming once must be enough: the calls are not counted as nested.
    KSound::suspend();
    EXPECT_FALSE(lpLoop->isPlaying());
    lpShot->playSample(); // nothing starts while suspended
    EXPECT_EQ(voiceState(*lpShot, 0), AL_STOPPED);
    KSound::resume();
    EXPECT_TRUE(lpLoop->isPlaying());
    EXPECT_FALSE(lpShot->isPlaying());
    // Resume restarts only loops that were playing at the suspension; a loop that was loaded but
    // never played stays idle.
    EXPECT_FALSE(lpIdle->isPlaying());
}

TEST(Sample, TheLoaderThreadMayLoadWhileTheMainThreadSuspends) {
    auto lpPlaying = loadTone(true, 2);
    lpPlaying->playSample();
    std::vector<std::unique_ptr<KSound>> loaded;
    // Loads alternate between loops and one-shots with 1, 2 or 3 voices, so suspend and resume
    // meet a changing set of sounds. The 40 sounds stay alive and hold 79 voices in the end.
    std::thread loader([&] {
        for (int i = 0; i < 40; i++)
            loaded.push_back(loadTone(i % 2 == 0, 1 + i % 3));
    });
    for (int i = 0; i < 40; i++) {
        KSound::suspend();
        KSound::resume();
    }
    // The vector has no lock of its own; only the loader touches it until this join.
    loader.join();
    ASSERT_EQ(loaded.size(), 40u);
    for (const auto &lpSound : loaded)
        EXPECT_TRUE(lpSound->isLoaded());
    EXPECT_TRUE(lpPlaying->isPlaying());
}

TEST(Sample, ABusyDeviceLoadsSamplesSilentInsteadOfFailing) {
    // The null device has a fixed number of voices: take them all, 16 at a time.
    soundtest::LogCapture log;
    std::vector<std::unique_ptr<KSound>> sounds;
    std::vector<uint8_t> wav = soundtest::toneWav(440.0, kRate, 100);
    // Stops at the first sound that got no voices. The cap of 200 sounds only ends the loop if the
    // device never runs out.
    while (sounds.size() < 200 && (sounds.empty() || sounds.back()->isLoaded())) {
        sounds.push_back(std::make_unique<KSound>());
        // Loading reports success even when no voices are left; only isLoaded and the voice count
        // tell the difference.
        EXPECT_TRUE(sounds.back()->loadSampleFromPtr(wav.data(), static_cast<uint32_t>(wav.size()),
                                                     KSound::kFormatWav, 100, false, KSound::kMaxVoices));
    }
    KSound &refused = *sounds.back();
    ASSERT_FALSE(refused.isLoaded()) << "the device never ran out of voices";
    EXPECT_EQ(refused.getVoiceCount(), 0);
    EXPECT_EQ(log.count("the sample stays silent"), 1);
    refused.playSample();
    EXPECT_FALSE(refused.isPlaying());
    // Destroys the sounds and with them their voices. The reference named refused dangles from
    // here on.
    sounds.clear(); // the voices come back
    EXPECT_TRUE(loadTone(false, KSound::kMaxVoices)->isLoaded());
}

TEST(Sample, OggVorbisLoadsWholeAndCutFilesDoNotCrash) {
    std::vector<uint8_t> ogg = soundtest::oggTone(440.0, soundtest::kRate / 4);
    ASSERT_FALSE(ogg.empty());
    KSound sound;
    ASSERT_TRUE(sound.loadSampleFromPtr(ogg.data(), static_cast<uint32_t>(ogg.size()), KSound::kFormatOgg, 100, false, 1));
    sound.playSample();
    EXPECT_TRUE(sound.isPlaying());

    // Cut in half, or with bytes flipped: refused or loaded partly, never a crash.
    std::mt19937 random(3);
    for (int nRound = 0; nRound < 40; nRound++) {
        std::vector<uint8_t> broken(ogg.begin(), ogg.begin() + static_cast<long>(ogg.size() / 2));
        // Round 0 tests the plain cut. The later rounds also change one byte: the XOR value lies
        // between 1 and 255, so the byte always differs. The fixed seed makes a failing round
        // repeatable.
        if (nRound > 0)
            broken[random() % broken.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        KSound cut;
        // The result is ignored on purpose, since both a refusal and a partial load are
        // acceptable; the test is that the call returns.
        cut.loadSampleFromPtr(broken.data(), static_cast<uint32_t>(broken.size()), KSound::kFormatOgg, 100, false, 1);
    }
}

TEST(Sample, CleanupReleasesEverySoundAndTheNextSoundStartsAgain) {
    auto lpSound = loadTone(true, 1);
    lpSound->playSample();
    // Called while lpSound still exists: the object stays usable but unloaded, and playing it does
    // nothing. The next load opens the device again without an explicit initializeSound.
    KSound::cleanup();
    EXPECT_FALSE(lpSound->isLoaded());
    EXPECT_FALSE(KSound::isSoundOn());
    lpSound->playSample();
    EXPECT_FALSE(lpSound->isPlaying());
    auto lpAgain = loadTone(false, 1);
    EXPECT_TRUE(KSound::isSoundOn());
    EXPECT_TRUE(lpAgain->isLoaded());
}

TEST(SampleDeathTest, TheDeviceIsClosedWhenTheProgramEndsWithoutCleanup) {
    // The game may end through exit() from anywhere (its error box, a quit): OpenAL Soft then
    // reports a device left open unless the sound module closes it on the way out.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the program anew for the child, so it opens its own device.
    // std::exit destroys no local objects and skips the environment's TearDown, so neither lpSound
    // nor SoundShutdown can close the device there. The matcher looks at the child's stderr.
    EXPECT_EXIT(
        {
            auto lpSound = loadTone(true, 1);
            lpSound->playSample();
            std::exit(0);
        },
        testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("device not closed")));
}

} // namespace
