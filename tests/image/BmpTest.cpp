// The bitmap codec: row order, padding, depths, bitfields, run-length data and its hostile forms.

#include "ImageTestSupport.h"

#include <gtest/gtest.h>

using namespace imgtest;

namespace {

/** A Windows bitmap with a 40-byte header, an optional table of BGRA entries and pixel data. */
Bytes makeBmp(int32_t nWidth, int32_t nHeight, uint16_t nBits, uint32_t nCompression, const Bytes &data,
              const std::vector<uint32_t> &table = {}, const std::vector<uint32_t> &masks = {},
              uint32_t nColoursUsed = 0) {
    Bytes out = {'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte picture header. Masks and table entries take
    // four bytes each, so a full table of 256 puts the pixels at 54 + 1024 = 1078.
    uint32_t nOffset = static_cast<uint32_t>(54 + masks.size() * 4 + table.size() * 4);
    putLe32(out, nOffset + static_cast<uint32_t>(data.size()));
    putLe32(out, 0);
    putLe32(out, nOffset);
    putLe32(out, 40);
    putLe32(out, static_cast<uint32_t>(nWidth));
    // The cast keeps the sign bits: -2 is stored as 0xFFFFFFFE, which a reader takes as a signed
    // height again, meaning rows stored from the top.
    putLe32(out, static_cast<uint32_t>(nHeight));
    putLe16(out, 1);
    putLe16(out, nBits);
    putLe32(out, nCompression);
    for (int i = 0; i < 3; i++)
        putLe32(out, 0); // image size, pixels per metre across and down
    // Zero stands for the full table of the depth, 256 entries at 8 bits; a case that passes a
    // shorter table has to give its count here.
    putLe32(out, nColoursUsed);
    putLe32(out, 0);
    for (uint32_t m : masks)
        putLe32(out, m);
    for (uint32_t t : table)
        putLe32(out, t); // bytes blue, green, red, reserved
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

bool decodeBmp(KImage &image, const Bytes &file) {
    return image.decodeImage(K_IMAGE_BMP, file.data(), static_cast<uint32_t>(file.size()));
}

// Table entries: index 0 black-ish, 5 red, 6 blue (bytes B, G, R, 0 as stored).
const std::vector<uint32_t> kBmpTable = [] {
    // Entry 0 is deliberately not plain black: in the run-length tests a pixel the stream never
    // sets must come out as (1, 2, 3), which a merely zeroed buffer would not give.
    std::vector<uint32_t> t(256, 0);
    t[0] = 0x00010203; // B=3 G=2 R=1
    t[1] = 0x00ffffff;
    t[5] = 0x00ff0000; // red
    t[6] = 0x000000ff; // blue
    return t;
}();

} // namespace

TEST(BmpDecode, RowOrderFollowsTheSignOfTheHeight) {
    // Stored rows: first (1,2,3)(4,5,6), then (7,8,9)(10,11,12); bytes B, G, R plus 2 padding bytes.
    Bytes data = {3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0};
    KImage up, down;
    ASSERT_TRUE(decodeBmp(up, makeBmp(2, 2, 24, 0, data)));
    ASSERT_TRUE(decodeBmp(down, makeBmp(2, -2, 24, 0, data)));
    // Two pixels take 6 bytes, padded to 8, so the second row starts at byte 8. A positive height
    // stores the bottom row first, which is why 7 to 12 lead here; a negative one keeps the stored
    // order.
    EXPECT_EQ(pixelsOf(up), (std::vector<uint32_t>{px(7, 8, 9), px(10, 11, 12), px(1, 2, 3), px(4, 5, 6)}));
    EXPECT_EQ(pixelsOf(down), (std::vector<uint32_t>{px(1, 2, 3), px(4, 5, 6), px(7, 8, 9), px(10, 11, 12)}));
    EXPECT_EQ(up.getImageHeight(), 2u);
    EXPECT_FALSE(up.hasAlphaChannel());
    EXPECT_FALSE(up.isGreyscale());
}

TEST(BmpDecode, PixelRulesByDepthAndMasks) {
    // Compression 0 is plain data and 3 is bitfields, with masks in the order red, green, blue.
    // Short channels are shifted up without filling the low bits: five set bits give 31 * 8 = 248,
    // six give 63 * 4 = 252. In "32 xbgr" the bytes read as 0x03020109, so red is 3 and the
    // unmasked 9 is dropped; in "32 bgra" the byte left over is the top one and becomes alpha.
    // Plain 32-bit data keeps an alpha of 0 as it is.
    struct Case {
        const char *lpszName;
        uint16_t nBits;
        uint32_t nCompression;
        Bytes data;
        std::vector<uint32_t> masks;
        uint32_t nExpected;
        bool bAlpha;
    } cases[] = {
        {"1-bit", 1, 0, {0x80, 0, 0, 0}, {}, px(255, 255, 255), false},
        {"4-bit", 4, 0, {0x50, 0, 0, 0}, {}, px(255, 0, 0), false},
        {"8-bit", 8, 0, {6, 0, 0, 0}, {}, px(0, 0, 255), false},
        {"16-bit 555", 16, 0, {0xff, 0x7f, 0, 0}, {}, px(248, 248, 248), false},
        {"32-bit alpha 0", 32, 0, {1, 2, 3, 0}, {}, px(3, 2, 1, 0), true},
        {"565 0xffff", 16, 3, {0xff, 0xff, 0, 0}, {0xf800, 0x7e0, 0x1f}, px(248, 252, 248), false},
        {"555 bitfields", 16, 3, {0x1f, 0x7c, 0, 0}, {0x7c00, 0x3e0, 0x1f}, px(248, 0, 248), false},
        {"32 xbgr", 32, 3, {9, 1, 2, 3}, {0xff000000, 0xff0000, 0xff00}, px(3, 2, 1), false},
        {"32 bgra", 32, 3, {1, 2, 3, 4}, {0xff0000, 0xff00, 0xff}, px(3, 2, 1, 4), true},
    };
    for (const Case &c : cases) {
        KImage image;
        // The header's count stays 0 here, so the table must have exactly as many entries as the
        // depth allows: 2, 16 or 256. Deeper pictures carry none.
        const std::vector<uint32_t> table = c.nBits <= 8 ? std::vector<uint32_t>(kBmpTable.begin(), kBmpTable.begin() + (1 << c.nBits))
                                                         : std::vector<uint32_t>{};
        ASSERT_TRUE(decodeBmp(image, makeBmp(1, 1, c.nBits, c.nCompression, c.data, table, c.masks))) << c.lpszName;
        EXPECT_EQ(str(image.getPixels()[0]), str(c.nExpected)) << c.lpszName;
        EXPECT_EQ(image.hasAlphaChannel(), c.bAlpha) << c.lpszName;
    }
}

TEST(BmpDecode, Os2HeaderWithThreeByteTable) {
    Bytes out = {'B', 'M'};
    putLe32(out, 0);
    putLe32(out, 0);
    // The headers take 14 + 12 = 26 bytes, and the two table entries three bytes each, without the
    // reserved fourth byte of the newer form.
    putLe32(out, 26 + 6);
    // A header size of 12 marks the old form, whose width, height, planes and depth are 16-bit
    // fields; the four ones below are a single pixel at 1 bit.
    putLe32(out, 12);
    putLe16(out, 1);
    putLe16(out, 1);
    putLe16(out, 1);
    putLe16(out, 1);
    out.insert(out.end(), {0, 0, 0, 30, 20, 10}); // entry 1 = red 10, green 20, blue 30
    out.insert(out.end(), {0x80, 0, 0, 0});
    KImage image;
    ASSERT_TRUE(decodeBmp(image, out));
    EXPECT_EQ(str(image.getPixels()[0]), str(px(10, 20, 30)));
}

TEST(BmpDecode, ThreeWidePaddingBothWays) {
    std::vector<uint32_t> pixels = pattern(3, 2, false);
    Bytes file = encode(K_IMAGE_BMP, pixels, 3, 2, false);
    // Three pixels of 3 bytes make 9, padded to 12 a row. Byte 28 is the low byte of the bit
    // depth, 14 bytes into the picture header.
    ASSERT_EQ(file.size(), 54u + 2 * 12);
    EXPECT_EQ(file[28], 24);
    for (size_t nRow = 0; nRow < 2; nRow++)
        for (size_t i = 9; i < 12; i++)
            EXPECT_EQ(file[54 + nRow * 12 + i], 0) << nRow << " " << i;
    KImage back;
    ASSERT_TRUE(decodeBmp(back, file));
    EXPECT_EQ(pixelsOf(back), pixels);

    std::vector<uint32_t> alpha = pattern(3, 2, true);
    Bytes file32 = encode(K_IMAGE_BMP, alpha, 3, 2, true);
    // Three pixels of 4 bytes fill 12 without padding, so both files have the same length and only
    // the depth byte tells them apart.
    EXPECT_EQ(file32.size(), 54u + 2 * 12);
    EXPECT_EQ(file32[28], 32);
    // The same image is decoded into again: a successful decode must replace the earlier pixels
    // and its alpha flag.
    ASSERT_TRUE(decodeBmp(back, file32));
    EXPECT_EQ(pixelsOf(back), alpha);
    EXPECT_TRUE(back.hasAlphaChannel());
}

TEST(BmpDecode, RunLengthStreams) {
    KImage image;
    // 03 05 00 01: three pixels of colour 5 in the bottom row, the rest stays entry 0.
    ASSERT_TRUE(decodeBmp(image, makeBmp(4, 2, 8, 1, {3, 5, 0, 1}, kBmpTable)));
    // The height is positive, so the first coded row is the bottom one, at indices 4 to 7 of this
    // four-wide picture.
    std::vector<uint32_t> p = pixelsOf(image);
    EXPECT_EQ(str(p[4]), str(px(255, 0, 0)));
    EXPECT_EQ(str(p[6]), str(px(255, 0, 0)));
    EXPECT_EQ(str(p[7]), str(px(1, 2, 3)));
    EXPECT_EQ(str(p[0]), str(px(1, 2, 3)));

    // End of line, delta (1 right, 0 down), absolute run of 3 (padded), then RLE4 nibbles.
    ASSERT_TRUE(decodeBmp(image, makeBmp(4, -2, 8, 1, {0, 0, 0, 2, 1, 0, 0, 3, 5, 6, 5, 0, 0, 1}, kBmpTable)));
    // The height is negative, so rows run downwards: the end of line leaves the top row empty, and
    // the delta skips index 4, which keeps entry 0. The absolute run then sets 5, 6 and 7; its odd
    // length needs the filler byte before the end mark.
    p = pixelsOf(image);
    EXPECT_EQ(str(p[4]), str(px(1, 2, 3)));
    EXPECT_EQ(str(p[5]), str(px(255, 0, 0)));
    EXPECT_EQ(str(p[6]), str(px(0, 0, 255)));
    EXPECT_EQ(str(p[7]), str(px(255, 0, 0)));

    // Four-bit pictures take a table of 16. A run of three with 0x56 alternates the two halves of
    // the byte, high one first: 5, 6, 5.
    std::vector<uint32_t> table16(kBmpTable.begin(), kBmpTable.begin() + 16);
    ASSERT_TRUE(decodeBmp(image, makeBmp(3, -1, 4, 2, {3, 0x56, 0, 1}, table16)));
    p = pixelsOf(image);
    EXPECT_EQ(str(p[0]), str(px(255, 0, 0)));
    EXPECT_EQ(str(p[1]), str(px(0, 0, 255)));
    EXPECT_EQ(str(p[2]), str(px(255, 0, 0)));
}

TEST(BmpDecode, APaletteShorterThanTheDepthHoldsTheColoursUsed) {
    // Two entries (red, blue) for an 8-bit picture; the pixel data follows them at once.
    const std::vector<uint32_t> two = {0x00ff0000, 0x000000ff};
    struct Case {
        const char *lpszName;
        Bytes file;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"uncompressed 8-bit", makeBmp(3, 1, 8, 0, {1, 0, 1, 0}, two, {}, 2),
         {px(0, 0, 255), px(255, 0, 0), px(0, 0, 255)}},
        {"RLE8", makeBmp(3, 1, 8, 1, {2, 1, 1, 0, 0, 1}, two, {}, 2), {px(0, 0, 255), px(0, 0, 255), px(255, 0, 0)}},
        {"uncompressed 4-bit", makeBmp(2, 1, 4, 0, {0x10, 0, 0, 0}, two, {}, 2), {px(0, 0, 255), px(255, 0, 0)}},
        {"an index past the colours used is black", makeBmp(1, 1, 8, 0, {7, 0, 0, 0}, two, {}, 2), {px(0, 0, 0)}},
        {"a count above the depth means the whole depth", makeBmp(1, 1, 8, 0, {6, 0, 0, 0}, kBmpTable, {}, 300),
         {px(0, 0, 255)}},
    };
    for (const Case &c : cases) {
        KImage image;
        // With two entries the pixels start 8 bytes after the header; a reader assuming 256
        // entries would run off the end of these files. In the run-length case, 2 1 is two blue
        // pixels and 1 0 one red, followed by the end mark. A count of 300 is cut to 256, so index
        // 6 still finds blue.
        ASSERT_TRUE(decodeBmp(image, c.file)) << c.lpszName;
        EXPECT_EQ(pixelsOf(image), c.expected) << c.lpszName;
    }
    // The count is believed, not the data offset: a table cut short of it is still refused.
    KImage image;
    EXPECT_FALSE(decodeBmp(image, withoutTail(makeBmp(1, 1, 8, 0, {}, two, {}, 2), 1)));
}

TEST(BmpDecode, RefusalsAreLogged) {
    // Each file should fail on one rule, and the log text proves which. "negative width" has the
    // 16 bytes its row would need, so only the sign is at fault; "rows past the end" has 16 of 48.
    // "huge" is also far too short, so the size limit must be checked before the length. "absolute
    // run past the data" promises six indices and holds two.
    struct Case {
        const char *lpszName;
        Bytes file;
        const char *lpszLog;
    } cases[] = {
        {"compression 4", makeBmp(1, 1, 24, 4, {0, 0, 0, 0}), "BMP: unsupported compression method 4"},
        {"rle8 at 4 bits", makeBmp(1, 1, 4, 1, {0, 1}, std::vector<uint32_t>(16)), "BMP: unsupported bit depth of 4 for RLE8 method"},
        {"depth 7", makeBmp(1, 1, 7, 0, {0, 0, 0, 0}), "BMP: unsupported bit depth of 7 for uncompressed data"},
        {"bitfields 24", makeBmp(1, 1, 24, 3, {0, 0, 0, 0}, {}, {1, 2, 3}), "BMP: unsupported bit depth of 24 for bitfields"},
        {"odd masks", makeBmp(1, 1, 16, 3, {0, 0, 0, 0}, {}, {1, 2, 3}), "BMP: unsupported bitfields masks"},
        {"huge", makeBmp(65535, 65535, 24, 0, {0, 0, 0, 0}), "BMP: image size 65535x65535 is out of range"},
        {"negative width", makeBmp(-4, 1, 24, 0, Bytes(16)), "BMP: negative width"},
        {"rows past the end", makeBmp(4, 4, 24, 0, Bytes(16)), "BMP: file is too short"},
        {"table past the end", makeBmp(1, 1, 8, 0, {}), "BMP: file is too short"},
        {"run past the picture", makeBmp(2, 2, 8, 1, {5, 1, 0, 1}, kBmpTable), "BMP: run-length data leaves the picture"},
        {"delta out of the picture", makeBmp(2, 2, 8, 1, {0, 2, 5, 0, 0, 1}, kBmpTable), "BMP: run-length delta leaves the picture"},
        {"delta below the picture", makeBmp(2, 2, 8, 1, {0, 2, 0, 9, 0, 1}, kBmpTable), "BMP: run-length delta leaves the picture"},
        {"absolute run past the data", makeBmp(8, 1, 8, 1, {0, 6, 1, 1}, kBmpTable), "BMP: run-length data ends early"},
        {"no end of bitmap", makeBmp(8, 2, 8, 1, {2, 1}, kBmpTable), "BMP: run-length data ends early"},
    };
    for (const Case &c : cases) {
        LogCapture log;
        KImage image;
        // The image starts with a known pixel, so that the last check can show a refused file
        // leaves the earlier picture untouched, even when the failure comes in the middle of a
        // run-length stream.
        fill(image, 1, 1, {px(4, 4, 4)}, false);
        EXPECT_FALSE(decodeBmp(image, c.file)) << c.lpszName;
        EXPECT_TRUE(log.contains(c.lpszLog)) << c.lpszName << ": " << log.text();
        EXPECT_EQ(pixelsOf(image), std::vector<uint32_t>{px(4, 4, 4)}) << c.lpszName;
    }
}

TEST(BmpDecode, NotABitmapIsRefusedQuietly) {
    LogCapture log;
    KImage image;
    // The signature is right, but 13 bytes are one short of the file header.
    Bytes shortFile = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes wrongSig = makeBmp(1, 1, 24, 0, {0, 0, 0, 0});
    wrongSig[0] = 'X';
    Bytes oddHeader = makeBmp(1, 1, 24, 0, {0, 0, 0, 0});
    // Byte 14 is the low byte of the picture header's size; it turns 40 into 20, which is neither
    // of the two forms decoded above.
    oddHeader[14] = 20;
    EXPECT_FALSE(decodeBmp(image, shortFile));
    EXPECT_FALSE(decodeBmp(image, wrongSig));
    EXPECT_FALSE(decodeBmp(image, oddHeader));
    // These three fail before the data counts as a bitmap at all, so unlike the refusals above
    // they must return false without writing a line.
    EXPECT_EQ(log.lineCount(), 0u) << log.text();
}
