// The music player with Ogg Vorbis files (the player's own songs may be Ogg): the decoder chosen
// by the file's first bytes, whole decoding across a rewind, play to the end, the tags of both
// kinds of file, and files that are no Ogg at all.

#include "KAudioPlayer.h"
#include "KMusicDecoder.h"
#include "KOggDecoder.h"
#include "SoundTestKit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class OggMusic : public testing::Test {
protected:
    std::string write(const char *lpszName, const std::vector<uint8_t> &data) {
        std::string path = _folder.file(lpszName);
        EXPECT_TRUE(orvtest::writeFile(path, data.data(), data.size()));
        return path;
    }
    orvtest::TempDir _folder;
};

TEST_F(OggMusic, TheDecoderFollowsTheFileNotItsName) {
    // An Ogg file named .mp3 and an MP3 file named .ogg both play.
    const std::string oggPath = write("song.mp3", soundtest::oggTone(441, soundtest::kRate / 4));
    const std::string mp3Path = write("song.ogg", soundtest::mp3Tone(441, soundtest::kRate / 4));
    std::unique_ptr<KMusicDecoder> lpOgg = KMusicDecoder::forFile(oggPath.c_str());
    std::unique_ptr<KMusicDecoder> lpMp3 = KMusicDecoder::forFile(mp3Path.c_str());
    EXPECT_NE(dynamic_cast<KOggDecoder *>(lpOgg.get()), nullptr);
    EXPECT_EQ(dynamic_cast<KOggDecoder *>(lpMp3.get()), nullptr);
    EXPECT_TRUE(lpOgg->open(oggPath.c_str()));
    EXPECT_TRUE(lpMp3->open(mp3Path.c_str()));
}

TEST_F(OggMusic, DecodesTheWholeSongAgainAfterARewind) {
    constexpr int kFrames = soundtest::kRate / 2;
    const std::string path = write("tone.ogg", soundtest::oggTone(441, kFrames));
    KOggDecoder decoder;
    ASSERT_TRUE(decoder.open(path.c_str()));
    EXPECT_EQ(decoder.getFrequency(), soundtest::kRate);
    ASSERT_EQ(decoder.getChannels(), 1);
    std::vector<int16_t> samples, chunk(1000);
    for (int nPass = 0; nPass < 2; nPass++) {
        while (int32_t nRead = decoder.read(chunk.data(), 1000))
            samples.insert(samples.end(), chunk.begin(), chunk.begin() + nRead);
        ASSERT_TRUE(decoder.rewind());
    }
    ASSERT_EQ(samples.size(), 2u * kFrames);
    EXPECT_GT(soundtest::rms(samples, kFrames / 2, 2000), 5000.0);
    EXPECT_GT(soundtest::toneShare(samples, kFrames + kFrames / 2, 2000, 441, soundtest::kRate), 0.9);
}

TEST_F(OggMusic, PlaysToItsEndThroughTheMusicPlayer) {
    const std::string path = write("short.ogg", soundtest::oggTone(441, soundtest::kRate / 4));
    KAudioPlayer player;
    ASSERT_TRUE(player.open(path.c_str()));
    ASSERT_TRUE(player.play());
    EXPECT_FALSE(player.hasFinished());
    for (int i = 0; i < 2000 && !player.hasFinished(); i++) // a quarter second; room for a busy machine
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(player.hasFinished());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.getDecodedFrames(), soundtest::kRate / 4);
    player.stop();
    EXPECT_FALSE(player.hasFinished());
}

TEST_F(OggMusic, FilesWithoutTagsHaveEmptyTags) {
    KAudioPlayer player;
    std::string szTitle = "x", szArtist = "x", szAlbum = "x";
    ASSERT_TRUE(player.open(write("plain.ogg", soundtest::oggTone(441, 4410)).c_str()));
    player.getTags(szTitle, szArtist, szAlbum);
    EXPECT_EQ(szTitle + szArtist + szAlbum, "");
    ASSERT_TRUE(player.open(write("plain.mp3", soundtest::mp3Tone(441, 4410)).c_str()));
    player.getTags(szTitle, szArtist, szAlbum);
    EXPECT_EQ(szTitle + szArtist + szAlbum, "");
}

TEST_F(OggMusic, AnMp3SongsTagsAreReadAsUtf8) {
    std::vector<uint8_t> song = soundtest::id3Tag({{"TIT2", "Caf\xe9 Night"}, {"TPE1", "The Band"}, {"TALB", "First"}});
    const std::vector<uint8_t> mp3 = soundtest::mp3Tone(441, 4410);
    song.insert(song.end(), mp3.begin(), mp3.end());
    KAudioPlayer player;
    ASSERT_TRUE(player.open(write("tagged.mp3", song).c_str()));
    std::string szTitle, szArtist, szAlbum;
    player.getTags(szTitle, szArtist, szAlbum);
    EXPECT_EQ(szTitle, "Caf\xc3\xa9 Night");
    EXPECT_EQ(szArtist, "The Band");
    EXPECT_EQ(szAlbum, "First");
}

TEST_F(OggMusic, RefusesWhatIsNoOgg) {
    KOggDecoder decoder;
    EXPECT_FALSE(decoder.open(_folder.file("missing.ogg").c_str()));
    // The Ogg page marker followed by nothing that decodes.
    std::vector<uint8_t> fake = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    fake.resize(4096, 0x55);
    const std::string path = write("fake.ogg", fake);
    EXPECT_FALSE(decoder.open(path.c_str()));
    KAudioPlayer player;
    EXPECT_FALSE(player.open(path.c_str()));
    EXPECT_FALSE(player.play());
    // A real song cut in the middle is refused, or plays no more than its first part.
    std::vector<uint8_t> ogg = soundtest::oggTone(441, soundtest::kRate);
    ogg.resize(ogg.size() / 2);
    if (decoder.open(write("cut.ogg", ogg).c_str())) {
        std::vector<int16_t> chunk(4096);
        int64_t nTotal = 0;
        while (int32_t nRead = decoder.read(chunk.data(), 4096))
            nTotal += nRead;
        EXPECT_LT(nTotal, soundtest::kRate);
    }
}

} // namespace
