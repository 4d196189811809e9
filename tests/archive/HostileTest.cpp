// Broken and hostile packages are refused with a result code, before anything is allocated from
// their sizes or read outside the file.

#include "PackageFixture.h"

#include "GResourceArchiveVRX.h"
#include "KResource.h"

#include <functional>

using namespace orvtest;

namespace {

// Each row of the case table builds a package in memory; the parameterized test writes it to disk,
// opens it with GResourceArchiveVRX and compares the result code and the number of entries left in
// the archive. Entries of an accepted package are then loaded one by one. The two tests at the end
// cover what surrounds a refusal: a missing file, loose files after a failed mount, and an archive
// object that is opened a second time.
struct HostileCase {
    const char *lpszWhat;
    std::function<std::vector<uint8_t>()> makeBytes;
    KResourceResult nExpected;
    int32_t nEntries;
};

// Builds a version 3 package whose directory starts at 16 and takes 128 bytes per block, end block
// included: with one entry, data may start at 16 + 2 * 128 = 272. nFirstData is given apart from
// the blocks, so a case can make it disagree with the directory.
std::vector<uint8_t> version3(uint32_t nFirstData, const std::vector<std::pair<std::string, std::string>> &blocks,
                              size_t nTotal) {
    RawPackage raw(0x83);
    raw.setFirstData(nFirstData);
    for (const auto &[szName, szSize] : blocks)
        raw.addBlock(szName, szSize);
    raw.addEndBlock();
    raw.padTo(nTotal);
    return raw.bytes();
}

std::vector<uint8_t> truncatedTo(std::vector<uint8_t> bytes, size_t nSize) {
    bytes.resize(nSize);
    return bytes;
}

// Sizes are octal text: "20" is 16 bytes, of which the file holds 8, and 28 sevens make an 84-bit
// number. The cut directory ends at 16 + 128 + 60 = 204, inside its second block. The last two
// rows are accepted: a zero size and an empty directory are no errors.
const HostileCase g_cases[] = {
    {"version byte 0x84", [] { return RawPackage(0x84).bytes(); }, K_RES_NOMANAGER, 0},
    {"version byte 0x80", [] { return RawPackage(0x80).bytes(); }, K_RES_NOMANAGER, 0},
    {"wrong magic",
     [] {
         auto bytes = RawPackage(0x81).bytes();
         bytes[2] = 'z';
         return bytes;
     },
     K_RES_NOMANAGER, 0},
    {"short header", [] { return truncatedTo(RawPackage(0x83).bytes(), 10); }, K_RES_NOMANAGER, 0},
    {"empty file", [] { return std::vector<uint8_t>(); }, K_RES_NOMANAGER, 0},
    {"size runs past the file (v1)",
     [] {
         RawPackage raw(0x81);
         raw.addBlock("a", "144"); // 100 bytes, only 10 present
         raw.addBytes("0123456789");
         return raw.bytes();
     },
     K_RES_NOMANAGER, 0},
    {"size runs past the file (v3)", [] { return version3(16 + 2 * 128, {{"a", "20"}}, 16 + 2 * 128 + 8); },
     K_RES_NOMANAGER, 0},
    {"size beyond 32 bits", [] { return version3(16 + 2 * 128, {{"a", std::string(28, '7')}}, 512); },
     K_RES_NOMANAGER, 0},
    {"negative first data offset", [] { return version3(0x80000010u, {{"a", "1"}}, 512); }, K_RES_NOMANAGER, 0},
    {"huge first data offset", [] { return version3(0x7FFFFFF0u, {{"a", "1"}}, 512); }, K_RES_NOMANAGER, 0},
    {"data offset inside the directory", [] { return version3(16, {{"a", "1"}}, 512); }, K_RES_NOMANAGER, 0},
    {"truncated directory (v3)",
     [] { return truncatedTo(version3(16 + 3 * 128, {{"a", "1"}, {"b", "1"}}, 16 + 3 * 128 + 32), 16 + 128 + 60); },
     K_RES_NOMANAGER, 0},
    {"truncated data (v2)",
     [] {
         RawPackage raw(0x82);
         // Octal 21 is 2 * 8 + 1 = 17, one more than the bytes that follow.
         raw.addBlock("a", "21"); // 17 bytes, 16 present
         raw.addBytes(std::string(16, 'x'));
         return raw.bytes();
     },
     K_RES_NOMANAGER, 0},
    {"size field without digits reads as 0", [] { return version3(16 + 2 * 128, {{"a", "zz"}}, 16 + 2 * 128); },
     K_RES_OK, 1},
    {"empty package", [] { return version3(16 + 128, {}, 16 + 128); }, K_RES_OK, 0},
};

class HostilePackage : public PackageFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePackage, IsRefusedOrReadSafely) {
    const std::vector<uint8_t> bytes = GetParam().makeBytes();
    ASSERT_TRUE(writeFile(packagePath(), bytes.data(), bytes.size()));
    GResourceArchiveVRX archive;
    EXPECT_EQ(archive.openArchive(packagePath().c_str(), 0, nullptr), GetParam().nExpected);
    // A refused package must leave no entries behind, not even those read before the fault was
    // found.
    EXPECT_EQ(archive._lEntries._nCount, GetParam().nEntries);
    if (GetParam().nExpected != K_RES_OK) {
        EXPECT_EQ(archive._lpFile, nullptr);
    }
    // Whatever was accepted reads within the file.
    for (GVRXEntry *lpEntry = archive._lEntries._lpHead; lpEntry; lpEntry = static_cast<GVRXEntry *>(lpEntry->_lpNext)) {
        unsigned char *lpData = nullptr;
        uint32_t nSize = 0;
        EXPECT_TRUE(archive.loadFile(lpEntry->_szName, lpData, nSize));
        delete[] lpData;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostilePackage, ::testing::ValuesIn(g_cases), CaseName());

using HostileMount = PackageFixture;

TEST_F(HostileMount, MissingFileIsNotFoundAndARefusedPackageFallsBackToTheFolderTree) {
    GResourceArchiveVRX archive;
    EXPECT_EQ(archive.openArchive(_dir.file("absent.gpk").c_str(), 0, nullptr), K_RES_NOTFOUND);

    const std::vector<uint8_t> bytes = RawPackage(0x84).bytes();
    ASSERT_TRUE(writeFile(packagePath(), bytes.data(), bytes.size()));
    ASSERT_TRUE(writeFile(_dir.file("data/loose.txt"), "loose"));
    EXPECT_EQ(mountDefault(), K_RES_NOMANAGER);
    KResource file;
    // A refused mount must not keep a plain file on disk from being opened by its path.
    ASSERT_EQ(file.open(_dir.file("data/loose.txt").c_str()), K_RES_OK);
    char text[5];
    EXPECT_EQ(file.read(text, 5), K_RES_OK);
    EXPECT_EQ(std::string(text, 5), "loose");
}

TEST_F(HostileMount, ReopeningDropsTheOldDirectory) {
    pack(2, {{"a", "1"}, {"b", "2"}});
    GResourceArchiveVRX archive;
    ASSERT_EQ(archive.openArchive(packagePath().c_str(), 0, nullptr), K_RES_OK);
    EXPECT_EQ(archive._lEntries._nCount, 2);
    EXPECT_EQ(archive._nVersion, 2);
    // Version byte 0x85 is refused, so this open fails after a successful one on the same object.
    const std::vector<uint8_t> bytes = RawPackage(0x85).bytes();
    ASSERT_TRUE(writeFile(_dir.file("bad.gpk"), bytes.data(), bytes.size()));
    EXPECT_EQ(archive.openArchive(_dir.file("bad.gpk").c_str(), 0, nullptr), K_RES_NOMANAGER);
    EXPECT_EQ(archive._lEntries._nCount, 0);
    // An old entry still found here would belong to a package that the archive no longer has open.
    EXPECT_EQ(archive.openFile("a"), nullptr);
}

} // namespace
