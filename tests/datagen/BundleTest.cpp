// The data set as the build laid it out: the package mounts, every resource of the game's
// tables is in it and decodes at its size, and the music beside it loops cleanly.

#include "Decode.h"
#include "GResourceArchiveVRX.h"
#include "KImage.h"
#include "Music.h"
#include "Pictures.h"
#include "SoundSet.h"

#include <gtest/gtest.h>

#include "ShippedLanguages.h"
#include "TestSupport.h"

#include <cmath>
#include <fstream>
#include <string>

namespace {

const std::string kBundle = ORV_BUNDLE_DIR;

// Opening at the end makes tellg give the file's size, and the seek then goes back for the read. A
// file that cannot be opened yields an empty vector, because the size is asked for only when the
// stream is good.
std::vector<uint8_t> readWhole(const std::string &path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(in ? size_t(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char *>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

class Bundle : public ::testing::Test {
protected:
    // Zero is the success value. A fatal failure in SetUp keeps the test body from running, so the
    // tests can rely on an open archive.
    void SetUp() override { ASSERT_EQ(_archive.openArchive((kBundle + "/data_ipad.gpk").c_str(), 0, nullptr), 0); }

    // A missing entry and an entry of no length both come back as an empty vector, so callers
    // check empty() before they trust the contents.
    std::vector<uint8_t> load(const std::string &name) {
        unsigned char *bytes = nullptr;
        uint32_t size = 0;
        if (!_archive.loadFile(name.c_str(), bytes, size)) return {};
        std::vector<uint8_t> out(bytes, bytes + size);
        // loadFile leaves the caller with an array to free; the bytes have been copied by now, so
        // it is released here and callers own just the vector.
        delete[] bytes;
        return out;
    }

    GResourceArchiveVRX _archive;
};

} // namespace

TEST_F(Bundle, PackageIsVersionThreeAndHoldsEveryPictureAtItsSize) {
    EXPECT_EQ(_archive._nVersion, 3);
    for (const datagen::PictureSpec &spec : datagen::pictureTable()) {
        std::vector<uint8_t> bytes = load("data/images/" + spec.name);
        ASSERT_FALSE(bytes.empty()) << spec.name;
        int w = 0, h = 0;
        // The length check keeps size() - 4 from wrapping round on a short name. For "ab.jpg", six
        // characters long, the comparison starts at index 2.
        if (spec.name.size() > 4 && spec.name.compare(spec.name.size() - 4, 4, ".jpg") == 0) {
            EXPECT_TRUE(datagentest::jpegSize(bytes, w, h)) << spec.name;
        } else {
            // Fatal because bytes 12 to 15 of the 18-byte TGA header are read next.
            ASSERT_GE(bytes.size(), 18u);
            // Width and height are stored low byte first: the bytes 0 and 4 give 0 | 4 << 8 =
            // 1024.
            w = bytes[12] | bytes[13] << 8;
            h = bytes[14] | bytes[15] << 8;
            // Requires plain pixels of four bytes and nothing besides the header. A picture of 2
            // by 2 must have 18 + 2 * 2 * 4 = 34 bytes.
            EXPECT_EQ(bytes.size(), 18u + size_t(w) * h * 4) << spec.name;
        }
        EXPECT_EQ(w, spec.width) << spec.name;
        EXPECT_EQ(h, spec.height) << spec.name;
    }
    // The font pages are run-length coded: they decode through the game's reader.
    for (const char *page : {"font.tga", "fontnews.tga", "font_jp_small.tga", "font_jp_big.tga", "fontnews_jp.tga", "font_kr_small.tga",
                             "font_kr_big.tga", "fontnews_kr.tga", "font_cnsimp_small.tga", "font_cnsimp_big.tga", "fontnews_cnsimp.tga"}) {
        std::vector<uint8_t> bytes = load(std::string("data/images/") + page);
        KImage image;
        ASSERT_TRUE(image.decodeImage(K_IMAGE_TGA, bytes.data(), uint32_t(bytes.size()))) << page;
        EXPECT_GE(image.getImageWidth(), 512u) << page;
        EXPECT_GE(image.getImageHeight(), 64u) << page;
    }
}

TEST_F(Bundle, SoundsConfigurationAndTextsAreInThePackage) {
    for (int id = 0; id < datagen::kSoundCount; id++) {
        datagentest::Pcm pcm = datagentest::decodeOgg(load(std::string("data/sfx/") + datagen::soundFileName(id)));
        EXPECT_EQ(pcm.channels, 1) << datagen::soundFileName(id);
        // A file can decode well and still be silent; silence has an rms of 0 and fails here.
        EXPECT_GT(datagentest::rms(pcm.samples), 0.02) << datagen::soundFileName(id);
    }
    for (const char *name : {"data/config/worlds.ini", "data/config/channel.dat", "data/config/upgrades_device.ini", "data/english.lng",
                             "data/config/leveltable.ini", "data/config/menu.ini", "data/config/menu.fpt", "data/config/launcherdef.fpt",
                             "data/config/launcherdefpvp2.fpt"})
        EXPECT_FALSE(load(name).empty()) << name;
    for (int file = 1; file <= 51; file++)
        for (const char *kind : {".ini", ".fpt"}) EXPECT_FALSE(load("data/config/level" + std::to_string(file) + kind).empty()) << file << kind;
    // The property list lies beside the package in the bundle, so it is read from disk and not
    // through load().
    std::vector<uint8_t> plist = orvtest::readFile(kBundle + "/Info.plist");
    EXPECT_NE(std::string(plist.begin(), plist.end()).find("<key>enable_GLES2</key>"), std::string::npos);
}

TEST_F(Bundle, EveryLanguageShipsItsTextsAndAchievementDescriptions) {
    for (const char *language : orvtest::kShippedLanguages) {
        const std::string name = std::string(language) + ".lng";
        const std::vector<uint8_t> source = orvtest::readFile(std::string(ORV_SOURCE_DIR) + "/data-src/" + name);
        // Without this check a source that could not be read might compare equal to a missing
        // entry, as load() returns an empty vector for that.
        ASSERT_FALSE(source.empty()) << name;
        EXPECT_EQ(load("data/" + name), source) << name;
    }
    for (const char *code : {"fr", "de", "it", "es", "sv", "nl", "ja"})
        EXPECT_FALSE(orvtest::readFile(kBundle + "/" + code + ".lproj/achievements.txt").empty()) << code;
    EXPECT_FALSE(orvtest::readFile(kBundle + "/achievements.txt").empty());
}

TEST_F(Bundle, MusicLoopsCleanlyWithinItsLength) {
    for (int id = 0; id < datagen::kTrackCount; id++) {
        const char *file = datagen::trackStyle(id).file;
        datagentest::Pcm pcm = datagentest::decodeMp3(readWhole(kBundle + "/mp3_music/" + file));
        ASSERT_EQ(pcm.channels, 2) << file;
        // Left and right samples alternate, so half the count is the number of frames. At 44100
        // frames a second, 5292000 samples make 60 seconds.
        double seconds = double(pcm.samples.size()) / 2 / pcm.rate;
        EXPECT_GE(seconds, 60.0) << file;
        EXPECT_LE(seconds, 120.0) << file;
        // The last sample runs into the first like neighbours do in the second around the join.
        const size_t window = size_t(pcm.rate) * 2;
        for (int ch = 0; ch < 2; ch++) {
            double maxStep = 0;
            // Steps of two stay within one channel, and starting at 2 + ch leaves a predecessor
            // for the first step. The window of twice the rate covers one second of stereo at each
            // end of the track.
            for (size_t i = 2 + size_t(ch); i < window; i += 2) {
                maxStep = std::max(maxStep, double(std::fabs(pcm.samples[i] - pcm.samples[i - 2])));
                // Mirrors i from the end of the track. The sample count is even, so j stays on the
                // same channel: with 1000 samples, i = 3 gives j = 997, both odd and so both
                // right.
                size_t j = pcm.samples.size() - i;
                maxStep = std::max(maxStep, double(std::fabs(pcm.samples[j] - pcm.samples[j - 2])));
            }
            double join = std::fabs(pcm.samples[size_t(ch)] - pcm.samples[pcm.samples.size() - 2 + size_t(ch)]);
            // The jump from the last sample to the first must stay under half the largest step
            // found nearby: with a largest step of 0.2 the join must be below 0.1. The comparison
            // is strict, so a track that is flat at both ends fails as well.
            EXPECT_LT(join, 0.5 * maxStep) << file << " channel " << ch;
        }
        // One second from the middle is measured, so a track that has sound only at its ends does
        // not pass.
        std::vector<float> middle(pcm.samples.begin() + long(pcm.samples.size() / 2), pcm.samples.begin() + long(pcm.samples.size() / 2 + window));
        EXPECT_GT(datagentest::rms(middle), 0.05) << file;
    }
}
