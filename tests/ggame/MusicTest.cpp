// Sound effects and music on OpenAL Soft's null device: the volume tables, effects that play
// again or not, the music that starts once, the player's own music, and a track that cannot be
// opened.

#include "GGameFixture.h"
#include "GMusicPlayeriOS.h"

#include "KSound.h"
#include "SoundTestKit.h"

#include <climits>

using ggametest::GGameFixture;

namespace {

class MusicTest : public GGameFixture {
protected:
    void SetUp() override {
        GGameFixture::SetUp();
        KSound::initializeSound();
        std::vector<uint8_t> mp3 = soundtest::mp3Tone(440, soundtest::kRate);
        for (const GMusicEntry &entry : GGame::_mus)
            writeData(std::string("mp3_music/") + entry.lpszFileName, std::string(mp3.begin(), mp3.end()));
    }
};

TEST_F(MusicTest, EffectVolumeIsTableTimesOptionTimesCall) {
    std::vector<uint8_t> ogg = soundtest::oggTone(440, soundtest::kRate);
    writeData("data/sfx/play_match.ogg", std::string(ogg.begin(), ogg.end()));
    GGame::load(164, false);
    KSound *lpSound = GGame::_lpSfx[4];
    ASSERT_NE(lpSound, nullptr);
    GGame::playSfx(4, false, 100);
    EXPECT_EQ(lpSound->getVolume(), 35);
    EXPECT_TRUE(lpSound->isPlaying());
    GGame::playSfx(4, false, 50); // playing, not again: nothing
    GGame::playSfx(4, true, 50);  // again: keeps the volume it started with
    EXPECT_EQ(lpSound->getVolume(), 35);

    KSound::disableSounds(true); // stops nothing, but lets the volume be checked while idle
    _options.nSoundVolume = 0;
    lpSound->setVolume(1);
    GGame::playSfx(4, true, 100);
    EXPECT_EQ(lpSound->getVolume(), 1);
    KSound::disableSounds(false);
}

TEST_F(MusicTest, EffectIdsOutOfRangeAndEmptySlotsDoNothing) {
    std::vector<uint8_t> ogg = soundtest::oggTone(440, soundtest::kRate);
    writeData("data/sfx/play_match.ogg", std::string(ogg.begin(), ogg.end()));
    GGame::load(164, false);
    KSound *lpLoaded = GGame::_lpSfx[4];
    ASSERT_NE(lpLoaded, nullptr);
    ASSERT_EQ(GGame::_lpSfx[0], nullptr);
    const char *const kAssertion = "assertion failed";
    const int nAssertions = ggametest::logLinesWith(kAssertion);

    // An id outside the table is a caller's fault, reported, and no effect plays.
    for (int32_t nId : {-1, 28, INT32_MIN, INT32_MAX})
        GGame::playSfx(nId, true, 100);
    EXPECT_EQ(ggametest::logLinesWith(kAssertion), nAssertions + 4);
    EXPECT_FALSE(lpLoaded->isPlaying());

    // An empty slot is no fault: nothing plays, nothing is reported, and a click still counts as
    // the player's activity.
    GGame::_fIdleMillis = 5000;
    GGame::playSfx(0, true, 100);
    GGame::onButtonClick();
    EXPECT_EQ(ggametest::logLinesWith(kAssertion), nAssertions + 4);
    EXPECT_EQ(GGame::_fIdleMillis, 0);
    EXPECT_FALSE(lpLoaded->isPlaying());
}

TEST_F(MusicTest, MusicVolumeTable) {
    struct Case {
        int32_t nMusic, nFade, nOption, nPercent;
    } cases[] = {{4, 100, 70, 56}, {0, 33, 70, 23}, {0, 120, 70, 84}, {4, 50, 100, 40}, {1, 0, 70, 0}};
    for (const Case &c : cases) {
        _options.nMusicVolume = c.nOption;
        GGame::_nMusicFadingVolume[c.nMusic] = c.nFade;
        EXPECT_EQ(GGame::getMusicVolume(c.nMusic), c.nPercent) << c.nMusic << " fade " << c.nFade;
    }
}

TEST_F(MusicTest, PlayingTheCurrentTrackDoesNothing) {
    GGame::playMusic(1);
    EXPECT_TRUE(GGame::isMusicPlaying(1));
    EXPECT_TRUE(GMusicPlayeriOS::hasPlayer());
    GGame::setMusicFadingVolume(1, 33);
    EXPECT_NEAR(GMusicPlayeriOS::getVolume(), 0.23f, 1e-5);
    GGame::playMusic(1); // a new player would start at the full volume again
    EXPECT_NEAR(GMusicPlayeriOS::getVolume(), 0.23f, 1e-5);
    GGame::stopMusic(2);
    EXPECT_TRUE(GGame::isMusicPlaying(1));
    GGame::stopMusic(1);
    EXPECT_FALSE(GMusicPlayeriOS::hasPlayer());
    EXPECT_EQ(GGame::_nCurMusic, -1);
}

TEST_F(MusicTest, FadeAboveHundredIsReportedAndTheGainClamped) {
    GGame::playMusic(0);
    GGame::setMusicFadingVolume(0, 120);
    EXPECT_NEAR(GMusicPlayeriOS::getVolume(), 0.84f, 1e-5);
    _options.nMusicVolume = 100;
    GGame::setMusicFadingVolume(0, 150);
    EXPECT_FLOAT_EQ(GMusicPlayeriOS::getVolume(), 1.0f);
}

TEST_F(MusicTest, OwnMusicKeepsOnlyTheId) {
    GGame::_bOS3MusicPlayerActivated = true;
    GGame::playMusic(0);
    EXPECT_TRUE(GGame::isMusicPlaying(0));
    EXPECT_FALSE(GMusicPlayeriOS::hasPlayer());
    GGame::stopMusic(0);
    EXPECT_TRUE(GGame::isMusicPlaying(0));
    EXPECT_FALSE(GGame::isMusicPlaying(6));
    EXPECT_FALSE(GGame::isMusicPlaying(-1));
}

TEST_F(MusicTest, TrackThatCannotBeOpenedIsTriedAgain) {
    GGame::playMusic(2);
    writeData("mp3_music/title.mp3", "no music here");
    GGame::playMusic(0);
    EXPECT_EQ(GGame::_nCurMusic, -1);
    EXPECT_FALSE(GMusicPlayeriOS::hasPlayer());
    std::vector<uint8_t> mp3 = soundtest::mp3Tone(440, soundtest::kRate);
    writeData("mp3_music/title.mp3", std::string(mp3.begin(), mp3.end()));
    GGame::playMusic(0);
    EXPECT_TRUE(GGame::isMusicPlaying(0));
    EXPECT_TRUE(GMusicPlayeriOS::hasPlayer());
}

} // namespace
