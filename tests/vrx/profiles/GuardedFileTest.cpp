// The digest-guarded file: each kind of damage to a copy or to the digests is refused with a log
// line and kept aside, the other copy still read, and the next write makes the file whole again;
// digests are compared in full, zero bytes and all.

#include "KMd5.h"
#include "MD5File.h"
#include "SoundTestKit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using orvtest::readText;

bool exists(const std::string &szPath) {
    return access(szPath.c_str(), F_OK) == 0;
}

// The digest as its 16 raw bytes, not as hex text. The string is built with an explicit size
// because a digest may hold zero bytes. The digest file is two of these in a row, 32 bytes: the
// first for the copy ".a", the second for ".b".
std::string digestOf(const std::string &szData) {
    KMd5 md5;
    md5.update(reinterpret_cast<const unsigned char *>(szData.data()), static_cast<uint32_t>(szData.size()));
    unsigned char digest[16];
    md5.final(digest);
    return std::string(reinterpret_cast<const char *>(digest), sizeof(digest));
}

TEST(GuardedFile, DamageIsRefusedKeptAsideAndTheOtherCopyRead) {
    // The length 33 takes in the zero in the middle and the literal's closing one, so a reader or
    // writer that treated the data as a C string would lose bytes.
    const std::string szData("{\"name\": \"Ada\"}\0 and a zero byte", 33);
    // Index 5 is the "e" of "name", which becomes "E". The size stays the same, so only the digest
    // can tell this copy from the good one.
    const std::string szFlipped = [&] {
        std::string szBytes = szData;
        szBytes[5] ^= 0x20;
        return szBytes;
    }();
    const std::string szLarge = szData + std::string(MD5File::kMaxDataSize, ' ');
    const struct {
        const char *lpszWhat;
        // Because empty bytes stand for removal, the "emptied" case writes a single newline
        // instead.
        std::vector<std::pair<const char *, std::string>> damage; // ending, new bytes (empty: removed)
        bool bRead;
        // A flipped second copy is not listed here: the first copy matches, so the read ends there
        // without a log line. A digest file of the wrong size is refused whole, and then nothing
        // is read even though both copies are good.
        std::vector<const char *> aside; // endings kept as ".bad" with the damaged bytes
    } cases[] = {
        {"the first copy flipped", {{".a", szFlipped}}, true, {".a"}},
        {"the first copy cut short", {{".a", szData.substr(0, 20)}}, true, {".a"}},
        {"the first copy emptied", {{".a", "\n"}}, true, {".a"}},
        {"the first copy missing", {{".a", ""}}, true, {}},
        {"the first copy too large", {{".a", szLarge}}, true, {".a"}},
        {"the second copy flipped", {{".b", szFlipped}}, true, {}},
        {"both copies damaged", {{".a", szFlipped}, {".b", szData.substr(1)}}, false, {".a", ".b"}},
        {"both copies missing", {{".a", ""}, {".b", ""}}, false, {}},
        {"the first digest changed", {{".md5", digestOf(szFlipped) + digestOf(szData)}}, true, {".a"}},
        {"one digest only", {{".md5", digestOf(szData)}}, false, {".md5"}},
        {"the digests and a byte more", {{".md5", digestOf(szData) + digestOf(szData) + "x"}}, false, {".md5"}},
        {"the digests missing", {{".md5", ""}}, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        orvtest::TempDir dir;
        const std::string szPath = dir.file("profile_1.json");
        ASSERT_TRUE(MD5File::writeToFile(szPath, szData));
        EXPECT_EQ(readText(szPath + ".md5"), digestOf(szData) + digestOf(szData));
        for (const auto &[lpszEnding, szBytes] : c.damage) {
            if (szBytes.empty())
                ASSERT_EQ(unlink((szPath + lpszEnding).c_str()), 0);
            else
                ASSERT_TRUE(orvtest::writeFile(szPath + lpszEnding, szBytes));
        }

        // The capture starts after the write and the damage, so the counts below cover the read
        // alone.
        soundtest::LogCapture log;
        // The old text shows that a failed read clears the result and does not leave it as it was.
        std::string szRead = "left over";
        EXPECT_EQ(MD5File::readFromFile(szPath, szRead), c.bRead);
        EXPECT_EQ(szRead, c.bRead ? szData : "");
        EXPECT_EQ(log.count("refused"), static_cast<int>(c.aside.size()));
        if (!c.bRead) {
            EXPECT_EQ(log.count("no copy that matches") + log.count("no digest file") + log.count(".md5' refused"), 1)
                << "one line says why nothing was read";
        }
        // This goes over the damaged endings only. Where a changed digest makes the intact ".a"
        // the refused file, ".md5" must have no ".bad" beside it, and the count of log lines above
        // covers ".a".
        for (const auto &[lpszEnding, szBytes] : c.damage) {
            bool bAside = false;
            for (const char *lpszAside : c.aside)
                bAside = bAside || std::string(lpszAside) == lpszEnding;
            EXPECT_EQ(exists(szPath + lpszEnding + ".bad"), bAside) << lpszEnding;
            if (bAside) {
                EXPECT_EQ(readText(szPath + lpszEnding + ".bad"), szBytes) << "the refused bytes are kept";
            }
        }

        // The next write makes it whole again.
        ASSERT_TRUE(MD5File::writeToFile(szPath, "new"));
        // This holds after every case, also those where nothing could be read: a write does not
        // need a good copy or a digest file to start from.
        EXPECT_TRUE(MD5File::readFromFile(szPath, szRead));
        EXPECT_EQ(szRead, "new");
        EXPECT_EQ(readText(szPath + ".a"), "new");
        EXPECT_EQ(readText(szPath + ".b"), "new");
    }
}

TEST(GuardedFile, DigestsAreComparedInFullZeroBytesAndAll) {
    // Two texts whose digests both begin with a zero byte: a comparison that stopped at a zero
    // would take one for the other.
    std::vector<std::string> zeroLed;
    // About one digest in 256 begins with a zero byte, so the search takes some 500 tries on
    // average. The texts differ by their number, so the two found are never the same.
    for (int n = 0; zeroLed.size() < 2; n++) {
        const std::string szText = "profile " + std::to_string(n);
        if (digestOf(szText)[0] == '\0')
            zeroLed.push_back(szText);
    }
    orvtest::TempDir dir;
    const std::string szPath = dir.file("profile_2.json");
    ASSERT_TRUE(MD5File::writeToFile(szPath, zeroLed[0]));
    EXPECT_EQ(readText(szPath + ".md5"), digestOf(zeroLed[0]) + digestOf(zeroLed[0]));
    // The digest file still holds the digests of the first text, so this copy must fail and the
    // read must go on to ".b".
    ASSERT_TRUE(orvtest::writeFile(szPath + ".a", zeroLed[1]));
    std::string szRead;
    EXPECT_TRUE(MD5File::readFromFile(szPath, szRead));
    EXPECT_EQ(szRead, zeroLed[0]);
    EXPECT_EQ(readText(szPath + ".a.bad"), zeroLed[1]);
}

TEST(GuardedFile, DeletingRemovesTheThreeFilesOnly) {
    orvtest::TempDir dir;
    const std::string szPath = dir.file("profile_3.json");
    ASSERT_TRUE(MD5File::writeToFile(szPath, "data"));
    // A copy kept aside is not one of the three files, so it must outlive the deletion.
    ASSERT_TRUE(orvtest::writeFile(szPath + ".a.bad", "kept aside"));
    ASSERT_EQ(unlink((szPath + ".b").c_str()), 0);
    MD5File::deleteFile(szPath); // a missing copy does not stop it
    for (const char *lpszEnding : {".a", ".b", ".md5"})
        EXPECT_FALSE(exists(szPath + lpszEnding)) << lpszEnding;
    EXPECT_TRUE(exists(szPath + ".a.bad"));
    std::string szRead;
    EXPECT_FALSE(MD5File::readFromFile(szPath, szRead));
}

TEST(GuardedFile, DataLargerThanItsReaderTakesIsNotWritten) {
    orvtest::TempDir dir;
    const std::string szPath = dir.file("profile_4.json");
    ASSERT_TRUE(MD5File::writeToFile(szPath, "old"));
    // The limit itself is still accepted; one byte more is refused.
    EXPECT_TRUE(MD5File::writeToFile(szPath, std::string(MD5File::kMaxDataSize, 'x')));
    EXPECT_FALSE(MD5File::writeToFile(szPath, std::string(MD5File::kMaxDataSize + 1, 'x')));
    std::string szRead;
    EXPECT_TRUE(MD5File::readFromFile(szPath, szRead));
    // The data of the limit's size is read, neither "old" nor nothing: a refused write leaves the
    // file as the last good write made it.
    EXPECT_EQ(szRead, std::string(MD5File::kMaxDataSize, 'x'));
}

} // namespace
