// The WAV reader against well-formed and hostile images: every length is checked, chunks are
// padded to even lengths, and the data chunk is converted by the format whichever comes first.

#include "KSoundWav.h"
#include "SoundTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;
using soundtest::riffImage;
using soundtest::wavChunk;
using soundtest::wavFormatChunk;

// Eight distinct bytes make four mono or two stereo 16-bit frames, so a copy that is shifted,
// swapped or cut short cannot compare equal.
const Bytes kPcm16 = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};

/** The image as a streaming recorder leaves it: the RIFF size never filled in. */
Bytes streamedWav(Bytes image) {
    // Bytes 4 to 7 are the RIFF size, which becomes 0xFFFFFFFF. The image came by value, so the
    // caller's copy keeps its real size.
    for (int i = 4; i < 8; i++)
        image[i] = 0xFF;
    return image;
}

// One row of the table. In a refused row the channels, bits and pcm are placeholders, because the
// test returns before comparing them.
struct WavCase {
    const char *lpszName;
    Bytes image;
    bool bAccepted;
    int nChannels;
    int nBits;
    Bytes pcm;
};

// Google Test puts this into the test's full name, so each row needs a unique name of letters,
// digits and underscores.
std::string wavCaseName(const testing::TestParamInfo<WavCase> &caseInfo) {
    return caseInfo.param.lpszName;
}

class WavTable : public testing::TestWithParam<WavCase> {};

TEST_P(WavTable, DecodesOrRefuses) {
    const WavCase &c = GetParam();
    KSoundPcm pcm;
    bool bAccepted = KSoundWav::readWav(c.image.data(), static_cast<uint32_t>(c.image.size()), pcm);
    // This has to be an ASSERT: with the wrong verdict, the checks below would compare fields that
    // mean nothing.
    ASSERT_EQ(bAccepted, c.bAccepted);
    if (!bAccepted)
        return;
    EXPECT_EQ(pcm.nChannels, c.nChannels);
    EXPECT_EQ(pcm.nBitsPerSample, c.nBits);
    // The rate is not part of a row, so every accepted row must be built at 22050 Hz.
    EXPECT_EQ(pcm.nFrequency, 22050);
    EXPECT_EQ(pcm.data, c.pcm);
}

// Two little-endian 24-bit samples, 0x332211 and 0x665544. Reducing them to 16 bits drops the low
// byte of each, which leaves 0x3322 and 0x6655, stored as 22 33 55 66.
const Bytes k24Bit = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
const Bytes k24Reduced = {0x22, 0x33, 0x55, 0x66};

