// Packer to reader through the resource registry, for every package version.

#include "PackageFixture.h"

#include "GResourceArchiveVRX.h"
#include "KQRN.h"
#include "KResource.h"

#include <algorithm>
#include <memory>

using namespace orvtest;

namespace {

// Packs files, reads them back through the registry and compares the bytes, then checks the
// package layout from both sides. Packed files are taken apart byte by byte, and packages built by
// hand are given to the reader, so that packer and reader cannot merely agree on the same mistake.
// Entries are read in two ways, as a whole buffer or in small chunks through an open handle. Both
// helpers return a marker text for a missing name, which keeps it distinct from an entry of zero
// bytes.
std::string loadWhole(const char *lpszName) {
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    if (!KResource::loadResource(lpszName, lpData, nSize))
        return "<not found>";
    std::string szData(reinterpret_cast<char *>(lpData), nSize);
    // The bytes were copied into the string above, so the buffer that loadResource handed over can
    // go.
    delete[] lpData;
    return szData;
}

std::string readThroughHandle(const char *lpszName) {
    KResource file;
    if (file.open(lpszName) != K_RES_OK)
        return "<not found>";
    int32_t nSize = 0;
    // The handle is asked for its size by seeking to the end and reading the position; it must
    // return to the start before the first read.
    EXPECT_EQ(file.seek(K_RES_END, 0), K_RES_OK);
    EXPECT_EQ(file.tell(nSize), K_RES_OK);
    EXPECT_EQ(file.seek(K_RES_BEGIN, 0), K_RES_OK);
    std::string szData(static_cast<size_t>(nSize), 0);
    // Odd-sized chunks cross the 16-byte padding and the 64-byte unmasking steps.
    size_t nDone = 0;
    while (nDone < szData.size()) {
        // The last chunk is cut to what remains, as asking for more would be a short read and
        // fail. A 17-byte entry is read as 7, 7 and 3 bytes.
        const uint32_t nChunk = static_cast<uint32_t>(std::min<size_t>(7, szData.size() - nDone));
        EXPECT_EQ(file.read(&szData[nDone], nChunk), K_RES_OK);
        nDone += nChunk;
    }
    return szData;
}

class RoundTrip : public PackageFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(RoundTrip, EveryEntryReadsBackByLoadAndByHandle) {
    // 5 characters of "data/", 89 of 'n' and 6 of "/x.bin" make 100, the longest name the packer
    // accepts.
    const std::string szLongName = "data/" + std::string(89, 'n') + "/x.bin"; // exactly 100 characters
    ASSERT_EQ(szLongName.size(), 100u);
    std::vector<PackFile> files;
    // The sizes lie around the 16-byte padding: 0 needs no data, 1, 15 and 16 fill one unit, and
    // 17 needs a second. The size doubles as the seed, so a mix-up of entries shows in the bytes.
    for (size_t nSize : {0, 1, 15, 16, 17})
        files.push_back({"data/size" + std::to_string(nSize) + ".bin", patternBytes(nSize, static_cast<uint8_t>(nSize))});
    files.push_back({szLongName, patternBytes(300, 9)});
    files.push_back({"data/images/font.tga", "font bytes"});
    pack(GetParam(), files);
    ASSERT_EQ(mountDefault(), K_RES_OK);

