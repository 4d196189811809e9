// The archive reader on archives made in the test: the name table (folders and empty entries
// left out, "/" escaped, compressed entries and names that are no file names left out, a name
// given twice read from its later entry, each irregular entry listed and logged), an archive with
// a comment, the entries as text, JSON and sounds, opening by bundle resource and by path, and
// data that outlives its reader.

#include "ZipLoaderVM.h"

#include "SoundTestKit.h"
#include "TestSupport.h"
#include "VrxZipBuilder.h"

#include "KMiscTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vrxtest::ZipBuilder;

// The bytes go into a mapping of their own, so the reader still works after szZip was a temporary,
// as in readerOf(builder.build()). "test.zip" is the label that the log lines expected below
// carry.
std::unique_ptr<ZipLoaderVM> readerOf(const std::string &szZip) {
    return ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "test.zip");
}

std::string bytesOf(const vrxZipData &data) {
    return data ? std::string(reinterpret_cast<const char *>(data.getBytes()), data.getSize()) : std::string("<none>");
}

TEST(ZipReader, TheTableHoldsStoredEntriesWithBytesUnderEscapedNames) {
    // The third argument of add() is the compression method, 0 for stored, and the fourth the
    // extra field, which lies between the entry's name and its bytes in the archive.
    const std::string szZip = ZipBuilder()
                                  .add("a.txt", "alpha")
                                  .addFolder("dir")
                                  .add("empty.txt", "")
                                  .add("dir/b.json", "{\"k\": [1, 2]}", 0, "XTRA")
                                  .add("dir/sub/c.bin", std::string("\0\1\2", 3))
                                  .build();
    auto lpZip = readerOf(szZip);
    ASSERT_TRUE(lpZip);
    EXPECT_EQ(lpZip->fileNames(), (std::vector<std::string>{"a.txt", "dir\\/b.json", "dir\\/sub\\/c.bin"}));
    // The count takes in the folder and the empty entry, so it is 5 while the name table holds 3.
    EXPECT_EQ(lpZip->getEntryCount(), 5u);
    EXPECT_EQ(bytesOf(lpZip->fileAddress("a.txt")), "alpha");
    EXPECT_EQ(bytesOf(lpZip->fileAddress("dir\\/b.json")), "{\"k\": [1, 2]}"); // past the extra field
    EXPECT_EQ(bytesOf(lpZip->fileAddress("dir\\/sub\\/c.bin")), std::string("\0\1\2", 3));
    // Lookups need the exact escaped name: an unescaped slash, a folder, an entry without bytes,
    // another letter case and the empty name all give empty data.
    for (const char *lpszAbsent : {"dir/b.json", "dir/", "dir\\/", "empty.txt", "A.TXT", ""})
        EXPECT_FALSE(lpZip->fileAddress(lpszAbsent)) << lpszAbsent;
}

// The reader expects the end record to be the last thing in the file. The 12 comment bytes follow
// it here, so no directory is found. That still gives a reader, only one without entries.
TEST(ZipReader, AnArchiveWithACommentOpensWithNoEntries) {
    auto lpZip = readerOf(ZipBuilder().add("a.txt", "alpha").setComment("made by hand").build());
    ASSERT_TRUE(lpZip);
    EXPECT_TRUE(lpZip->fileNames().empty());
    EXPECT_EQ(lpZip->getEntryCount(), 0u);
    EXPECT_FALSE(lpZip->fileAddress("a.txt"));
}

TEST(ZipReader, ACompressedEntryIsLeftOutWithALogLine) {
    // The capture has to exist before the reader is made, because the entries are checked and
    // logged while the archive opens.
    soundtest::LogCapture log;
    // The bytes need not be real compressed data: method 8 alone makes the reader leave the entry
    // out, and the stored entry beside it stays readable.
    auto lpZip = readerOf(ZipBuilder().add("packed.json", "x\x9c garbage", 8).add("plain.json", "{}").build());
    ASSERT_TRUE(lpZip);
    EXPECT_EQ(lpZip->fileNames(), std::vector<std::string>{"plain.json"});
    EXPECT_FALSE(lpZip->fileAddress("packed.json"));
    EXPECT_EQ(log.count("'packed.json' is compressed (method 8), not stored; left out"), 1);
    EXPECT_EQ(lpZip->getIrregularEntries(),
              std::vector<std::string>{"entry 'packed.json' is compressed (method 8), not stored; left out"});
}

