// With no audio device the game still loads its sounds (silent), its effects do nothing
// audible and its music is tracked, stopped and freed as usual.

#include "GGameFixture.h"
#include "GMusicPlayeriOS.h"

#include "KSound.h"
#include "SoundTestKit.h"

using ggametest::abortTextOf;
using ggametest::GGameFixture;

namespace {

const bool g_bNoDevice = (soundtest::useOpenAlDriver("no-such-driver"), true);

TEST_F(GGameFixture, EffectsAreSilentAndMusicStopsCleanly) {
    ASSERT_TRUE(g_bNoDevice);
    EXPECT_FALSE(KSound::initializeSound());
    std::vector<uint8_t> ogg = soundtest::oggTone(440, 4410);
    writeData("data/sfx/click.ogg", std::string(ogg.begin(), ogg.end()));
    writeData("data/sfx/play_shoot.ogg", std::string(ogg.begin(), ogg.end()));
    EXPECT_EQ(abortTextOf([] {
                  GGame::load(160, false);
                  GGame::load(161, false);
              }),
              "");
    ASSERT_NE(GGame::_lpSfx[0], nullptr);
    GGame::playSfx(0, true, 100);
    GGame::onButtonClick();
    EXPECT_FALSE(GGame::_lpSfx[0]->isPlaying());

    std::vector<uint8_t> mp3 = soundtest::mp3Tone(440, soundtest::kRate / 4);
    writeData("mp3_music/title.mp3", std::string(mp3.begin(), mp3.end()));
    GGame::playMusic(0);
    EXPECT_TRUE(GGame::isMusicPlaying(0));
    GGame::setMusicFadingVolume(0, 50);
    GGame::stopMusic(0);
    EXPECT_EQ(GGame::_nCurMusic, -1);
    EXPECT_FALSE(GMusicPlayeriOS::hasPlayer());
}

} // namespace
