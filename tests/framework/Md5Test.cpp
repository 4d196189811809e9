// Digest checks: the RFC 1321 test suite, feeding in pieces, reuse after final, and
// input at every alignment.

#include "KMd5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Writes the high half of each byte first, so 0xd4 becomes "d4", in lower case to match the
// expected strings.
std::string toHex(const unsigned char digest[16]) {
    static const char hex[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 16; i++) {
        s += hex[digest[i] >> 4];
        s += hex[digest[i] & 15];
    }
    return s;
}

// Works on the caller's object instead of a fresh one, so a run of calls also checks that final
// leaves nothing of the previous message behind.
std::string digestOf(KMd5 &md5, const std::string &text) {
    md5.update(reinterpret_cast<const unsigned char *>(text.data()), (uint32_t)text.size());
    unsigned char digest[16];
    md5.final(digest);
    return toHex(digest);
}

struct Md5Case {
    const char *lpszInput;
    const char *lpszDigest;
};

const Md5Case g_rfcSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, RfcTestSuite) {
    KMd5 md5;
    for (const Md5Case &c : g_rfcSuite) {
        EXPECT_EQ(digestOf(md5, c.lpszInput), c.lpszDigest) << "input \"" << c.lpszInput << "\"";
        // The one-shot static call must agree with the update and final path on the same input.
        EXPECT_EQ(KMd5::hexDigest(c.lpszInput, strlen(c.lpszInput)), c.lpszDigest) << "input \"" << c.lpszInput << "\"";
    }
}

TEST(Md5, PaddingBoundaries) {
    // Lengths around the 56-byte padding limit and the 64-byte block, checked against
    // values computed by an independent tool.
    struct {
        // Padding adds one marker byte and an 8-byte length. With 55 bytes that makes exactly 64,
        // one block; from 56 on the length no longer fits and a second block is needed.
        size_t nLength;
        const char *lpszDigest;
    } cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},
        {56, "3b0c8ac703f828b04c6c197006d17218"},
        {57, "652b906d60af96844ebd21b674f35e93"},
        {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},
    };
    KMd5 md5;
    for (const auto &c : cases)
        EXPECT_EQ(digestOf(md5, std::string(c.nLength, 'a')), c.lpszDigest) << c.nLength << " bytes";
}

TEST(Md5, MillionA) {
    KMd5 md5;
    // A million bytes is exactly 15625 blocks of 64, so the padding falls in a block of its own.
    EXPECT_EQ(digestOf(md5, std::string(1000000, 'a')), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(Md5, SplitFeedingEqualsOneShot) {
    // A fixed seed keeps the data and the cuts the same on every run, so a failing round can be
    // repeated.
    std::mt19937 rng(1234);
    std::vector<unsigned char> data(5000);
    for (unsigned char &b : data)
        b = (unsigned char)rng();

    KMd5 oneShot;
    oneShot.update(data.data(), (uint32_t)data.size());
    unsigned char expected[16];
    oneShot.final(expected);

    for (int round = 0; round < 20; round++) {
        KMd5 split;
        size_t nPos = 0;
        while (nPos < data.size()) {
            // Pieces run from 0 to 149 bytes, so they include empty updates, ones that leave a
            // block partly filled and ones that span several blocks. The minimum trims the last
            // piece to what is left.
            size_t nChunk = std::min<size_t>(rng() % 150, data.size() - nPos);
            split.update(data.data() + nPos, (uint32_t)nChunk);
            nPos += nChunk;
        }
        unsigned char got[16];
        split.final(got);
        ASSERT_EQ(toHex(got), toHex(expected)) << "round " << round;
    }

    KMd5 bytewise;
    for (const char ch : std::string("abc"))
        bytewise.update(reinterpret_cast<const unsigned char *>(&ch), 1);
    unsigned char abc[16];
    bytewise.final(abc);
    EXPECT_EQ(toHex(abc), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, FinalStartsANewMessage) {
    KMd5 md5;
    EXPECT_EQ(digestOf(md5, "abc"), "900150983cd24fb0d6963f7d28e17f72");
    unsigned char digest[16];
    // Called with no update since the last final, so the result must be the digest of the empty
    // message.
    md5.final(digest);
    EXPECT_EQ(toHex(digest), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(digestOf(md5, "abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, NullInputAddsNothing) {
    KMd5 md5;
    // The length of 16 must not be counted either: the message length is part of the padding, so
    // counting it would change the digest of "abc".
    md5.update(nullptr, 16);
    EXPECT_EQ(digestOf(md5, "abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5, UnalignedInput) {
    const std::string text = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
    // The 8 spare bytes leave room for the largest shift: offset 7 plus 80 bytes of text ends at
    // 87 of 88.
    std::vector<unsigned char> storage(text.size() + 8);
    for (size_t nOffset = 0; nOffset < 8; nOffset++) {
        std::memcpy(storage.data() + nOffset, text.data(), text.size());
        KMd5 md5;
        md5.update(storage.data() + nOffset, (uint32_t)text.size());
        unsigned char digest[16];
        md5.final(digest);
        EXPECT_EQ(toHex(digest), "57edf4a22be3c955ac49da2e2107b67a") << "offset " << nOffset;
    }
}

} // namespace