TEST(ZipReader, NamesThatAreNoFileNamesOrComeTwiceAreIrregular) {
    const struct {
        const char *lpszWhat;
        ZipBuilder zip;
        // Expected names are escaped and sorted, not in archive order: "..a.txt" is added last
        // below and comes first.
        std::vector<std::string> names;
        // Expected messages follow archive order. A plain folder such as "dir" is left out without
        // one, while a folder named ".." gets one. "..a.txt" is accepted, since its dots are only
        // the start of a longer name. In the last case the later "b.txt" is empty, so that name
        // drops out of the table altogether instead of falling back to "beta".
        std::vector<std::string> irregular;
        const char *lpszA; // the bytes "a.txt" reads
    } cases[] = {
        {"of the library's shape", ZipBuilder().add("a.txt", "alpha").addFolder("dir").add("dir/b.txt", "beta"),
         {"a.txt", "dir\\/b.txt"}, {}, "alpha"},
        {"dot and dot-dot",
         ZipBuilder().add("a.txt", "alpha").add("..", "up").add(".", "here").add("../a.txt", "up").add("d/../../a.txt", "up")
             .add("..\\a.txt", "up").addFolder("..").add("", "none").add("/a.txt", "root").add("..a.txt", "fine"),
         {"..a.txt", "a.txt"},
         {"entry '..' is no file name; left out", "entry '.' is no file name; left out",
          "entry '..\\/a.txt' is no file name; left out", "entry 'd\\/..\\/..\\/a.txt' is no file name; left out",
          "entry '..\\a.txt' is no file name; left out", "entry '..\\/' is no file name; left out",
          "entry '' is no file name; left out", "entry '\\/a.txt' is no file name; left out"},
         "alpha"},
        {"a name twice", ZipBuilder().add("a.txt", "alpha").add("b.txt", "beta").add("a.txt", "again").add("b.txt", ""),
         {"a.txt"},
         {"entry 'a.txt' is named twice; the later one is read", "entry 'b.txt' is named twice; the later one is read"},
         "again"},
    };
    for (const auto &c : cases) {
        soundtest::LogCapture log;
        auto lpZip = readerOf(c.zip.build());
        ASSERT_TRUE(lpZip) << c.lpszWhat;
        EXPECT_EQ(lpZip->fileNames(), c.names) << c.lpszWhat;
        EXPECT_EQ(lpZip->getIrregularEntries(), c.irregular) << c.lpszWhat;
        // Shows which "a.txt" won: "alpha" means that neither "../a.txt" nor "/a.txt" was folded
        // onto the plain name, "again" that the later duplicate replaced the first.
        EXPECT_EQ(bytesOf(lpZip->fileAddress("a.txt")), c.lpszA) << c.lpszWhat;
        // Each irregular entry is reported twice over, in the list and as one log line that puts
        // the archive's label before the same text.
        for (const std::string &szIrregular : c.irregular)
            EXPECT_EQ(log.count("zip 'test.zip': " + szIrregular), 1) << c.lpszWhat;
    }
}

TEST(ZipReader, EntriesAsTextAndJson) {
    auto lpZip = readerOf(ZipBuilder()
                              .add("ok.json", "{\"b\": 1, \"a\": \"\xc3\xa9t\xc3\xa9\"}")
                              .add("broken.json", "{\"b\": ")
                              .add("latin1.txt", "\xe9t\xe9")
                              .add("zero.txt", std::string("a\0b", 3))
                              .build());
    ASSERT_TRUE(lpZip);
    EXPECT_EQ(lpZip->fileAsText("ok.json").value_or("<none>"), "{\"b\": 1, \"a\": \"\xc3\xa9t\xc3\xa9\"}");
    // The byte 0xE9 opens a three-byte UTF-8 sequence, but "t" cannot continue one, so the entry
    // is no text. The next entry is valid UTF-8 and is refused for its zero byte.
    EXPECT_FALSE(lpZip->fileAsText("latin1.txt"));
    EXPECT_FALSE(lpZip->fileAsText("zero.txt"));
    EXPECT_FALSE(lpZip->fileAsText("missing.txt"));

    std::optional<vrxValue> object = lpZip->objectFromJSONFile("ok.json");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->dump(), "{\"b\":1,\"a\":\"\xc3\xa9t\xc3\xa9\"}"); // the file's key order
    // Cut-off JSON, bytes that are no text and a missing entry all end the same way, with no
    // object.
    EXPECT_FALSE(lpZip->objectFromJSONFile("broken.json"));
    EXPECT_FALSE(lpZip->objectFromJSONFile("latin1.txt"));
    EXPECT_FALSE(lpZip->objectFromJSONFile("missing.json"));
}

