// Tar archives: header forms, the end of the listing, hostile headers and reads.

#include "KResourceArchiveTar.h"
#include "ResourceFixtures.h"

#include <memory>
#include <thread>

using namespace restest;

namespace {

// Builds tar files byte by byte with TarBuilder, mounts them and checks what gets listed, read or
// refused. A test hands its bytes to mount, which writes t.tar, opens it into _tar and leaves the
// log text in _log; has and loadEntry then query the mounted archive. Tests that loop over cases
// reuse one _tar, so they rely on openArchive dropping the former listing. A broken first header
// must refuse the file, while a broken later one must keep the entries before it and log a
// warning.
class TarTest : public ResourceTest {
protected:
    /** Writes the bytes as a tar file and mounts it into _tar, capturing the log meanwhile. */
    KResourceResult mount(const std::string &bytes) {
        writeBundleFile("t.tar", bytes);
        LogCapture log(_scratch.file("log.txt"));
        KResourceResult nResult = _tar.openArchive(bundlePath("t.tar").c_str(), 0, nullptr);
        _log = log.text();
        return nResult;
    }
    bool has(const char *name) {
        KResourceStat stat = {};
        return _tar.statFile(name, &stat);
    }
    // Folds a failed load into the text "<failed>", so a test can compare one string; no entry may
    // hold that text itself. After a successful load the buffer belongs to the caller and needs
    // delete[].
    std::string loadEntry(const char *name) {
        unsigned char *lpData = nullptr;
        uint32_t nSize = 0;
        if (!_tar.loadFile(name, lpData, nSize))
            return "<failed>";
        std::string text(reinterpret_cast<char *>(lpData), nSize);
        delete[] lpData;
        return text;
    }