// Accepted rows come first, then refused ones. A declared data length beyond the image is clipped
// to the bytes present (4000 becomes 8), and then to whole frames: 6 bytes of 16-bit stereo, at 4
// bytes a frame, keep 4.
INSTANTIATE_TEST_SUITE_P(
    Images, WavTable,
    testing::Values(
        WavCase{"mono16", riffImage({wavFormatChunk(1, 22050, 16), wavChunk("data", kPcm16)}), true, 1, 16, kPcm16},
        WavCase{"stereo8", riffImage({wavFormatChunk(2, 22050, 8), wavChunk("data", {1, 2, 3, 4})}), true, 2, 8, {1, 2, 3, 4}},
        WavCase{"mono24ToSixteen", riffImage({wavFormatChunk(1, 22050, 24), wavChunk("data", k24Bit)}), true, 1, 16, k24Reduced},
        WavCase{"dataBeforeFmtStillConverted", riffImage({wavChunk("data", k24Bit), wavFormatChunk(1, 22050, 24)}), true, 1, 16,
                k24Reduced},
        WavCase{"oddChunkIsPadded", riffImage({wavChunk("LIST", {'a', 'b', 'c'}), wavFormatChunk(1, 22050, 16), wavChunk("data", kPcm16)}),
                true, 1, 16, kPcm16},
        WavCase{"partialFrameDropped", riffImage({wavFormatChunk(2, 22050, 16), wavChunk("data", {1, 2, 3, 4, 5, 6})}), true, 2, 16,
                {1, 2, 3, 4}},
        WavCase{"truncatedDataClipped", riffImage({wavFormatChunk(1, 22050, 16), wavChunk("data", kPcm16, 4000)}), true, 1, 16, kPcm16},
        WavCase{"streamingRecorderSizes", streamedWav(riffImage({wavFormatChunk(1, 22050, 16), wavChunk("data", kPcm16, 0xFFFFFFFF)})),
                true, 1, 16, kPcm16},
        WavCase{"streamedCutMidFrameKeepsWholeFrames",
                streamedWav(riffImage({wavFormatChunk(2, 22050, 16), wavChunk("data", {1, 2, 3, 4, 5, 6}, 0xFFFFFFFF)})), true, 2,
                16, {1, 2, 3, 4}},
        WavCase{"fmtTooShort", riffImage({wavChunk("fmt ", {1, 0, 1, 0}), wavChunk("data", kPcm16)}), false, 0, 0, {}},
        WavCase{"noFormat", riffImage({wavChunk("data", kPcm16), wavChunk("junk", {0, 0, 0, 0})}), false, 0, 0, {}},
        WavCase{"sixChannels", riffImage({wavFormatChunk(6, 22050, 16), wavChunk("data", kPcm16)}), false, 0, 0, {}},
        WavCase{"twelveBits", riffImage({wavFormatChunk(1, 22050, 12), wavChunk("data", kPcm16)}), false, 0, 0, {}},
        WavCase{"compressed", riffImage({wavFormatChunk(1, 22050, 16, 2), wavChunk("data", kPcm16)}), false, 0, 0, {}},
        WavCase{"zeroRate", riffImage({wavFormatChunk(1, 0, 16), wavChunk("data", kPcm16)}), false, 0, 0, {}},
        WavCase{"twentyBytes", Bytes{'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0},
                false, 0, 0, {}},
        WavCase{"notWave", Bytes{'R', 'I', 'F', 'F', 40, 0, 0, 0, 'A', 'V', 'I', ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                false, 0, 0, {}},
        WavCase{"shorterThan20", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0, 0, {}}),
    wavCaseName);

TEST(WavReader, RiffSizeLimitsTheWalk) {
    // A RIFF size that ends before the data chunk hides it, even though the bytes are there.
    Bytes image = riffImage({wavFormatChunk(1, 22050, 16), wavChunk("data", kPcm16)});
    // The low byte is enough, since the size was 44 and its upper three bytes are zero. With 28
    // the walk ends at offset 8 + 28 = 36, exactly where the data chunk's header starts.
    image[4] = 4 + 24; // "WAVE" and the format chunk only
    KSoundPcm pcm;
    // A valid format with no data chunk in reach is still accepted, and yields no samples.
    ASSERT_TRUE(KSoundWav::readWav(image.data(), static_cast<uint32_t>(image.size()), pcm));
    EXPECT_TRUE(pcm.data.empty());
}

TEST(WavReader, SurvivesMutatedImages) {
    // The one-byte LIST chunk brings padding into play, and 24-bit stereo brings in the
    // conversion; 60 data bytes are ten frames of 6 bytes.
    Bytes good = riffImage({wavChunk("LIST", {'x'}), wavFormatChunk(2, 22050, 24), wavChunk("data", Bytes(60, 0x40))});
    // The fixed seed makes every run try the same images, so a failure can be repeated.
    std::mt19937 random(7);
    for (int nRound = 0; nRound < 3000; nRound++) {
        Bytes image = good;
        int nChanges = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < nChanges; i++)
            image[random() % image.size()] = static_cast<uint8_t>(random());
        // The + 1 lets the length be anything from empty to the full image, so cuts fall inside
        // headers as well as bodies.
        image.resize(random() % (image.size() + 1));
        KSoundPcm pcm;
        if (KSoundWav::readWav(image.data(), static_cast<uint32_t>(image.size()), pcm)) {
            // Either verdict is fine for a damaged image. An accepted one must not yield more
            // bytes than it was given, as the conversion only shrinks data.
            EXPECT_LE(pcm.data.size(), image.size());
            EXPECT_TRUE(pcm.nChannels == 1 || pcm.nChannels == 2);
        }
    }
}

} // namespace
