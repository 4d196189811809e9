// The effects: every one decodes from its Ogg Vorbis bytes, is audible, is short, and
// starts and ends quietly.

#include "Decode.h"
#include "OggWriter.h"
#include "SoundSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace datagen;

TEST(SoundSet, NamesFollowTheSoundTable) {
    EXPECT_STREQ(soundFileName(0), "click.ogg");
    EXPECT_STREQ(soundFileName(4), "play_match.ogg");
    EXPECT_STREQ(soundFileName(12), "bonus_soul_shot.ogg");
    EXPECT_STREQ(soundFileName(27), "bonus_impact_hammer.ogg");
    EXPECT_STREQ(soundFileName(28), "");
    EXPECT_TRUE(synthesizeSound(-1).empty());
}

TEST(SoundSet, EverySoundDecodesAudibleAndShort) {
    for (int id = 0; id < kSoundCount; id++) {
        SCOPED_TRACE(soundFileName(id));
        OutputFile file = makeSound(id);
        EXPECT_EQ(file.path, std::string("data/sfx/") + soundFileName(id));
        datagentest::Pcm pcm = datagentest::decodeOgg(file.bytes);
        ASSERT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.rate, kSampleRate);
        double seconds = double(pcm.samples.size()) / pcm.rate;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 2.0);
        EXPECT_GT(datagentest::rms(pcm.samples), 0.02);
        // Quiet last millisecond: the sound dies away instead of stopping with a click.
        std::vector<float> tail(pcm.samples.end() - 44, pcm.samples.end());
        EXPECT_LT(datagentest::rms(tail), 0.02);
    }
}

TEST(SoundSet, SoundsDifferFromEachOther) {
    // Two effects with the same samples would mean a recipe was wired twice.
    std::vector<Samples> all;
    for (int id = 0; id < kSoundCount; id++) all.push_back(synthesizeSound(id));
    for (int a = 0; a < kSoundCount; a++)
        for (int b = a + 1; b < kSoundCount; b++) EXPECT_NE(all[a], all[b]) << a << " " << b;
}

TEST(SoundSet, EncodingIsDeterministic) {
    EXPECT_EQ(makeSound(3).bytes, makeSound(3).bytes);
    EXPECT_EQ(makeSound(24).bytes, makeSound(24).bytes);
}
