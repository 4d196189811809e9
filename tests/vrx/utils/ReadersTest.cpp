// The big-endian readers over a table of byte runs, each ending where its bytes end: what every
// read gives, where the cursor stands after it, and that a read past the end gives nothing,
// moves nothing and stops the reader.

#include "vrxByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct IntCase {
    const char *lpszWhat;
    Bytes bytes;
    char cKind; // 'i' int, 's' short, 'u' unsigned byte, 'c' char
    int64_t nExpected;
};

TEST(ByteReader, ReadsBigEndianNumbers) {
    const IntCase cases[] = {
        {"int 256", {0x00, 0x00, 0x01, 0x00}, 'i', 256},
        {"int negative", {0xFF, 0xFF, 0xFF, 0xFE}, 'i', -2},
        {"int highest", {0x7F, 0xFF, 0xFF, 0xFF}, 'i', 2147483647},
        {"int lowest", {0x80, 0x00, 0x00, 0x00}, 'i', -2147483648LL},
        {"short FF FE", {0xFF, 0xFE}, 's', -2},
        {"short 0x1234", {0x12, 0x34}, 's', 0x1234},
        {"unsigned byte", {0xF0}, 'u', 240},
        {"char", {0xF0}, 'c', -16},
        {"char positive", {0x7F}, 'c', 127},
    };
    for (const IntCase &c : cases) {
        vrxByteReader reader(c.bytes.data(), c.bytes.size());
        std::optional<int64_t> got;
        switch (c.cKind) {
        case 'i': got = reader.readInt(); break;
        case 's': got = reader.readShort(); break;
        case 'u': got = reader.readUnsignedByte(); break;
        default: got = reader.readChar(); break;
        }
        ASSERT_TRUE(got.has_value()) << c.lpszWhat;
        EXPECT_EQ(*got, c.nExpected) << c.lpszWhat;
        EXPECT_EQ(reader.offset(), c.bytes.size()) << c.lpszWhat;
        EXPECT_FALSE(reader.failed()) << c.lpszWhat;
    }
}

TEST(ByteReader, ReadsStringsByTheirLength) {
    const Bytes bytes = {0, 0, 0, 3, 'a', 'b', 'c', 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 'z'};
    vrxByteReader reader(bytes.data(), bytes.size());
    EXPECT_EQ(reader.readString(), "abc");
    EXPECT_EQ(reader.offset(), 7u);
    EXPECT_EQ(reader.readString(), std::nullopt) << "a zero length gives nothing";
    EXPECT_EQ(reader.offset(), 11u) << "and consumes only the length";
    EXPECT_EQ(reader.readString(), std::nullopt) << "a negative length too";
    EXPECT_EQ(reader.offset(), 15u);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.readString(), "z");
    EXPECT_EQ(reader.remaining(), 0u);
}

TEST(ByteReader, ReadsNothingPastTheEnd) {
    // Each run is one byte short of the read; the reader fails and reads nothing more, not
    // even what would still fit.
    struct Case {
        const char *lpszWhat;
        Bytes bytes;
        char cKind;
    };
    const Case cases[] = {
        {"int of 3 bytes", {1, 2, 3}, 'i'},
        {"short of 1 byte", {1}, 's'},
        {"byte of none", {}, 'u'},
        {"char of none", {}, 'c'},
        // The length says 5, 4 bytes follow: a length that trusted the file read past the end.
        {"string longer than its bytes", {0, 0, 0, 5, 'a', 'b', 'c', 'd'}, 'S'},
        {"string of a huge length", {0x7F, 0xFF, 0xFF, 0xFF, 'a'}, 'S'},
        {"string length cut", {0, 0, 1}, 'S'},
    };
    for (const Case &c : cases) {
        vrxByteReader reader(c.bytes.data(), c.bytes.size());
        bool bGot = false;
        switch (c.cKind) {
        case 'i': bGot = reader.readInt().has_value(); break;
        case 's': bGot = reader.readShort().has_value(); break;
        case 'u': bGot = reader.readUnsignedByte().has_value(); break;
        case 'c': bGot = reader.readChar().has_value(); break;
        default: bGot = reader.readString().has_value(); break;
        }
        EXPECT_FALSE(bGot) << c.lpszWhat;
        EXPECT_TRUE(reader.failed()) << c.lpszWhat;
        EXPECT_EQ(reader.offset(), 0u) << c.lpszWhat << ": the cursor stays before the read";
        if (!c.bytes.empty()) {
            EXPECT_FALSE(reader.readUnsignedByte().has_value()) << c.lpszWhat << ": the reader stays failed";
        }
    }
}

TEST(ByteReader, ReadsARecordFromAString) {
    const std::string szRecord("\x00\x02\x00\x00\x00\x02hi\x81", 9);
    vrxByteReader reader(szRecord);
    EXPECT_EQ(reader.readShort(), 2);
    EXPECT_EQ(reader.readString(), "hi");
    EXPECT_EQ(reader.readUnsignedByte(), 0x81);
    EXPECT_FALSE(reader.failed());
}

} // namespace
