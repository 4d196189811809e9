// Every decoder against cut and hostile files: a refusal or a partial picture by the format's
// own rules, never a read past the data (the sanitizer build checks that).

#include "ImageTestSupport.h"

#include <gtest/gtest.h>

using namespace imgtest;

namespace {

/** A valid file of every format, made by our own writers. */
struct Sample {
    const char *lpszName;
    int32_t nFormat;
    Bytes file;
};

std::vector<Sample> samples() {
    std::vector<uint32_t> pixels = pattern(24, 16, true);
    GifSpec gif;
    gif.nScreenWidth = 24, gif.nScreenHeight = 16;
    for (int i = 0; i < 16; i++)
        gif.globalTable.insert(gif.globalTable.end(), {static_cast<uint8_t>(i * 16), 0, static_cast<uint8_t>(255 - i * 16)});
    GifFrame frame;
    frame.nWidth = 24, frame.nHeight = 16, frame.nMinCodeSize = 4;
    for (int i = 0; i < 24 * 16; i++)
        frame.indexes.push_back(static_cast<uint8_t>((i * 7 / 5) % 16));
    gif.frames.push_back(frame);
    PngSpec cgbi;
    cgbi.nWidth = 24, cgbi.nHeight = 16, cgbi.nCgBILength = 4;
    for (uint32_t p : pixels)
        cgbi.rows.insert(cgbi.rows.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255});

    return {
        {"bmp", K_IMAGE_BMP, encode(K_IMAGE_BMP, pixels, 24, 16, true)},
        {"tga", K_IMAGE_TGA, encode(K_IMAGE_TGA, pixels, 24, 16, true)},
        {"png", K_IMAGE_PNG, encode(K_IMAGE_PNG, pixels, 24, 16, true)},
        {"cgbi", K_IMAGE_PNG, makePng(cgbi)},
        {"jpg", K_IMAGE_JPG, encode(K_IMAGE_JPG, pixels, 24, 16, false, false, 90)},
        {"gif", K_IMAGE_GIF, makeGif(gif)},
    };
}

} // namespace

TEST(HostileInput, CutAtEveryEighth) {
    for (const Sample &s : samples()) {
        ASSERT_FALSE(s.file.empty()) << s.lpszName;
        for (int nEighth = 0; nEighth < 8; nEighth++) {
            size_t nCut = s.file.size() * nEighth / 8;
            // An exact-size copy on the heap, so that any read past it is caught.
            std::unique_ptr<unsigned char[]> data(new unsigned char[nCut + 1]);
            std::copy(s.file.begin(), s.file.begin() + static_cast<long>(nCut), data.get());
            LogCapture log;
            KImage image;
            bool bOk = image.decodeImage(s.nFormat, data.get(), static_cast<uint32_t>(nCut));
            std::string where = std::string(s.lpszName) + " cut at " + std::to_string(nEighth) + "/8";
            if (s.nFormat == K_IMAGE_JPG || s.nFormat == K_IMAGE_GIF) {
                // A cut JPEG or GIF keeps what it decoded, once the header is whole.
                if (bOk) {
                    EXPECT_EQ(image.getImageWidth(), 24u) << where;
                    EXPECT_EQ(image.getImageHeight(), 16u) << where;
                }
                if (s.nFormat == K_IMAGE_GIF && bOk) {
                    EXPECT_TRUE(log.contains("GIF: image data ends early")) << where;
                }
            } else {
                EXPECT_FALSE(bOk) << where;
                EXPECT_EQ(image.getPixels(), nullptr) << where;
                if (nCut > 13) {
                    EXPECT_GT(log.lineCount(), 0u) << where;
                }
            }
        }
        KImage whole;
        EXPECT_TRUE(whole.decodeImage(s.nFormat, s.file.data(), static_cast<uint32_t>(s.file.size()))) << s.lpszName;
    }
}

TEST(HostileInput, EverySingleByteFlipIsSurvived) {
    // Not a fuzzer, but a cheap sweep over every header byte of every format.
    for (const Sample &s : samples()) {
        size_t nSweep = std::min<size_t>(s.file.size(), 96);
        for (size_t i = 0; i < nSweep; i++) {
            for (uint8_t nValue : {uint8_t(0x00), uint8_t(0xff), uint8_t(s.file[i] ^ 0x80)}) {
                Bytes bad = s.file;
                bad[i] = nValue;
                KImage image;
                if (image.decodeImage(s.nFormat, bad.data(), static_cast<uint32_t>(bad.size()))) {
                    EXPECT_NE(image.getPixels(), nullptr);
                }
            }
        }
    }
}
