// The GIF decoder: canvas and background, tables, interlacing, the LZW stream and its faults.

#include "ImageTestSupport.h"

#include <gtest/gtest.h>

using namespace imgtest;

namespace {

bool decodeGif(KImage &image, const Bytes &file) {
    return image.decodeImage(K_IMAGE_GIF, file.data(), static_cast<uint32_t>(file.size()));
}

/** Four colours: 0 black, 1 red, 2 green, 3 blue. */
const Bytes kGifColours = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
const uint32_t kColours[4] = {px(0, 0, 0), px(255, 0, 0), px(0, 255, 0), px(0, 0, 255)};

GifSpec oneFrame(uint16_t nWidth, uint16_t nHeight, const Bytes &indexes, uint8_t nMinCodeSize = 2) {
    GifSpec spec;
    spec.nScreenWidth = nWidth, spec.nScreenHeight = nHeight;
    spec.globalTable = kGifColours;
    GifFrame f;
    f.nWidth = nWidth, f.nHeight = nHeight, f.indexes = indexes, f.nMinCodeSize = nMinCodeSize;
    spec.frames.push_back(f);
    return spec;
}

/** The file up to and with the minimum code size byte of its only frame. */
Bytes headerOf(const GifSpec &spec) {
    Bytes file = makeGif(spec);
    Bytes data = lzwSubBlocks(spec.frames[0].indexes, spec.frames[0].nMinCodeSize);
    return Bytes(file.begin(), file.end() - static_cast<long>(data.size()) - 1);
}

} // namespace

TEST(GifDecode, LongStreamsRoundTripThroughTheTable) {
    // Enough pixels to fill the 4096-entry table several times over, with repeats (KwKwK codes).
    Bytes indexes;
    for (uint32_t i = 0; i < 200 * 100; i++)
        indexes.push_back(static_cast<uint8_t>((i * i / 7 + i / 13) % 4));
    KImage image;
    ASSERT_TRUE(decodeGif(image, makeGif(oneFrame(200, 100, indexes))));
    std::vector<uint32_t> got = pixelsOf(image);
    ASSERT_EQ(got.size(), indexes.size());
    for (size_t i = 0; i < got.size(); i++)
        ASSERT_EQ(str(got[i]), str(kColours[indexes[i]])) << i;
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_FALSE(image.isGreyscale());

    // An 8-bit code size and a grey ramp where no table is given.
    GifSpec grey = oneFrame(3, 1, {0, 77, 255}, 8);
    grey.globalTable.clear();
    ASSERT_TRUE(decodeGif(image, makeGif(grey)));
    EXPECT_EQ(pixelsOf(image), (std::vector<uint32_t>{px(0, 0, 0), px(77, 77, 77), px(255, 255, 255)}));
}

TEST(GifDecode, FrameOutsideTheScreenGrowsTheCanvas) {
    GifSpec spec;
    spec.nScreenWidth = 10, spec.nScreenHeight = 10, spec.nBackground = 2;
    spec.globalTable = kGifColours;
    GifFrame f;
    f.nLeft = 8, f.nTop = 8, f.nWidth = 4, f.nHeight = 4, f.nMinCodeSize = 2;
    f.indexes = Bytes(16, 1);
    f.localTable = {9, 9, 9, 1, 2, 3, 0, 255, 0, 4, 5, 6}; // local entry 1 = (1,2,3); entry 2 stays green
    spec.frames.push_back(f);
    GifFrame second = f;
    second.indexes = Bytes(16, 3);
    spec.frames.push_back(second); // later frames are ignored
    KImage image;
    ASSERT_TRUE(decodeGif(image, makeGif(spec)));
    ASSERT_EQ(image.getImageWidth(), 12u);
    ASSERT_EQ(image.getImageHeight(), 12u);
    std::vector<uint32_t> got = pixelsOf(image);
    EXPECT_EQ(str(got[0]), str(px(0, 255, 0)));
    EXPECT_EQ(str(got[8 * 12 + 8]), str(px(1, 2, 3)));
    EXPECT_EQ(str(got[11 * 12 + 11]), str(px(1, 2, 3)));
    EXPECT_EQ(str(got[11 * 12 + 7]), str(px(0, 255, 0)));
}

TEST(GifDecode, InterlacedRowsInPassOrder) {
    // Ten rows of width 1; stored row i carries colour index (i % 4), placed at rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    const int order[10] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    Bytes indexes;
    for (int i = 0; i < 10; i++)
        indexes.push_back(static_cast<uint8_t>(i % 4));
    GifSpec spec = oneFrame(1, 10, indexes);
    spec.frames[0].bInterlaced = true;
    KImage image;
    ASSERT_TRUE(decodeGif(image, makeGif(spec)));
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(str(image.getPixels()[order[i]]), str(kColours[i % 4])) << i;
}