    KResourceArchiveTar _tar;
    std::string _log;
};

struct ListCase {
    const char *what;
    std::string bytes;
    std::vector<std::string> present;
    std::vector<std::string> absent;
    const char *countLine; // the end of the "added archive" line
};

TEST_F(TarTest, ListsEntriesOfEveryHeaderForm) {
    // Fills the 100-byte name field completely, leaving no room for a terminator. The listing is
    // expected to keep 99 characters of it.
    const std::string name100(100, 'n');
    // 5 + 295 = 300 characters, too long for a plain header, so the case stores it through
    // longName. The listing keeps the first 255, and the "short" name of the header that follows
    // must not appear.
    const std::string long300 = "long/" + std::string(295, 'l');
    using H = TarBuilder::Header;
    const ListCase cases[] = {
        {"posix prefix", TarBuilder().header(H{"a.png", "assets", '0', true, "", false}, "x").finish().bytes(),
         {"assets/a.png"}, {"a.png"}, "with 1 entry"},
        {"gnu magic ignores the prefix",
         TarBuilder().header(H{"a.png", "assets", '0', false, "", false}, "x").finish().bytes(), {"a.png"},
         {"assets/a.png"}, "with 1 entry"},
        {"100-character name", TarBuilder().file(name100, "x").finish().bytes(), {name100.substr(0, 99)}, {},
         "with 1 entry"},
        {"long name cut to 255", TarBuilder().longName(long300).file("short", "x").finish().bytes(),
         {long300.substr(0, 255)}, {"short"}, "with 1 entry"},
        {"links give no entry",
         TarBuilder()
             .header(H{"sym", "", '2', true, "", false}, "")
             .header(H{"hard", "", '1', true, "", false}, "")
             .file("after.txt", "x")
             .finish()
             .bytes(),
         {"after.txt"}, {"sym", "hard"}, "with 1 entry"},
        {"one zero block is skipped", TarBuilder().file("a", "1").zeroBlock().file("b", "2").finish().bytes(),
         {"a", "b"}, {}, "with 2 entries"},
        {"two zero blocks end the list",
         TarBuilder().file("a", "1").zeroBlock().zeroBlock().file("b", "2").finish().bytes(), {"a"}, {"b"},
         "with 1 entry"},
        {"folders", TarBuilder().folder("dir/").file("dir/f", "1").finish().bytes(), {"dir/", "dir/f"}, {},
         "with 2 entries"},
        {"empty file", "", {}, {}, "with 0 entries"},
        {"only zero blocks", TarBuilder().finish().bytes(), {}, {}, "with 0 entries"},
        {"climbing and absolute names",
         TarBuilder().file("../../x", "1").file("/etc/passwd", "2").file("ok", "3").finish().bytes(), {"ok"},
         {"../../x", "/etc/passwd"}, "with 1 entry"},
    };
    // The order of the cases matters a little: "b" is present after one zero block and must be
    // gone in the next case, where two zero blocks precede it. That also shows that a new mount
    // leaves nothing of the last one.
    for (const ListCase &c : cases) {
        ASSERT_EQ(mount(c.bytes), K_RES_OK) << c.what;
        for (const std::string &name : c.present)
            EXPECT_TRUE(has(name.c_str())) << c.what << ": " << name;
        for (const std::string &name : c.absent)
            EXPECT_FALSE(has(name.c_str())) << c.what << ": " << name;
        EXPECT_NE(_log.find(c.countLine), std::string::npos) << c.what << "\n" << _log;
    }
}

TEST_F(TarTest, ListsOnlyTheChildrenOfAFolder) {
    ASSERT_EQ(mount(TarBuilder()
                        .folder("data/")
                        .file("data/a.txt", "1")
                        .file("database.txt", "2")
                        .file("datasub/b.txt", "3")
                        .file("data/deep/c.txt", "4")
                        .finish()
                        .bytes()),
              K_RES_OK);
    using Children = std::vector<std::pair<std::string, bool>>;
    // "database.txt" and "datasub/b.txt" begin with "data" but not with "data/", and
    // "data/deep/c.txt" lies one level too deep. No "deep/" is listed either, because the archive
    // has no header for that folder; a parent is not made up from a file's path.
    EXPECT_EQ(listFolder(_tar, "data"), (Children{{"a.txt", false}}));
    EXPECT_EQ(listFolder(_tar, "DATA/"), (Children{{"a.txt", false}}));
    EXPECT_EQ(listFolder(_tar, ""), (Children{{"data/", true}, {"database.txt", false}}));
}

TEST_F(TarTest, FilesThatAreNoTarDoNotMount) {
    using H = TarBuilder::Header;
    std::string noise(3000, '\0');
    // A fixed formula keeps the noise the same in every run: 7, 138, 13 and so on. As 131 is odd,
    // each run of 256 bytes holds every byte value once.
    for (size_t i = 0; i < noise.size(); i++)
        noise[i] = static_cast<char>(i * 131 + 7);
    std::string badSum = TarBuilder().header(H{"a", "", '0', true, "", true}, "x").finish().bytes();
    std::string noMagic = TarBuilder().file("a", "x").finish().bytes();
    // The magic sits at offset 257 of the header block and takes 6 bytes.
    noMagic.replace(257, 6, std::string(6, '\0'));
    // Zero blocks alone mount as an empty archive, so the third case makes sure that one leading
    // zero block does not let arbitrary data through.
    const std::pair<const char *, std::string> cases[] = {
        {"text", "name=value\nother=1\n"},
        {"noise", noise},
        {"zero block then noise", std::string(512, '\0') + noise},
        {"bad checksum", badSum},
        {"no magic", noMagic},
    };
    for (const auto &[what, bytes] : cases)
        EXPECT_EQ(mount(bytes), K_RES_NOMANAGER) << what;
    // A path that does not exist is told apart from one that exists but holds no tar, such as the
    // bundle folder itself.
    EXPECT_EQ(_tar.openArchive(bundlePath("missing.tar").c_str(), 0, nullptr), K_RES_NOTFOUND);
    EXPECT_EQ(_tar.openArchive(_bundle.path().c_str(), 0, nullptr), K_RES_NOMANAGER);

    // Through the registry the file is refused by every kind and the folder tree stays in charge.
    writeBundleFile("data_ipad.gpk", noise);
    writeBundleFile("a", "loose");
    EXPECT_EQ(KResource::addArchive(bundlePath("data_ipad.gpk").c_str(), 1, nullptr), K_RES_NOMANAGER);
    EXPECT_EQ(load(bundlePath("a")), "loose");
}

TEST_F(TarTest, HostileHeadersEndTheListingWithAWarning) {
    using H = TarBuilder::Header;
    // The first three archives stop right after the header of "b", with no data and no closing
    // blocks. The octal size 0000010000 is 4096 bytes, more than the file has left, and
    // 777777777777 fills the 12-byte field without a terminator.
    const std::pair<const char *, std::string> cases[] = {
        {"negative size", TarBuilder().file("a", "1").header(H{"b", "", '0', true, "-0000001", false}, "").bytes()},
        {"unterminated size",
         TarBuilder().file("a", "1").header(H{"b", "", '0', true, "777777777777", false}, "").bytes()},
        {"size beyond the file", TarBuilder().file("a", "1").header(H{"b", "", '0', true, "0000010000", false}, "").bytes()},
        {"bad checksum later", TarBuilder().file("a", "1").header(H{"b", "", '0', true, "", true}, "2").finish().bytes()},
    };
    for (const auto &[what, bytes] : cases) {
        // Mounting succeeds although "b" is broken, because "a" was already listed by then; the
        // same bad checksum in the first header gives K_RES_NOMANAGER.
        ASSERT_EQ(mount(bytes), K_RES_OK) << what;
        EXPECT_NE(_log.find("Resource: archive '" + bundlePath("t.tar") + "' seems to be invalid, WARNING"),
                  std::string::npos)
            << what;
        EXPECT_EQ(loadEntry("a"), "1") << what;
        EXPECT_FALSE(has("b")) << what;
    }
}

TEST_F(TarTest, ReadsOutsideTheEntryGiveZerosAnd1002) {
    std::string data(100, '\0');
    for (size_t i = 0; i < data.size(); i++)
        data[i] = static_cast<char>('a' + i % 26);
    ASSERT_EQ(mount(TarBuilder().file("pre", "zz").file("e", data).file("post", "yy").finish().bytes()), K_RES_OK);
    // Asking for "E" finds "e", as names match without case. The caller owns the opened file,
    // hence the unique_ptr.
    std::unique_ptr<KResourceFile> file(_tar.openFile("E"));
    ASSERT_TRUE(file);

    char buffer[10];
    int32_t nPos = 0;
    // Seeking before the start is accepted; the read reports it. From -4, ten bytes give four
    // zeros and then data[0] to data[5], and the position still moves by the full count: -4 + 10 =
    // 6.
    ASSERT_EQ(file->seek(K_RES_BEGIN, -4), K_RES_OK);
    EXPECT_EQ(file->read(buffer, 10), K_RES_IOERROR);
    EXPECT_EQ(std::string(buffer, 10), std::string(4, '\0') + "abcdef");
    file->tell(nPos);
    EXPECT_EQ(nPos, 6);

    // 100 - 5 = 95, and 95 % 26 = 17 makes the first byte 'r'. Five bytes remain, the other five
    // are zeros, and the position ends at 105, past the end.
    ASSERT_EQ(file->seek(K_RES_END, -5), K_RES_OK);
    EXPECT_EQ(file->read(buffer, 10), K_RES_IOERROR);
    EXPECT_EQ(std::string(buffer, 10), "rstuv" + std::string(5, '\0'));
    file->tell(nPos);
    EXPECT_EQ(nPos, 105);

    ASSERT_EQ(file->seek(K_RES_BEGIN, 0), K_RES_OK);
    std::string whole(100, '\0');
    // Reading exactly up to the last byte is no error, and the earlier failed reads leave the file
    // usable after a new seek.
    EXPECT_EQ(file->read(whole.data(), 100), K_RES_OK);
    EXPECT_EQ(whole, data);
    EXPECT_EQ(loadEntry("e"), data);
}

TEST_F(TarTest, FoldersAreStatedButNeverOpened) {
    ASSERT_EQ(mount(TarBuilder().folder("dir/").file("dir/f.txt", "1").file("dir/sub/g.txt", "2").finish().bytes()),
              K_RES_OK);
    KResourceStat stat = {};
    ASSERT_TRUE(_tar.statFile("DIR/", &stat));
    EXPECT_TRUE(stat.bIsFolder);
    EXPECT_TRUE(stat.bInArchive);
    // A folder can be stated but has no content to give, so both ways of reading it fail.
    EXPECT_EQ(_tar.openFile("dir/"), nullptr);
    EXPECT_EQ(loadEntry("dir/"), "<failed>");
    ASSERT_TRUE(_tar.statFile("dir/f.txt", &stat));
    EXPECT_EQ(stat.nSize, 1u);
    EXPECT_EQ(stat.nModTime, 1700000000u);
    using Children = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(listFolder(_tar, "dir"), (Children{{"f.txt", false}}));
}

TEST_F(TarTest, TwoThreadsReadDifferentEntriesAtOnce) {
    std::string first(70000, '1'), second(90000, '2');
    // The two entries need different contents, or a read that strayed into the other thread's
    // entry would go unnoticed.
    for (size_t i = 0; i < first.size(); i++)
        first[i] = static_cast<char>(i * 3);
    ASSERT_EQ(mount(TarBuilder().file("one", first).file("two", second).finish().bytes()), K_RES_OK);
    std::unique_ptr<KResourceFile> one(_tar.openFile("one"));
    std::unique_ptr<KResourceFile> two(_tar.openFile("two"));
    ASSERT_TRUE(one && two);

    // Counts good reads instead of asserting inside the thread. A seek and its read are two calls,
    // so a position shared between the two files would let one thread move the other's and lower
    // the count.
    auto reader = [](KResourceFile *lpFile, const std::string &expected, int &nGood) {
        std::string chunk(1000, '\0');
        for (int i = 0; i < 300; i++) {
            // The modulus keeps offset + 1000 within the entry: for 70000 bytes the largest offset
            // is 68999, so the read ends at 69999 and a short read cannot excuse a failure.
            int32_t nOffset = static_cast<int32_t>((i * 997) % (expected.size() - 1000));
            lpFile->seek(K_RES_BEGIN, nOffset);
            nGood += lpFile->read(chunk.data(), 1000) == K_RES_OK && chunk == expected.substr(nOffset, 1000);
        }
    };
    // Each thread writes its own counter, and the counters are read after both joins, so they need
    // no lock.
    int nGood[2] = {};
    std::thread a(reader, one.get(), std::cref(first), std::ref(nGood[0]));
    std::thread b(reader, two.get(), std::cref(second), std::ref(nGood[1]));
    a.join();
    b.join();
    EXPECT_EQ(nGood[0], 300);
    EXPECT_EQ(nGood[1], 300);
}

} // namespace
