// Zip archives: lookup, reads of the in-memory file, passwords, nesting and hostile files.

#include "KResourceArchiveZip.h"
#include "KResourceFileZip.h"
#include "KZipCrypto.h"
#include "ResourceFixtures.h"

#include <cstring>
#include <ctime>
#include <memory>

using namespace restest;

namespace {

// Writes small zips, mounts them and checks lookup, listing, reading, passwords and damaged files,
// with contents from a repeating alphabet so that the byte at a given offset is known (index 95 is
// 'r'). ZipTest::mount writes t.zip and opens it into _zip, and loadEntry reads entries back.
// Tests that damage the file first call cleanup on _zip, then change the bytes on disk and open it
// again. Other tests skip the archive and drive the in-memory file, the cipher or the minizip
// callbacks directly.
std::string pattern(size_t nSize) {
    std::string data(nSize, '\0');
    for (size_t i = 0; i < nSize; i++)
        data[i] = static_cast<char>('a' + i % 26);
    return data;
}

class ZipTest : public ResourceTest {
protected:
    /** Writes a zip into the bundle and mounts it into _zip; the result of openArchive. */
    KResourceResult mount(const std::vector<ZipItem> &items, const char *password = nullptr) {
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. If
        // writing fails, the test is marked as failed but openArchive still runs.
        EXPECT_TRUE(writeZip(bundlePath("t.zip"), items));
        return _zip.openArchive(bundlePath("t.zip").c_str(), 0, password);
    }
    // Gives "<failed>" in place of the content when loading fails, so no entry may hold that text.
    // A loaded buffer is the caller's to delete[].
    std::string loadEntry(const char *name) {
        unsigned char *lpData = nullptr;
        uint32_t nSize = 0;
        if (!_zip.loadFile(name, lpData, nSize))
            return "<failed>";
        std::string text(reinterpret_cast<char *>(lpData), nSize);
        delete[] lpData;
        return text;
    }
    /** Rewrites 4 bytes of the mounted zip file at an offset of its first central header. */
    void patchCentral(size_t nField, uint32_t nValue) {
        std::vector<uint8_t> bytes = orvtest::readFile(bundlePath("t.zip"));
        // The offset counts from the start of the first central header, so the entry to be damaged
        // must be the first item given to mount.
        size_t nCentral = centralHeaderOffset(bytes);
        ASSERT_NE(nCentral, std::string::npos);
        // Copies the value in the machine's own byte order, which matches the little-endian zip
        // format on little-endian hosts. The caller must keep nField + 4 within the file, as
        // nothing checks it here.
        memcpy(&bytes[nCentral + nField], &nValue, 4);
        ASSERT_TRUE(orvtest::writeFile(bundlePath("t.zip"), bytes.data(), bytes.size()));
    }