TEST(GifDecode, BrokenStreamsKeepWhatWasDecoded) {
    GifSpec spec = oneFrame(4, 1, {});
    Bytes header = headerOf(spec);
    struct Case {
        const char *lpszName;
        Bytes data;
        const char *lpszLog;
        std::vector<uint32_t> expected;
    } cases[] = {
        // Clear, the root 1, then code 7 while the next free code is 6.
        {"bad code", packCodes({{4, 3}, {1, 3}, {7, 3}}), "GIF: invalid LZW code",
         {kColours[1], kColours[0], kColours[0], kColours[0]}},
        // A zero-length sub-block right away is the terminator, not a block of 256 bytes.
        {"zero-length block", Bytes{0, 0, 0}, "GIF: image data ends early", std::vector<uint32_t>(4, kColours[0])},
        {"data ends", Bytes{1, 0x0c}, "GIF: image data ends early", {kColours[1], kColours[0], kColours[0], kColours[0]}},
    };
    for (const Case &c : cases) {
        Bytes file = header;
        file.insert(file.end(), c.data.begin(), c.data.end());
        LogCapture log;
        KImage image;
        ASSERT_TRUE(decodeGif(image, file)) << c.lpszName;
        EXPECT_TRUE(log.contains(c.lpszLog)) << c.lpszName << ": " << log.text();
        std::vector<uint32_t> got = pixelsOf(image);
        for (size_t i = 0; i < got.size(); i++)
            EXPECT_EQ(str(got[i]), str(c.expected[i])) << c.lpszName << " " << i;
    }
}

TEST(GifDecode, RefusedFiles) {
    Bytes trailerOnly = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
    Bytes header = headerOf(oneFrame(2, 2, {1, 2, 3, 0}, 2));
    header.back() = 12;
    header.insert(header.end(), {2, 0, 0, 0});
    Bytes huge = makeGif(oneFrame(2, 2, {1, 2, 3, 0}));
    huge[6] = huge[7] = huge[8] = huge[9] = 0xff;
    Bytes tableCut = makeGif(oneFrame(2, 2, {1, 2, 3, 0}));
    tableCut.resize(15);

    struct Case {
        const char *lpszName;
        Bytes file;
        const char *lpszLog; // null: refused without a line
    } cases[] = {
        {"trailer only", trailerOnly, nullptr},
        {"code size 12", header, "GIF: unsupported LZW code size of 12"},
        {"65535 x 65535", huge, "GIF: image size 65535x65535 is out of range"},
        {"table cut", tableCut, nullptr},
        {"not a gif", Bytes(20, 'x'), nullptr},
    };
    for (const Case &c : cases) {
        LogCapture log;
        KImage image;
        EXPECT_FALSE(decodeGif(image, c.file)) << c.lpszName;
        if (c.lpszLog) {
            EXPECT_TRUE(log.contains(c.lpszLog)) << c.lpszName << ": " << log.text();
        }
        EXPECT_EQ(image.getPixels(), nullptr) << c.lpszName;
    }
}

TEST(GifEncode, IsNotSupported) {
    LogCapture log;
    Bytes out = encode(K_IMAGE_GIF, {px(1, 2, 3)}, 1, 1, false);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.contains("GIF: encoding isn't supported"));
}

TEST(GifDecode, HandWrittenCodeStream) {
    // A 10 x 10 picture of four blocks with a square in the middle, its LZW codes written by hand
    // (clear, 1, 6, 6, 2, 9, 9, 7, ...), crossing from 3- to 4-bit codes.
    const char *const rows[10] = {"1111122222", "1111122222", "1111122222", "1110000222", "1110000222",
                                  "2220000111", "2220000111", "2222211111", "2222211111", "2222211111"};
    GifSpec spec = oneFrame(10, 10, {});
    Bytes file = headerOf(spec);
    file.insert(file.end(), {0x16, 0x8c, 0x2d, 0x99, 0x87, 0x2a, 0x1c, 0xdc, 0x33, 0xa0, 0x02, 0x75,
                             0xec, 0x95, 0xfa, 0xa8, 0xde, 0x60, 0x8c, 0x04, 0x91, 0x4c, 0x01, 0x00, ';'});
    KImage image;
    ASSERT_TRUE(decodeGif(image, file));
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++)
            EXPECT_EQ(str(image.getPixels()[y * 10 + x]), str(kColours[rows[y][x] - '0'])) << x << "," << y;
}
