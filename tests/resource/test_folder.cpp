// The folder archive: plain files of the folder tree.

#include "KResourceArchiveDirect.h"
#include "ResourceFixtures.h"

#include <memory>

using namespace restest;

namespace {

// Tests call _folder directly, while load and openAndRead reach the folder tree through the
// registry.
class FolderArchiveTest : public ResourceTest {
protected:
    KResourceArchiveDirect _folder;
};

TEST_F(FolderArchiveTest, LoadsWholeFilesEmptyOnesIncluded) {
    writeBundleFile("empty.bin", "");
    writeBundleFile("ten.bin", "0123456789");
    unsigned char *lpData = nullptr;
    // Starts at 99 so that the zero checked below must have been written by loadFile.
    uint32_t nSize = 99;
    ASSERT_TRUE(_folder.loadFile(bundlePath("empty.bin").c_str(), lpData, nSize));
    EXPECT_EQ(nSize, 0u);
    // delete[] accepts null, so the test holds whether or not an empty file yields a buffer.
    delete[] lpData;
    EXPECT_EQ(load(bundlePath("empty.bin")), "");
    EXPECT_EQ(load(bundlePath("ten.bin")), "0123456789");

    lpData = nullptr;
    EXPECT_FALSE(_folder.loadFile(bundlePath("missing.bin").c_str(), lpData, nSize));
    EXPECT_EQ(lpData, nullptr);
}

TEST_F(FolderArchiveTest, ShortReadDeliversWhatIsLeftAndReports1002) {
    writeBundleFile("ten.bin", "0123456789");
    std::unique_ptr<KResourceFile> file(_folder.openFile(bundlePath("ten.bin").c_str()));
    ASSERT_TRUE(file);
    char buffer[10] = {};
    // Four bytes before the end of ten is position 6, so a read of ten gets only "6789". It
    // reports an error, yet the bytes are delivered and the position moves to 10.
    ASSERT_EQ(file->seek(K_RES_END, -4), K_RES_OK);
    EXPECT_EQ(file->read(buffer, 10), K_RES_IOERROR);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    int32_t nPos = 0;
    ASSERT_EQ(file->tell(nPos), K_RES_OK);
    EXPECT_EQ(nPos, 10);

    // A position before the start and an unknown origin are both refused. Then 2 from the start
    // plus 3 more is position 5, where "56" begins.
    EXPECT_EQ(file->seek(K_RES_BEGIN, -1), K_RES_IOERROR);
    EXPECT_EQ(file->seek(7, 0), K_RES_IOERROR);
    ASSERT_EQ(file->seek(K_RES_BEGIN, 2), K_RES_OK);
    ASSERT_EQ(file->seek(K_RES_CURRENT, 3), K_RES_OK);
    EXPECT_EQ(file->read(buffer, 2), K_RES_OK);
    EXPECT_EQ(std::string(buffer, 2), "56");
    EXPECT_EQ(file->read(buffer, 0), K_RES_OK);
}

TEST_F(FolderArchiveTest, FoldersAreStatedButNeverOpenedAsFiles) {
    writeBundleFile("dir/inner.txt", "x");
    KResourceStat stat = {};
    ASSERT_TRUE(_folder.statFile(bundlePath("dir").c_str(), &stat));
    EXPECT_TRUE(stat.bIsFolder);
    EXPECT_FALSE(stat.bInArchive);
    ASSERT_TRUE(_folder.statFile(bundlePath("dir/inner.txt").c_str(), &stat));
    EXPECT_FALSE(stat.bIsFolder);
    EXPECT_EQ(stat.nSize, 1u);
    EXPECT_FALSE(_folder.statFile(bundlePath("none").c_str(), &stat));

    // Each way of opening a folder must fail, directly and through the registry, and the log must
    // give the reason.
    LogCapture log(_scratch.file("log.txt"));
    EXPECT_EQ(_folder.openFile(bundlePath("dir").c_str()), nullptr);
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    EXPECT_FALSE(_folder.loadFile(bundlePath("dir").c_str(), lpData, nSize));
    EXPECT_EQ(lpData, nullptr);
    EXPECT_EQ(load(bundlePath("dir")), "<failed>");
    EXPECT_EQ(openAndRead(bundlePath("dir")), "<failed>");
    EXPECT_NE(log.text().find("is not a regular file"), std::string::npos);
}

TEST_F(FolderArchiveTest, IsNeverMountedAndListsNothing) {
    EXPECT_EQ(_folder.openArchive("anything", 0, nullptr), K_RES_NOTOPEN);
    bool bCalled = false;
    // The assignment sets the flag and also yields the true that is returned. Enumeration reports
    // success without calling it.
    auto callback = [](const char *, bool, void *lpUser) { return *static_cast<bool *>(lpUser) = true; };
    EXPECT_TRUE(_folder.enumerateFolder(_bundle.path().c_str(), callback, &bCalled));
    EXPECT_FALSE(bCalled);
}

} // namespace