    KResourceArchiveZip _zip;
};

TEST_F(ZipTest, LooksNamesUpWithoutCaseAndWithTheExactLength) {
    ASSERT_EQ(mount({{"data/", ""}, {"data/a.ini", "A"}, {"Data/Sub/B.txt", "B", false}}), K_RES_OK);
    EXPECT_EQ(loadEntry("DATA/A.INI"), "A");
    EXPECT_EQ(loadEntry("data/sub/b.txt"), "B");
    // One character less and one more than "data/a.ini": a comparison that stops at the shorter
    // name would accept one of them.
    EXPECT_EQ(loadEntry("data/a.in"), "<failed>");
    EXPECT_EQ(loadEntry("data/a.inii"), "<failed>");
    EXPECT_EQ(loadEntry("data/"), "<failed>"); // folders are never opened
    EXPECT_EQ(_zip.openFile("data/"), nullptr);

    KResourceStat stat = {};
    ASSERT_TRUE(_zip.statFile("data/", &stat));
    EXPECT_TRUE(stat.bIsFolder);
    ASSERT_TRUE(_zip.statFile("Data/A.ini", &stat));
    EXPECT_FALSE(stat.bIsFolder);
    EXPECT_TRUE(stat.bInArchive);
    EXPECT_EQ(stat.nSize, 1u);
    // Zip times are local and carry no zone, so the expected value goes through mktime, with -1
    // letting it work out daylight saving. Month 5 is June and year 120 counts from 1900. The
    // seconds are even because DOS times have steps of two seconds. The last two initialisers need
    // a struct tm with tm_gmtoff and tm_zone, as glibc and the BSDs have.
    struct tm written = {10, 30, 12, 15, 5, 120, 0, 0, -1, 0, nullptr};
    EXPECT_EQ(stat.nModTime, static_cast<uint32_t>(mktime(&written)));
    EXPECT_FALSE(_zip.statFile("nothing", &stat));
}

TEST_F(ZipTest, EnumeratesDirectChildren) {
    ASSERT_EQ(mount({{"data/", ""}, {"data/a.ini", "A"}, {"data/sub/", ""}, {"data/sub/b.txt", "B"}, {"c.txt", "C"},
                     {"database.txt", "D"}, {"datasub/e.txt", "E"}}),
              K_RES_OK);
    using Children = std::vector<std::pair<std::string, bool>>;
    // Neighbours whose names merely begin with the folder's name are no children of it.
    EXPECT_EQ(listFolder(_zip, "DATA"), (Children{{"a.ini", false}, {"sub/", true}}));
    EXPECT_EQ(listFolder(_zip, "data/"), (Children{{"a.ini", false}, {"sub/", true}}));
    EXPECT_EQ(listFolder(_zip, "data/sub"), (Children{{"b.txt", false}}));
    // The result keeps the order of the archive, not of the alphabet: "data/" comes before
    // "c.txt". "datasub/" is missing because the zip has a file below it but no entry for the
    // folder itself.
    EXPECT_EQ(listFolder(_zip, ""), (Children{{"data/", true}, {"c.txt", false}, {"database.txt", false}}));
    // Returning false from the callback stops the walk, and enumerateFolder passes that on as
    // false. For "none" the callback has nothing to be called for, so the result stays true.
    auto stopAtFirst = [](const char *, bool, void *) { return false; };
    EXPECT_FALSE(_zip.enumerateFolder("data", stopAtFirst, nullptr));
    EXPECT_TRUE(_zip.enumerateFolder("none", stopAtFirst, nullptr));
}

// One read at a start position. In the cases below, endPos is start + count even when the read
// fails, for example -20 + 3 = -17.
struct ReadCase {
    int32_t start;
    uint32_t count;
    KResourceResult result;
    int32_t endPos;
    const char *expected; // '0' stands for a zero byte
};

TEST(ZipFile, ReadsOutsideTheFileGiveZerosAnd1002) {
    // Covers reads across the start, across the end, right at the end and wholly before the start.
    // Reading 0 bytes at 200 succeeds although the position is far outside, since no byte is
    // missing.
    const ReadCase cases[] = {
        {-4, 10, K_RES_IOERROR, 6, "0000abcdef"},
        {95, 10, K_RES_IOERROR, 105, "rstuv00000"},
        {100, 1, K_RES_IOERROR, 101, "0"},
        {200, 0, K_RES_OK, 200, ""},
        {0, 5, K_RES_OK, 5, "abcde"},
        {-20, 3, K_RES_IOERROR, -17, "000"},
    };
    for (const ReadCase &c : cases) {
        std::string data = pattern(100);
        auto *lpData = new unsigned char[100];
        memcpy(lpData, data.data(), 100);
        KResourceFileZip file(lpData, 100);
        ASSERT_EQ(file.seek(K_RES_BEGIN, c.start), K_RES_OK);
        // Prefilled with 'X', so a byte that read leaves untouched differs from one it sets to
        // zero.
        std::string buffer(c.count, 'X');
        EXPECT_EQ(file.read(buffer.data(), c.count), c.result) << c.start;
        // Zeros become '0' to keep the expected strings readable; the pattern holds letters alone,
        // so the two cannot be confused.
        for (char &ch : buffer)
            ch = ch == '\0' ? '0' : ch;
        EXPECT_EQ(buffer, c.expected) << c.start;
        int32_t nPos = 0;
        file.tell(nPos);
        EXPECT_EQ(nPos, c.endPos) << c.start;
    }
}

TEST_F(ZipTest, StoredAndDeflatedEntriesReadWholeThroughTheRegistry) {
    std::string big = pattern(300000);
    ASSERT_TRUE(writeZip(bundlePath("pack.zip"), {{"stored.bin", big, false}, {"deflated.bin", big, true},
                                                   {"empty.bin", "", false}}));
    ASSERT_EQ(KResource::addArchive(bundlePath("pack.zip").c_str(), 0, nullptr), K_RES_OK);
    // Comparing inside EXPECT_TRUE keeps a failure from printing 300000 characters. No loose files
    // of these names are written, so the content has to come from the zip.
    EXPECT_TRUE(load(bundlePath("stored.bin")) == big);
    EXPECT_TRUE(load(bundlePath("deflated.bin")) == big);
    EXPECT_TRUE(openAndRead(bundlePath("stored.bin")) == big);
    EXPECT_EQ(load(bundlePath("empty.bin")), "");
}

TEST(ZipCrypto, DecryptsAnEntryOfAnotherWriter) {
    // An entry "Orvalune cipher check" encrypted with the password "pw" by another zip writer;
    // its header ends with the high byte of the DOS time (0x6e43), as it has a data descriptor.
    unsigned char bytes[] = {0x8f, 0xe3, 0xc6, 0x67, 0x74, 0x68, 0x65, 0x2a, 0x78, 0x07, 0xcb,
                             0xb3, 0xc8, 0x91, 0x02, 0xdc, 0x7a, 0x0e, 0x12, 0x01, 0xcb, 0x73,
                             0xd8, 0x12, 0x02, 0x5b, 0x6c, 0x5d, 0x1f, 0xf0, 0x9c, 0xd6, 0x63};
    // Decrypts in place and in one call from the first byte: the cipher's keys advance with each
    // decrypted byte, so starting later would give garbage.
    KZipCrypto("pw").decrypt(bytes, sizeof(bytes));
    EXPECT_EQ(bytes[11], 0x6e);
    // The first 12 bytes are the encryption header, leaving 33 - 12 = 21 bytes of text.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes) + 12, sizeof(bytes) - 12), "Orvalune cipher check");
}

TEST_F(ZipTest, PasswordOpensEncryptedEntriesOnly) {
    std::string big = pattern(50000);
    // Encrypted data is 12 bytes longer than the packed data because of its header. The stored
    // entry thus takes 50012 bytes for 50000 of content, and a size check that expects both to be
    // equal would wrongly refuse it.
    std::vector<ZipItem> items = {{"secret.txt", "hidden text", true, "pw"},
                                  {"stored.bin", big, false, "pw"},
                                  {"plain.txt", "plain", true, ""}};
    ASSERT_EQ(mount(items, "pw"), K_RES_OK);
    EXPECT_EQ(loadEntry("secret.txt"), "hidden text");
    EXPECT_TRUE(loadEntry("stored.bin") == big);
    EXPECT_EQ(loadEntry("plain.txt"), "plain"); // not encrypted: read without the password

    LogCapture log(_scratch.file("log.txt"));
    KResourceArchiveZip wrong;
    // Opening succeeds even with a wrong password; the mistake shows when an encrypted entry is
    // read. The same holds below for no password at all.
    ASSERT_EQ(wrong.openArchive(bundlePath("t.zip").c_str(), 0, "nope"), K_RES_OK);
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    EXPECT_FALSE(wrong.loadFile("secret.txt", lpData, nSize));
    KResourceArchiveZip none;
    ASSERT_EQ(none.openArchive(bundlePath("t.zip").c_str(), 0, nullptr), K_RES_OK);
    EXPECT_EQ(none.openFile("secret.txt"), nullptr);
    // The failed load must leave the pointer null, so a caller has nothing to free.
    EXPECT_EQ(lpData, nullptr);
    EXPECT_NE(log.text().find("wrong password for entry 'secret.txt'"), std::string::npos);
    EXPECT_NE(log.text().find("entry 'secret.txt' needs a password"), std::string::npos);
}

TEST_F(ZipTest, ZipInsideAnotherArchiveIsReadThroughIt) {
    ASSERT_TRUE(writeZip(_scratch.file("inner.zip"), {{"deep/x.txt", "from the inner zip"}}));
    std::vector<uint8_t> inner = orvtest::readFile(_scratch.file("inner.zip"));
    // The package kind serves inner.zip, which is nowhere in the folder tree.
    MemoryArchiveManager::g_archives["package"] = {{"inner.zip", std::string(inner.begin(), inner.end())}};
    KResource::addArchiveManager(new MemoryArchiveManager());
    // The order is fixed: the manager must be registered before "package" can be added, and the
    // package before inner.zip, whose path can be resolved only through it.
    ASSERT_EQ(KResource::addArchive("package", 0, nullptr), K_RES_OK);
    ASSERT_EQ(KResource::addArchive(bundlePath("inner.zip").c_str(), 0, nullptr), K_RES_OK);
    EXPECT_EQ(load(bundlePath("deep/x.txt")), "from the inner zip");
}

TEST_F(ZipTest, FileCallbacksOnlyReadAndReportFailedSeeks) {
    using Zip = KResourceArchiveZip;
    writeBundleFile("f.bin", "0123456789");
    const std::string path = bundlePath("f.bin");
    // The file exists, so it is the write mode that gets refused here, and the next line fails for
    // the missing file.
    EXPECT_EQ(Zip::zipOpenFile(nullptr, path.c_str(), ZLIB_FILEFUNC_MODE_WRITE | ZLIB_FILEFUNC_MODE_CREATE), nullptr);
    EXPECT_EQ(Zip::zipOpenFile(nullptr, bundlePath("none").c_str(), ZLIB_FILEFUNC_MODE_READ), nullptr);
    voidpf lpStream = Zip::zipOpenFile(nullptr, path.c_str(), ZLIB_FILEFUNC_MODE_READ | ZLIB_FILEFUNC_MODE_EXISTING);
    ASSERT_NE(lpStream, nullptr);

    const struct {
        uLong offset;
        int origin;
        long result;
        long position; // where the stream stands afterwards
    } seeks[] = {
        {4, ZLIB_FILEFUNC_SEEK_SET, 0, 4},
        {static_cast<uLong>(-2), ZLIB_FILEFUNC_SEEK_CUR, 0, 2},   // minizip's negative offsets
        {static_cast<uLong>(-20), ZLIB_FILEFUNC_SEEK_SET, -1, 2}, // refused by the file: reported
        {0, 7, -1, 2},                                           // no such origin
        {0, ZLIB_FILEFUNC_SEEK_END, 0, 10},
    };
    // Each row starts where the row before left the stream: 4, then 4 - 2 = 2, which the two
    // refused seeks must not change. Reordering the rows changes the expected positions.
    for (const auto &seek : seeks) {
        EXPECT_EQ(Zip::zipSeekFile(nullptr, lpStream, seek.offset, seek.origin), seek.result) << seek.origin;
        EXPECT_EQ(Zip::zipTellFile(nullptr, lpStream), seek.position) << seek.origin;
    }
    char buffer[4] = {};
    // Relies on the last row having left the stream at its end.
    EXPECT_EQ(Zip::zipReadFile(nullptr, lpStream, buffer, 1), 0u); // at the end
    Zip::zipSeekFile(nullptr, lpStream, 2, ZLIB_FILEFUNC_SEEK_SET);
    EXPECT_EQ(Zip::zipReadFile(nullptr, lpStream, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "2345");
    EXPECT_EQ(Zip::zipWriteFile(nullptr, lpStream, buffer, 4), 0u);
    // Closing ends the life of lpStream, so the calls after it pass null instead.
    EXPECT_EQ(Zip::zipCloseFile(nullptr, lpStream), 0);

    // A null stream reads nothing, and seek and tell answer 0, which for seek is the same value as
    // success.
    EXPECT_EQ(Zip::zipReadFile(nullptr, nullptr, buffer, 4), 0u);
    EXPECT_EQ(Zip::zipSeekFile(nullptr, nullptr, 0, ZLIB_FILEFUNC_SEEK_SET), 0);
    EXPECT_EQ(Zip::zipTellFile(nullptr, nullptr), 0);
}

TEST_F(ZipTest, RefusesFilesThatAreNoZip) {
    writeBundleFile("text.txt", std::string(5000, 't'));
    EXPECT_EQ(_zip.openArchive(bundlePath("text.txt").c_str(), 0, nullptr), K_RES_NOMANAGER);
    // A missing file gives the same result as a file of the wrong kind, unlike the tar archive,
    // which answers K_RES_NOTFOUND.
    EXPECT_EQ(_zip.openArchive(bundlePath("missing.zip").c_str(), 0, nullptr), K_RES_NOMANAGER);
    EXPECT_EQ(loadEntry("anything"), "<failed>");
}

TEST_F(ZipTest, RefusesEntriesClaimingImplausibleSizes) {
    // Offset of the uncompressed size within a central header.
    const size_t kUncompressedSize = 24;
    // Deflate shrinks data by about 1000 to 1 at best, so 1000 bytes of pattern packed into a few
    // cannot unpack to 943718400. A stored entry has no packing at all, and 2000 is twice the data
    // it has.
    const std::pair<bool, uint32_t> claims[] = {
        {true, 0xFFFFFFF0u},  // about 4 GiB
        {true, 900u << 20},   // far more than deflate can make of a few bytes
        {false, 2000},        // a stored entry longer than its data
    };
    for (const auto &[deflate, claim] : claims) {
        ASSERT_EQ(mount({{"big.bin", pattern(1000), deflate}, {"ok.txt", "fine"}}), K_RES_OK);
        // Closes the archive before its file is rewritten; the opening below then reads the
        // patched directory.
        _zip.cleanup();
        patchCentral(kUncompressedSize, claim);
        LogCapture log(_scratch.file("log.txt"));
        // The archive itself still opens: one implausible entry is refused when asked for, and
        // "ok.txt" beside it stays readable.
        ASSERT_EQ(_zip.openArchive(bundlePath("t.zip").c_str(), 0, nullptr), K_RES_OK);
        EXPECT_EQ(loadEntry("big.bin"), "<failed>") << claim;
        EXPECT_EQ(_zip.openFile("big.bin"), nullptr);
        EXPECT_EQ(loadEntry("ok.txt"), "fine");
        EXPECT_NE(log.text().find("claims"), std::string::npos);
    }
}

TEST_F(ZipTest, CorruptedPackedDataFailsItsChecksum) {
    // The changed byte lies 10 bytes past the name. In the plain entry that is deflated data; in
    // the encrypted one it falls within the 12-byte encryption header, and since the keys follow
    // the decrypted bytes, everything after it decrypts wrongly too. Loading has to fail both
    // ways.
    for (const char *password : {"", "pw"}) {
        ASSERT_EQ(mount({{"a.bin", pattern(5000), true, password}}), K_RES_OK);
        _zip.cleanup();
        std::vector<uint8_t> bytes = orvtest::readFile(bundlePath("t.zip"));
        bytes[30 + 5 + 10] ^= 0x55; // inside the data, after the local header and the name
        ASSERT_TRUE(orvtest::writeFile(bundlePath("t.zip"), bytes.data(), bytes.size()));
        ASSERT_EQ(_zip.openArchive(bundlePath("t.zip").c_str(), 0, password), K_RES_OK);
        EXPECT_EQ(loadEntry("a.bin"), "<failed>") << password;
    }
}

TEST_F(ZipTest, ListsNoEntryWithAnAbsoluteOrClimbingName) {
    ASSERT_EQ(mount({{"../../x", "escape"}, {"/etc/passwd", "absolute"}, {"ok.txt", "fine"}}), K_RES_OK);
    using Children = std::vector<std::pair<std::string, bool>>;
    // The two bad names are dropped from the listing, and asking for them by their exact name must
    // fail as well.
    EXPECT_EQ(listFolder(_zip, ""), (Children{{"ok.txt", false}}));
    EXPECT_EQ(loadEntry("../../x"), "<failed>");
    EXPECT_EQ(loadEntry("/etc/passwd"), "<failed>");
    KResourceStat stat = {};
    EXPECT_FALSE(_zip.statFile("../../x", &stat));
}

TEST_F(ZipTest, TruncatedZipsNeverCrash) {
    std::string big = pattern(4000);
    ASSERT_TRUE(writeZip(_scratch.file("full.zip"), {{"a.bin", big, false}, {"b.bin", big, true}}));
    std::vector<uint8_t> full = orvtest::readFile(_scratch.file("full.zip"));
    // The end record takes 22 bytes, so 21 is too short for even an empty zip. Cutting 30 bytes
    // removes that record and part of the directory, and cutting 1 leaves it just incomplete.
    for (size_t nCut : {size_t(0), size_t(21), full.size() / 2, full.size() - 30, full.size() - 1}) {
        ASSERT_TRUE(orvtest::writeFile(bundlePath("t.zip"), full.data(), nCut));
        KResourceArchiveZip zip;
        // Refusing the file is a valid outcome for any cut. If it opens, an entry may fail to
        // load, but one that loads must be complete.
        if (zip.openArchive(bundlePath("t.zip").c_str(), 0, nullptr) != K_RES_OK)
            continue;
        unsigned char *lpData = nullptr;
        uint32_t nSize = 0;
        for (const char *name : {"a.bin", "b.bin"}) {
            if (zip.loadFile(name, lpData, nSize)) {
                EXPECT_TRUE(std::string(reinterpret_cast<char *>(lpData), nSize) == big);
                delete[] lpData;
            }
        }
    }
    // Data cut away in the middle: the central directory is whole, the entries are not.
    std::vector<uint8_t> gap(full.begin(), full.begin() + 200);
    // Drops 1000 bytes, from 200 to 1199. The stored data of "a.bin" starts near the front and is
    // 4000 bytes long, so the hole lies inside it, and the directory offset in the end record is
    // now 1000 too large.
    gap.insert(gap.end(), full.begin() + 1200, full.end());
    ASSERT_TRUE(orvtest::writeFile(bundlePath("t.zip"), gap.data(), gap.size()));
    KResourceArchiveZip zip;
    // Either the opening is refused or "a.bin" fails to load; returning its shortened data would
    // be the error.
    if (zip.openArchive(bundlePath("t.zip").c_str(), 0, nullptr) == K_RES_OK) {
        unsigned char *lpData = nullptr;
        uint32_t nSize = 0;
        EXPECT_FALSE(zip.loadFile("a.bin", lpData, nSize));
    }
}

} // namespace