TEST(ZipReader, SoundsTryTheirOwnExtensionThenWavCafMp3WithoutVariants) {
    struct Case {
        std::vector<std::string> entries;
        const char *lpszAsked;
        const char *lpszFound; // nullptr: nothing
    };
    // An extension outside the fixed list, such as "ogg", is tried first. For "boom.mp3" the list
    // order decides, so "boom.wav" wins over the name asked for. "ogg" is no fallback: asking for
    // "boom.wav" does not find "boom.ogg".
    const Case cases[] = {
        {{"boom.ogg", "boom.wav", "boom.mp3"}, "boom.ogg", "boom.ogg"},
        {{"boom.wav", "boom.caf", "boom.mp3"}, "boom.ogg", "boom.wav"},
        {{"boom.caf", "boom.mp3"}, "boom.ogg", "boom.caf"},
        {{"boom.wav", "boom.mp3"}, "boom.mp3", "boom.wav"},
        {{"boom.mp3"}, "boom", "boom.mp3"},
        {{"boom.mp3"}, "boom.x.ogg", "boom.mp3"}, // the base ends at the first "."
        {{"boom-ipad.wav"}, "boom.wav", nullptr},
        {{"boom.wav"}, "", nullptr},
        {{"boom.ogg"}, "boom.wav", nullptr},
    };
    for (const Case &c : cases) {
        ZipBuilder builder;
        // Each entry's bytes are its own name, so the data read back tells which entry the lookup
        // chose.
        for (const std::string &szEntry : c.entries)
            builder.add(szEntry, szEntry);
        auto lpZip = readerOf(builder.build());
        ASSERT_TRUE(lpZip);
        EXPECT_EQ(bytesOf(lpZip->fileAsSoundData(c.lpszAsked)), c.lpszFound ? c.lpszFound : "<none>")
            << "'" << c.lpszAsked << "' among " << c.entries.front();
    }
}

TEST(ZipReader, OpensTheBundleResourceFirstThenThePath) {
    orvtest::TempDir bundle, elsewhere;
    // The game folder is state shared with other tests, so it is remembered here and put back at
    // the end.
    const std::string szSaved = KMiscTools::getGameFolder();
    KMiscTools::setGameFolder(bundle.path().c_str());
    // Both archives are called "res.zip" and differ only in the text of "from.txt", which shows
    // where each one was opened from.
    ASSERT_TRUE(orvtest::writeFile(bundle.file("res.zip"), ZipBuilder().add("from.txt", "bundle").build()));
    ASSERT_TRUE(orvtest::writeFile(elsewhere.file("res.zip"), ZipBuilder().add("from.txt", "path").build()));
    ASSERT_TRUE(orvtest::writeFile(elsewhere.file("empty.zip"), std::string()));
    ASSERT_TRUE(orvtest::writeFile(elsewhere.file("notes.txt"), std::string("no zip at all, but long enough")));

    auto lpBundle = ZipLoaderVM::initFromZipFile("res.zip");
    auto lpPath = ZipLoaderVM::initFromZipFile(elsewhere.file("res.zip"));
    ASSERT_TRUE(lpBundle && lpPath);
    EXPECT_EQ(bytesOf(lpBundle->fileAddress("from.txt")), "bundle");
    EXPECT_EQ(bytesOf(lpPath->fileAddress("from.txt")), "path");

    // A missing file, an empty file and a folder give no reader at all. A file with bytes that are
    // no archive gives a reader without names. The 30 bytes of "notes.txt" could hold a 22-byte
    // end record, so its length is not the reason.
    EXPECT_FALSE(ZipLoaderVM::initFromZipFile(elsewhere.file("missing.zip")));
    EXPECT_FALSE(ZipLoaderVM::initFromZipFile(elsewhere.file("empty.zip")));
    EXPECT_FALSE(ZipLoaderVM::initFromZipFile(elsewhere.path()));
    auto lpNotZip = ZipLoaderVM::initFromZipFile(elsewhere.file("notes.txt"));
    ASSERT_TRUE(lpNotZip);
    EXPECT_TRUE(lpNotZip->fileNames().empty());
    KMiscTools::setGameFolder(szSaved.c_str());
}

TEST(ZipReader, DataKeepsTheArchiveAfterItsReaderIsGone) {
    orvtest::TempDir dir;
    // At 70000 bytes the entry covers more than one page of the mapped file, even with 64 KB
    // pages.
    const std::string szBig(70000, 'q');
    const std::string szZip = ZipBuilder().add("big.bin", szBig).add("small.txt", "tail").build();
    ASSERT_TRUE(orvtest::writeFile(dir.file("pack.zip"), szZip));

    // Mapped from a file, and copied into an array of exactly its size (where the address
    // sanitizer would see a read of freed memory).
    std::vector<std::unique_ptr<ZipLoaderVM>> readers;
    readers.push_back(ZipLoaderVM::initFromZipFile(dir.file("pack.zip")));
    readers.push_back(readerOf(szZip));
    for (std::unique_ptr<ZipLoaderVM> &lpZip : readers) {
        ASSERT_TRUE(lpZip);
        vrxZipData big = lpZip->fileAddress("big.bin");
        // "small.txt" is found under its own extension, so data from the sound lookup is held to
        // the same rule as data from fileAddress().
        vrxZipData small = lpZip->fileAsSoundData("small.txt");
        // Destroys the reader while both data objects live. They must share ownership of the
        // archive's bytes, or the reads below would touch unmapped or freed memory.
        lpZip.reset();
        EXPECT_EQ(bytesOf(big), szBig);
        EXPECT_EQ(bytesOf(small), "tail");
    }
}

} // namespace
