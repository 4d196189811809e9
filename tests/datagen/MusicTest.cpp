// The music: lengths within the limits, a loop whose end runs into its start without a
// click (before and after MP3), and a mix with real content in it.

#include "Decode.h"
#include "Mp3Writer.h"
#include "Music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace datagen;

namespace {

/** A track cut down to four bars, so tests render in a moment. */
TrackStyle shortStyle(int id) {
    TrackStyle s = trackStyle(id);
    s.bars = 4;
    s.introBars = 0;
    return s;
}

/** The jump from the last sample to the first, against the largest step inside the loop. */
double joinRatio(const std::vector<float> &ch, size_t stride, size_t offset) {
    size_t frames = ch.size() / stride;
    double maxStep = 1e-9;
    for (size_t i = 1; i < frames; i++)
        maxStep = std::max(maxStep, double(std::fabs(ch[i * stride + offset] - ch[(i - 1) * stride + offset])));
    double join = std::fabs(ch[offset] - ch[(frames - 1) * stride + offset]);
    return join / maxStep;
}

} // namespace

TEST(Music, TracksAreNamedAndLastOneToTwoMinutes) {
    const char *names[kTrackCount] = {"title.mp3", "ingame1.mp3", "warning1.mp3", "suspense1.mp3", "break1.mp3", "minigame1.mp3"};
    for (int id = 0; id < kTrackCount; id++) {
        const TrackStyle &s = trackStyle(id);
        EXPECT_STREQ(s.file, names[id]);
        double seconds = double(compose(s).loopSamples) / kSampleRate;
        EXPECT_GE(seconds, 60.0) << s.file;
        EXPECT_LE(seconds, 120.0) << s.file;
    }
}

TEST(Music, MelodyHarmonyAndRhythmAreAllThere) {
    for (int id = 0; id < kTrackCount; id++) {
        Composition c = compose(trackStyle(id));
        std::set<Instrument> kinds;
        std::set<int> pitches;
        for (const NoteEvent &n : c.notes) {
            kinds.insert(n.instrument);
            if (n.instrument == trackStyle(id).lead) pitches.insert(int(n.midi));
            EXPECT_LT(n.start, c.loopSamples);
        }
        EXPECT_TRUE(kinds.count(Instrument::Bass)) << id;
        EXPECT_TRUE(kinds.count(Instrument::Kick)) << id;
        EXPECT_GE(pitches.size(), 5u) << "melody of track " << id;
    }
}

TEST(Music, LoopJoinsWithoutAClick) {
    for (int id : {0, 2, 4}) {
        StereoLoop loop = renderTrack(shortStyle(id));
        EXPECT_LT(joinRatio(loop.left, 1, 0), 0.5) << id;
        EXPECT_LT(joinRatio(loop.right, 1, 0), 0.5) << id;
        EXPECT_GT(datagentest::rms(loop.left), 0.05) << id;
    }
}

TEST(Music, Mp3KeepsTheLoopLengthAndTheJoin) {
    StereoLoop loop = renderTrack(shortStyle(1));
    std::vector<uint8_t> mp3 = encodeMp3(loop);
    datagentest::Pcm pcm = datagentest::decodeMp3(mp3);
    ASSERT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.rate, kSampleRate);
    // Gapless decoding gives back exactly the loop's frames: no silence at either end.
    EXPECT_EQ(pcm.samples.size() / 2, loop.size());
    EXPECT_LT(joinRatio(pcm.samples, 2, 0), 0.5);
    EXPECT_EQ(mp3, encodeMp3(loop));
}