    for (const PackFile &file : files) {
        SCOPED_TRACE(file.szName);
        EXPECT_EQ(loadWhole(file.szName.c_str()), file.szData);
        EXPECT_EQ(readThroughHandle(file.szName.c_str()), file.szData);
    }
    // Names are looked up without regard to case; full bundle paths are made relative first.
    EXPECT_EQ(loadWhole("DATA/Images/FONT.TGA"), "font bytes");
    EXPECT_EQ(loadWhole((_dir.path() + "/data/images/font.tga").c_str()), "font bytes");
    // A name one character short must not match by its beginning.
    EXPECT_EQ(loadWhole("data/images/font.tg"), "<not found>");
}

INSTANTIATE_TEST_SUITE_P(Versions, RoundTrip, ::testing::Values(1, 2, 3));

using PackageLayout = PackageFixture;

TEST_F(PackageLayout, Version3EndBlockIsWrittenMaskedAndDataFollowsTheDirectory) {
    pack(3, {{"a", "0123456789"}, {"b", patternBytes(40, 1)}});
    const std::vector<uint8_t> bytes = readFile(packagePath());
    // A 16-byte header and three blocks of 128 bytes, two entries and the end block, make 400. The
    // check comes before the copies below, which read inside that range.
    ASSERT_GE(bytes.size(), 16u + 3 * 128);

    uint8_t endBlock[GVRXFormat::kBlockSize];
    // The end block is the third, at 16 + 2 * 128 = 272.
    memcpy(endBlock, bytes.data() + 16 + 2 * 128, sizeof(endBlock));
    EXPECT_NE(std::count(endBlock, endBlock + 128, 0), 128) << "a literal zero block would unmask to an entry";
    // Masking is its own inverse, so the same call that masks a block restores it; maskOffset is
    // used in the same way below.
    GVRXFormat::maskBlock(endBlock);
    EXPECT_EQ(std::count(endBlock, endBlock + 128, 0), 128);

    uint8_t offset[4];
    memcpy(offset, bytes.data() + 4, 4);
    GVRXFormat::maskOffset(offset);
    EXPECT_EQ(GVRXFormat::readLE32(offset), 16u + 3 * 128);
    // Data is masked in versions 2 and 3, padded to 16 bytes.
    EXPECT_EQ(bytes[16 + 3 * 128], '0' ^ GVRXFormat::kDataMask);
    // The 10 bytes of "a" take 16 and the 40 bytes of "b" take 48, so the package is 400 + 64 =
    // 464 bytes long.
    EXPECT_EQ(bytes.size(), 16u + 3 * 128 + 16 + 48);
}

TEST_F(PackageLayout, HandMadeVersion3PackageFindsDataFromTheHeaderOffset) {
    RawPackage raw(0x83);
    // The directory ends at 400, yet the data starts at 4096. A reader that took the data to
    // follow the end block would find the zero filling instead.
    raw.setFirstData(4096);
    // Size texts are octal: "12" is 1 * 8 + 2 = 10, and "50" in the next block is 5 * 8 = 40.
    raw.addBlock("first", "12");   // 10 bytes
    raw.addBlock("second", " 50 "); // 40 bytes, leading space and a space after the digits
    raw.addEndBlock();
    raw.padTo(4096);
    std::string szFirst = patternBytes(10, 1), szSecond = patternBytes(40, 2);
    // Six filler bytes bring the first file to 16, where the second begins. They are masked along
    // with the data.
    std::string szMasked = szFirst + std::string(6, 0) + szSecond;
    for (char &c : szMasked)
        c = static_cast<char>(c ^ GVRXFormat::kDataMask);
    raw.addBytes(szMasked);
    ASSERT_TRUE(writeFile(packagePath(), raw.bytes().data(), raw.bytes().size()));
    ASSERT_EQ(mountDefault(), K_RES_OK);
    EXPECT_EQ(loadWhole("first"), szFirst);
    EXPECT_EQ(loadWhole("second"), szSecond);
}

TEST_F(PackageLayout, HandMadeVersion1PackageEndsAtTheEndOfTheFile) {
    // In version 1 each file's data directly follows its own block and is not masked, so no
    // separate directory or first-data offset is set here.
    RawPackage raw(0x81);
    raw.addBlock("ten", "12");
    raw.addBytes(patternBytes(10, 3));
    // Header, block and data end at 16 + 128 + 10 = 154; the next block has to start at the
    // 16-byte boundary, 160.
    raw.padTo(160);
    raw.addBlock("forty", "50");
    raw.addBytes(patternBytes(40, 4));
    ASSERT_EQ(raw.bytes().size(), 328u); // unpadded last file: the end of the file ends the directory
    ASSERT_TRUE(writeFile(packagePath(), raw.bytes().data(), raw.bytes().size()));
    ASSERT_EQ(mountDefault(), K_RES_OK);
    EXPECT_EQ(loadWhole("ten"), patternBytes(10, 3));
    EXPECT_EQ(loadWhole("forty"), patternBytes(40, 4));
}

TEST_F(PackageLayout, StatAndFolderWalkUseWholeFolderNames) {
    // The names share the beginning "data/con" on purpose: con, config and configs.txt would be
    // confused by a plain prefix comparison.
    pack(3, {{"data/config/a.ini", "a"}, {"data/config/sub/b.ini", "bb"}, {"data/configs.txt", "c"},
             {"data/con/d.ini", "d"}});
    ASSERT_EQ(mountDefault(), K_RES_OK);
    GResourceArchiveVRX archive;
    ASSERT_EQ(archive.openArchive(packagePath().c_str(), 0, nullptr), K_RES_OK);

    KResourceStat stat{};
    ASSERT_TRUE(archive.statFile("DATA/CONFIG/SUB/B.INI", &stat));
    EXPECT_FALSE(stat.bIsFolder);
    EXPECT_TRUE(stat.bInArchive);
    EXPECT_EQ(stat.nSize, 2u);
    // Folders exist only as parts of entry names, so asking for one as a file fails.
    EXPECT_FALSE(archive.statFile("data/config", &stat));

    std::vector<std::string> seen;
    // The callback captures nothing, so it can be passed as a plain function; the list travels
    // through lpUser. Returning true continues the walk.
    auto collect = [](const char *lpszName, bool, void *lpUser) {
        static_cast<std::vector<std::string> *>(lpUser)->push_back(lpszName);
        return true;
    };
    EXPECT_TRUE(archive.enumerateFolder("data/con", collect, &seen));
    EXPECT_EQ(seen, std::vector<std::string>{"d.ini"});
    seen.clear();
    // A slash at the end makes no difference, and sub/b.ini is left out because the walk does not
    // enter subfolders.
    EXPECT_TRUE(archive.enumerateFolder("data/config/", collect, &seen));
    EXPECT_EQ(seen, std::vector<std::string>{"a.ini"});
    auto stop = [](const char *, bool, void *) { return false; };
    // A callback that returns false ends the walk, and enumerateFolder passes that on as its own
    // result.
    EXPECT_FALSE(archive.enumerateFolder("data/config", stop, nullptr));
}

TEST_F(PackageLayout, MountLogsVersionAndEntryCount) {
    const std::string szLog = _dir.file("log.txt");
    KQRN::enableLog(szLog.c_str(), "test", "1", false);
    pack(3, {{"one", "1"}});
    ASSERT_EQ(mountDefault(), K_RES_OK);
    pack(1, {{"one", "1"}, {"two", "2"}});
    ASSERT_EQ(mountDefault(), K_RES_OK);
    KQRN::disableLog();
    const std::vector<uint8_t> log = readFile(szLog);
    const std::string szText(log.begin(), log.end());
    // The count leaves out the end block and picks "entry" or "entries". The line feed in the
    // searched text makes sure that nothing follows the count.
    EXPECT_NE(szText.find("Resource: added VRX3 archive '" + packagePath() + "' with 1 entry\n"), std::string::npos) << szText;
    EXPECT_NE(szText.find("Resource: added VRX1 archive '" + packagePath() + "' with 2 entries\n"), std::string::npos) << szText;
}

} // namespace
