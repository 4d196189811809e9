// The registry: name normalisation, lookup order, result codes and log lines.

#include "KMiscTools.h"
#include "KResourceNames.h"
#include "ResourceFixtures.h"

#include <thread>

using namespace restest;

namespace {

// The folder is the bundle folder that gets stripped, and the path is the name being looked up.
struct NormCase {
    const char *folder;
    const char *path;
    const char *expected;
};

TEST(ResourceNames, NormalisesForArchives) {
    const NormCase cases[] = {
        {"/app", "/APP/data/a.ini", "data/a.ini"},      // prefix compared without case
        {"/app", "/app:data\\x.ini", "data/x.ini"},     // one separator dropped, backslash turned
        {"/app", "/app\\data\\x.ini", "data/x.ini"},
        {"/app", "/other/a\\b:c", "/other/a/b:c"},      // outside the bundle: only backslashes
        {"/app", "/apple/x", "/apple/x"},               // a longer folder name is no prefix
        {"/app", "data/a.ini", "data/a.ini"},
        {"/app", "/app", ""},
        {"/", "/data/a.ini", "data/a.ini"},
    };
    // Each case gets a fresh buffer, and the message names the path because the loop shares one
    // check.
    for (const NormCase &c : cases) {
        char szOut[KResourceNames::kPathSize];
        KResourceNames::normalizeForArchive(c.path, c.folder, szOut);
        EXPECT_STREQ(szOut, c.expected) << c.path;
    }

    // The path is 405 characters long and does not start with "/elsewhere", so nothing is stripped
    // and the cut to 259 comes from the buffer size alone. Both functions shorten a long name
    // without reporting it.
    std::string longPath = "/app/" + std::string(400, 'x');
    char szOut[KResourceNames::kPathSize];
    KResourceNames::normalizeForArchive(longPath.c_str(), "/elsewhere", szOut);
    EXPECT_EQ(strlen(szOut), 259u);
    KResourceNames::cleanForFolder(longPath.c_str(), szOut);
    EXPECT_EQ(strlen(szOut), 259u);
    // Here the colon becomes a slash as well, whereas normalizeForArchive keeps it in a path
    // outside the bundle.
    KResourceNames::cleanForFolder("/app:data\\a.ini", szOut);
    EXPECT_STREQ(szOut, "/app/data/a.ini");
}

TEST(ResourceNames, RecognisesClimbingAndAbsoluteNames) {
    // Only a component that is exactly ".." counts, with slash or backslash as separator. Names
    // that merely begin with two dots, such as "..a/b", pass.
    const std::pair<const char *, bool> parents[] = {
        {"../x", true}, {"a/../b", true}, {"a\\..\\b", true}, {"a/..", true}, {"..", true},
        {"a/..b", false}, {"..a/b", false}, {"a/./b", false}, {"", false},
    };
    for (const auto &[name, expected] : parents)
        EXPECT_EQ(KResourceNames::hasParentComponent(name), expected) << name;

    // An entry name must be relative and not empty. A trailing slash is accepted, as folder
    // entries carry one, while parent steps, a leading slash and a drive letter are refused.
    EXPECT_TRUE(KResourceNames::isSafeEntryName("data/a.ini"));
    EXPECT_TRUE(KResourceNames::isSafeEntryName("data/"));
    EXPECT_FALSE(KResourceNames::isSafeEntryName("../../x"));
    EXPECT_FALSE(KResourceNames::isSafeEntryName("/etc/passwd"));
    EXPECT_FALSE(KResourceNames::isSafeEntryName("C:/x"));
    EXPECT_FALSE(KResourceNames::isSafeEntryName(""));
}

// Adds nothing to the fixture but gives these tests a suite name of their own.
class ResourceRegistryTest : public ResourceTest {};

TEST_F(ResourceRegistryTest, WithoutArchivesReadsTheFolderTreeWithCleanedPaths) {
    writeBundleFile("data/a.ini", "folder");
    EXPECT_EQ(load(bundlePath("data/a.ini")), "folder");
    // The backslash and the colon both stand for a slash here, so the same file is found.
    EXPECT_EQ(load(_bundle.path() + "\\data:a.ini"), "folder");
    EXPECT_EQ(openAndRead(_bundle.path() + "/data\\a.ini"), "folder");
}

TEST_F(ResourceRegistryTest, FirstMountedArchiveWinsAndArchivesComeBeforeFolders) {
    // The keys are the names mounted below. data/a.ini exists in both archives and in the folder,
    // and each of the other files in one place only, so every answer shows its source.
    MemoryArchiveManager::g_archives["first"] = {{"data/a.ini", "first"}, {"data/b.ini", "first b"}};
    MemoryArchiveManager::g_archives["second"] = {{"data/a.ini", "second"}, {"data/c.ini", "second c"}};
    writeBundleFile("data/a.ini", "folder");
    writeBundleFile("data/d.ini", "folder d");

    // The manager must be registered before the mounts, since it is what accepts these two names.
    // The maps are filled by then too, because an archive copies its files when it opens.
    KResource::addArchiveManager(new MemoryArchiveManager());
    ASSERT_EQ(KResource::addArchive("first", 0, nullptr), K_RES_OK);
    ASSERT_EQ(KResource::addArchive("second", 0, nullptr), K_RES_OK);

    EXPECT_EQ(load(bundlePath("data/a.ini")), "first");
    EXPECT_EQ(openAndRead(bundlePath("data/a.ini")), "first");
    // Missing from the first archive, so the second is asked. The next file is in neither and
    // comes from the folder.
    EXPECT_EQ(load(bundlePath("data/c.ini")), "second c");
    EXPECT_EQ(load(bundlePath("data/d.ini")), "folder d");
    EXPECT_EQ(load(bundlePath("data/none.ini")), "<failed>");
    // The archives were asked with the name relative to the bundle.
    ASSERT_FALSE(MemoryArchiveManager::g_asked.empty());
    EXPECT_EQ(MemoryArchiveManager::g_asked.front(), "data/a.ini");
}

TEST_F(ResourceRegistryTest, ZipTarAndFolderAnswerInMountOrderIgnoringCaseInArchives) {
    // The shared file has a different text in the zip, the tar and the folder, so the text read
    // tells which one answered.
    ASSERT_TRUE(writeZip(bundlePath("pack.zip"), {{"data/shared.txt", "zip"}, {"data/zip.txt", "zip only"}}));
    writeBundleFile("pack.tar",
                    TarBuilder().file("data/shared.txt", "tar").file("data/tar.txt", "tar only").finish().bytes());
    writeBundleFile("data/shared.txt", "folder");
    writeBundleFile("data/loose.txt", "folder only");

    // The tar is mounted first and wins the shared file. The second half mounts the same two in
    // reverse and expects the zip, which shows that order decides and not the kind.
    ASSERT_EQ(KResource::addArchive(bundlePath("pack.tar").c_str(), 0, nullptr), K_RES_OK);
    ASSERT_EQ(KResource::addArchive(bundlePath("pack.zip").c_str(), 0, nullptr), K_RES_OK);
    EXPECT_EQ(load(bundlePath("data/shared.txt")), "tar");
    EXPECT_EQ(load(bundlePath("DATA/ZIP.TXT")), "zip only");
    EXPECT_EQ(openAndRead(bundlePath("Data/Tar.txt")), "tar only");
    EXPECT_EQ(load(bundlePath("data/loose.txt")), "folder only");
    EXPECT_EQ(load(bundlePath("DATA/LOOSE.TXT")), "<failed>"); // the folder tree keeps its case

    // Both archives have to be unmounted first, or the tar would still come before the zip.
    KResource::cleanup();
    ASSERT_EQ(KResource::addArchive(bundlePath("pack.zip").c_str(), 0, nullptr), K_RES_OK);
    ASSERT_EQ(KResource::addArchive(bundlePath("pack.tar").c_str(), 0, nullptr), K_RES_OK);
    EXPECT_EQ(load(bundlePath("data/shared.txt")), "zip");
}

TEST_F(ResourceRegistryTest, ATarWhoseLastMemberIsAZipMountsAsTheTar) {
    // The zip reader accepts bytes before a zip; a tar ending in a zip is still the tar.
    ASSERT_TRUE(writeZip(bundlePath("inner.zip"), {{"z.txt", "in the zip"}}));
    // The zip is stored unpacked as the last member, so its directory sits near the end of the
    // tar, followed only by padding and the two zero blocks.
    std::vector<uint8_t> zip = orvtest::readFile(bundlePath("inner.zip"));
    const std::string zipBytes(zip.begin(), zip.end());
    writeBundleFile("pack.tar",
                    TarBuilder().file("t.txt", "in the tar").file("inner.zip", zipBytes).finish().bytes());
    ASSERT_EQ(KResource::addArchive(bundlePath("pack.tar").c_str(), 0, nullptr), K_RES_OK);
    EXPECT_EQ(load(bundlePath("t.txt")), "in the tar");
    // The member must come back byte for byte, and the file inside it must stay out of reach,
    // since the tar is not opened as a zip.
    EXPECT_EQ(load(bundlePath("inner.zip")), zipBytes);
    EXPECT_EQ(load(bundlePath("z.txt")), "<failed>");

    // A zip with other bytes in front of it (a self-extracting one) is still a zip.
    writeBundleFile("front.zip", std::string(700, 'x') + zipBytes);
    // The tar is still mounted here but has no z.txt, so the text can only come from the new
    // archive.
    ASSERT_EQ(KResource::addArchive(bundlePath("front.zip").c_str(), 0, nullptr), K_RES_OK);
    EXPECT_EQ(load(bundlePath("z.txt")), "in the zip");
}

TEST_F(ResourceRegistryTest, ManagerRegisteredLateIsAskedBeforeZipAndTar) {
    ASSERT_TRUE(writeZip(bundlePath("pack.zip"), {{"a.txt", "from zip"}}));
    ASSERT_TRUE(writeZip(bundlePath("other.zip"), {{"b.txt", "zip b"}}));
    // Mounting a real zip before the memory kind is registered makes that registration a late one.
    ASSERT_EQ(KResource::addArchive(bundlePath("other.zip").c_str(), 0, nullptr), K_RES_OK);

    // The key is the full path of a real zip, so both kinds could accept it. The two hold
    // different texts for a.txt, which reveals the kind that was chosen.
    MemoryArchiveManager::g_archives[bundlePath("pack.zip")] = {{"a.txt", "from memory kind"}};
    KResource::addArchiveManager(new MemoryArchiveManager());
    ASSERT_EQ(KResource::addArchive(bundlePath("pack.zip").c_str(), 0, nullptr), K_RES_OK);
    EXPECT_EQ(load(bundlePath("a.txt")), "from memory kind");
    // The zip mounted earlier keeps working after the new kind is added.
    EXPECT_EQ(load(bundlePath("b.txt")), "zip b");
}

TEST_F(ResourceRegistryTest, HandleResultCodes) {
    writeBundleFile("a.txt", "abc");
    KResource file;
    char buffer[4];
    // Starts at 77 to show that a failing tell leaves the caller's value alone.
    int32_t nPos = 77;
    EXPECT_EQ(file.read(buffer, 1), K_RES_NOTOPEN);
    EXPECT_EQ(file.seek(K_RES_BEGIN, 0), K_RES_NOTOPEN);
    EXPECT_EQ(file.tell(nPos), K_RES_NOTOPEN);
    EXPECT_EQ(nPos, 77);

    ASSERT_EQ(file.open(bundlePath("a.txt").c_str(), K_RES_READ), K_RES_OK);
    // Even a refused mode closes the file that was open, so a handle never keeps its old file
    // after a failed open.
    EXPECT_EQ(file.open(bundlePath("a.txt").c_str(), 1001), K_RES_UNSUPPORTED);
    EXPECT_EQ(file.read(buffer, 1), K_RES_NOTOPEN); // the open file was closed

    ASSERT_EQ(file.open(bundlePath("a.txt").c_str()), K_RES_OK);
    // The same holds for a missing file: the handle ends up closed, not on a.txt.
    EXPECT_EQ(file.open(bundlePath("missing.txt").c_str()), K_RES_NOTFOUND);
    EXPECT_EQ(file.read(buffer, 1), K_RES_NOTOPEN);
    // Null and empty names give the result of a missing file.
    EXPECT_EQ(file.open(nullptr), K_RES_NOTFOUND);
    EXPECT_EQ(file.open(""), K_RES_NOTFOUND);
}

TEST_F(ResourceRegistryTest, UnacceptedArchiveGives1004AndLogsUnlessFlagged) {
    writeBundleFile("plain.txt", "this is neither a zip nor a tar, just some text of a data file");
    writeBundleFile("data/a.ini", "folder");
    LogCapture log(_scratch.file("log.txt"));

    // With flag 0 a refused archive is logged under its full path.
    EXPECT_EQ(KResource::addArchive(bundlePath("plain.txt").c_str(), 0, nullptr), K_RES_NOMANAGER);
    EXPECT_NE(log.text().find("Resource: missing archive '" + bundlePath("plain.txt") + "'"), std::string::npos);

    // Flag 1 gives the same result code but leaves the name out of the log. A null name is tried
    // with the flag set too.
    EXPECT_EQ(KResource::addArchive(bundlePath("nothing.gpk").c_str(), 1, nullptr), K_RES_NOMANAGER);
    EXPECT_EQ(log.text().find("nothing.gpk"), std::string::npos);

    EXPECT_EQ(KResource::addArchive(nullptr, 1, nullptr), K_RES_NOMANAGER);
    EXPECT_EQ(load(bundlePath("data/a.ini")), "folder"); // the registry is unchanged
}

TEST_F(ResourceRegistryTest, LogsLookupsOnlyWhileLoggingIsOn) {
    writeBundleFile("a.txt", "folder");
    MemoryArchiveManager::g_archives["mem"] = {{"b.txt", "memory"}};
    KResource::addArchiveManager(new MemoryArchiveManager());
    ASSERT_EQ(KResource::addArchive("mem", 0, nullptr), K_RES_OK);
    // The log is open from here on, but lookups are not written until g_bEnableLogging is set, so
    // the first load must leave no line.
    LogCapture log(_scratch.file("log.txt"));

    load(bundlePath("a.txt"));
    EXPECT_EQ(log.text().find("Resource: opened"), std::string::npos);

    KResource::g_bEnableLogging = true;
    // Three lookups for the three outcomes: found in the folder, found in the archive, and found
    // nowhere. The log names the full path in each, not the name relative to the bundle.
    load(bundlePath("a.txt"));
    openAndRead(bundlePath("b.txt"));
    load(bundlePath("c.txt"));
    std::string text = log.text();
    EXPECT_NE(text.find("Resource: opened '" + bundlePath("a.txt") + "' (filesystem)"), std::string::npos);
    EXPECT_NE(text.find("Resource: opened '" + bundlePath("b.txt") + "' (archive)"), std::string::npos);
    EXPECT_NE(text.find("Resource: failed to open '" + bundlePath("c.txt") + "'"), std::string::npos);

    // Cleanup also turns the flag off, so it does not carry over into the next test.
    KResource::cleanup();
    EXPECT_FALSE(KResource::g_bEnableLogging);
}

TEST_F(ResourceRegistryTest, RefusesNamesThatClimbOutOfTheirFolder) {
    // The file really exists, and so does data, so the failure comes from the refusal and not from
    // a missing path.
    writeBundleFile("secret.txt", "secret");
    writeBundleFile("data/a.txt", "a");
    LogCapture log(_scratch.file("log.txt"));
    EXPECT_EQ(load(bundlePath("data/../secret.txt")), "<failed>");
    // The same climb with backslashes and through a handle: both ways of reading have to refuse
    // it.
    EXPECT_EQ(openAndRead(bundlePath("data\\..\\secret.txt")), "<failed>");
    EXPECT_NE(log.text().find("Resource: refused"), std::string::npos);
}

TEST_F(ResourceRegistryTest, BundleFolderWrittenWithParentStepsStillServesItsFiles) {
    writeBundleFile("data/a.txt", "a");
    writeBundleFile("secret.txt", "secret");
    // The folder itself now contains "..", which leads back to the bundle. Parent steps in that
    // part are accepted, but one in the name after it is still refused.
    KMiscTools::setGameFolder((_bundle.path() + "/data/..").c_str());
    EXPECT_EQ(load(KMiscTools::makeFilePath("data/a.txt")), "a");
    EXPECT_EQ(load(KMiscTools::makeFilePath("data/../secret.txt")), "<failed>");
}

TEST_F(ResourceRegistryTest, CleanupEmptiesTheRegistryAndLaterMountsStillWork) {
    ASSERT_TRUE(writeZip(bundlePath("pack.zip"), {{"a.txt", "zipped"}}));
    // The same name in the folder shows when the archive is gone: the text changes from "zipped"
    // to "folder" after the cleanup.
    writeBundleFile("a.txt", "folder");
    ASSERT_EQ(KResource::addArchive(bundlePath("pack.zip").c_str(), 0, nullptr), K_RES_OK);
    EXPECT_EQ(load(bundlePath("a.txt")), "zipped");
    KResource::cleanup();
    EXPECT_EQ(load(bundlePath("a.txt")), "folder");
    // The zip kind is available again without registering a manager.
    ASSERT_EQ(KResource::addArchive(bundlePath("pack.zip").c_str(), 0, nullptr), K_RES_OK);
    EXPECT_EQ(load(bundlePath("a.txt")), "zipped");
}

TEST_F(ResourceRegistryTest, ThreadsLoadFromEveryKindAtOnce) {
    std::string big(200000, '\0');
    // The bytes vary from one to the next, so a misplaced block shows up in the comparison. The
    // pattern repeats after 256 bytes.
    for (size_t i = 0; i < big.size(); i++)
        big[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(writeZip(bundlePath("pack.zip"), {{"z.bin", big}}));
    writeBundleFile("pack.tar", TarBuilder().file("t.bin", big).finish().bytes());
    writeBundleFile("f.bin", big);
    ASSERT_EQ(KResource::addArchive(bundlePath("pack.zip").c_str(), 0, nullptr), K_RES_OK);
    ASSERT_EQ(KResource::addArchive(bundlePath("pack.tar").c_str(), 0, nullptr), K_RES_OK);

    // Odd rounds load the whole file and even ones read through a handle. Each comparison adds 1
    // when all 200000 bytes match, so a thread ends at 20 if no round failed.
    auto worker = [&](const std::string &name, int &nGood) {
        for (int i = 0; i < 20; i++)
            nGood += (i % 2 ? load(bundlePath(name)) : openAndRead(bundlePath(name))) == big;
    };
    // Each thread counts in its own element, so no lock is needed. std::ref is required because
    // std::thread copies its arguments.
    int nGood[3] = {};
    std::thread a(worker, "z.bin", std::ref(nGood[0]));
    std::thread b(worker, "t.bin", std::ref(nGood[1]));
    std::thread c(worker, "f.bin", std::ref(nGood[2]));
    // The counters may be read only after all three threads have been joined.
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(nGood[0], 20);
    EXPECT_EQ(nGood[1], 20);
    EXPECT_EQ(nGood[2], 20);
}

} // namespace
