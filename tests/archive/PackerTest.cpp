// The packer refuses what the format cannot hold (leaving an existing package as it was), packs
// a folder deterministically, and its command line works as its --help says.

#include "PackageFixture.h"

#include "KResource.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvtest;

namespace {

// Checks what the packer writes, what it refuses and how its program reports both. The refusal
// table feeds one parameterised test, which looks for a piece of the error text and then at the
// package that was there before. The other tests call the packer directly or start its program
// through the shell, and mount the program's packages so that the reader confirms their contents.
// Each test works in its own temporary folder.
struct RefusalCase {
    const char *lpszWhat;
    std::vector<std::string> names;
    int32_t nVersion;
    const char *lpszMessage;
};

const RefusalCase g_refusals[] = {
    {"name of 101 characters", {std::string(101, 'a')}, 3, "longer than 100"},
    {"empty name", {""}, 3, "empty name"},
    {"absolute name", {"/etc/passwd"}, 3, "starts with '/'"},
    {"parent folder", {"data/../x"}, 3, "'..'"},
    {"backslash", {"data\\x"}, 3, "backslash"},
    {"same name in other case", {"data/A.txt", "data/a.TXT"}, 3, "given twice"},
    {"version 4", {"a"}, 4, "unknown package version"},
    {"version 0", {"a"}, 0, "unknown package version"},
};

class PackerRefusal : public PackageFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PackerRefusal, LeavesTheOldPackageAsItWas) {
    ASSERT_TRUE(writeFile(packagePath(), "old package"));
    ASSERT_TRUE(writeFile(_dir.file("src.bin"), "payload"));
    std::vector<GPKPack::Source> sources;
    // All names share one readable source file, so only the name or the version can be the ground
    // for refusal.
    for (const std::string &szName : GetParam().names)
        sources.push_back({szName, _dir.file("src.bin")});
    std::string szError;
    EXPECT_FALSE(GPKPack::writePackage(packagePath(), GetParam().nVersion, sources, szError));
    EXPECT_NE(szError.find(GetParam().lpszMessage), std::string::npos) << szError;
    const std::vector<uint8_t> after = readFile(packagePath());
    EXPECT_EQ(std::string(after.begin(), after.end()), "old package");
    // The two entries are the old package and src.bin. The iterator does not descend into folders,
    // and the default-constructed one stands for the end.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_dir.path()), {}), 2) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Cases, PackerRefusal, ::testing::ValuesIn(g_refusals), CaseName());

using Packer = PackageFixture;

TEST_F(Packer, RefusesAFileOverTheFormatsSizeLimitWithoutReadingIt) {
    // A sparse file: one byte more than a signed 32-bit size, taking no room on disk.
    const std::string szHuge = _dir.file("huge.bin");
    ASSERT_TRUE(writeFile(szHuge, ""));
    // truncate lengthens the empty file to the wanted size without writing data, so the limit can
    // be passed by exactly one byte.
    ASSERT_EQ(truncate(szHuge.c_str(), GPKPack::kMaxEntrySize + 1), 0);
    std::string szError;
    EXPECT_FALSE(GPKPack::writePackage(packagePath(), 3, {{"data/huge.bin", szHuge}}, szError));
    EXPECT_NE(szError.find("larger than the format's limit"), std::string::npos) << szError;
    // No package stood here before, so a refused call must not leave even a partial one.
    EXPECT_FALSE(std::filesystem::exists(packagePath()));
}

TEST_F(Packer, FolderPackingIsSortedAndDeterministic) {
    // The files are created out of order on purpose: zeta.ini comes first here but must come last
    // in the collected list.
    ASSERT_TRUE(writeFile(_dir.file("bundle/data/zeta.ini"), "z"));
    ASSERT_TRUE(writeFile(_dir.file("bundle/data/config/alpha.ini"), "a"));
    ASSERT_TRUE(writeFile(_dir.file("bundle/data/english.lng"), "[MENU_PLAY]Play"));
    std::vector<GPKPack::Source> sources;
    std::string szError;
    ASSERT_TRUE(GPKPack::collectFolder(_dir.file("bundle"), sources, szError)) << szError;
    std::vector<std::string> names;
    for (const GPKPack::Source &source : sources)
        names.push_back(source.szName);
    // Names are relative to the collected folder and sorted as whole paths: after "data/", the 'c'
    // of config sorts before the 'e' of english.lng, so the file in the subfolder leads.
    EXPECT_EQ(names, (std::vector<std::string>{"data/config/alpha.ini", "data/english.lng", "data/zeta.ini"}));

    ASSERT_TRUE(GPKPack::writePackage(_dir.file("one.gpk"), 3, sources, szError)) << szError;
    ASSERT_TRUE(GPKPack::writePackage(_dir.file("two.gpk"), 3, sources, szError)) << szError;
    EXPECT_EQ(readFile(_dir.file("one.gpk")), readFile(_dir.file("two.gpk")));
}

/** Runs gpkpack with arguments in a folder; returns the exit status and the output. */
int runPacker(const std::string &szFolder, const std::vector<std::string> &args, std::string &szOutput) {
    // Single quotes keep spaces in paths and arguments together for the shell; an argument must
    // not contain a single quote itself. The path macro is a string literal, joined to its
    // neighbours at compile time.
    std::string szCommand = "cd '" + szFolder + "' && '" ORV_GPKPACK_PATH "'";
    for (const std::string &szArg : args)
        szCommand += " '" + szArg + "'";
    // popen reads standard output only, so error messages have to be redirected into it to reach
    // szOutput.
    szCommand += " 2>&1";
    FILE *lpPipe = popen(szCommand.c_str(), "r");
    if (!lpPipe)
        return -1;
    char buffer[4096];
    size_t nRead;
    // Output is appended, not replaced, which is why callers clear the string between runs whose
    // text they check.
    while ((nRead = fread(buffer, 1, sizeof(buffer), lpPipe)) > 0)
        szOutput.append(buffer, nRead);
    const int nStatus = pclose(lpPipe);
    // pclose returns a wait status, not the exit code. A program ended by a signal gives -1, the
    // same as a pipe that could not be opened.
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

TEST_F(Packer, CommandLinePacksAFolderOrAListAsItsHelpSays) {
    std::string szOutput;
    ASSERT_EQ(runPacker(_dir.path(), {"--help"}, szOutput), 0);
    EXPECT_NE(szOutput.find("data_ipad.gpk"), std::string::npos);
    EXPECT_NE(szOutput.find("--list"), std::string::npos);

    ASSERT_TRUE(writeFile(_dir.file("stage/data/config/menu.ini"), "[menu]"));
    ASSERT_TRUE(writeFile(_dir.file("gen/made.bin"), "generated"));
    // The list covers a comment, an empty line, CRLF and LF endings, a name alone, and a name with
    // its source after a tab. Sources are resolved from the list's own folder: ../gen leads from
    // stage to gen, whereas from the working folder it would lead outside the test's folder.
    ASSERT_TRUE(writeFile(_dir.file("stage/files.txt"), "# comment\r\n\r\ndata/config/menu.ini\ndata/made.bin\t../gen/made.bin\n"));
    szOutput.clear();
    EXPECT_EQ(runPacker(_dir.path(), {"stage"}, szOutput), 0) << szOutput; // default output name
    szOutput.clear();
    EXPECT_EQ(runPacker(_dir.path(), {"--list", "stage/files.txt", "-o", "listed.gpk", "-f", "1"}, szOutput), 0)
        << szOutput;

    ASSERT_EQ(mount(_dir.file("data_ipad.gpk")), K_RES_OK);
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    ASSERT_TRUE(KResource::loadResource("data/config/menu.ini", lpData, nSize));
    EXPECT_EQ(std::string(reinterpret_cast<char *>(lpData), nSize), "[menu]");
    // The loaded buffer belongs to the caller and must be freed before lpData is used for the next
    // load.
    delete[] lpData;
    ASSERT_EQ(mount(_dir.file("listed.gpk")), K_RES_OK);
    ASSERT_TRUE(KResource::loadResource("data/made.bin", lpData, nSize));
    EXPECT_EQ(std::string(reinterpret_cast<char *>(lpData), nSize), "generated");
    delete[] lpData;

    szOutput.clear();
    // Status 2 stands for a bad command line, here an unknown version and then no arguments; a
    // packing failure further down gives 1.
    EXPECT_EQ(runPacker(_dir.path(), {"-f", "9", "stage"}, szOutput), 2);
    EXPECT_EQ(runPacker(_dir.path(), {}, szOutput), 2);
    ASSERT_TRUE(writeFile(_dir.file("long/" + std::string(101, 'x')), "x"));
    szOutput.clear();
    EXPECT_EQ(runPacker(_dir.path(), {"-o", "long.gpk", "long"}, szOutput), 1);
    EXPECT_NE(szOutput.find("longer than 100"), std::string::npos) << szOutput;
    EXPECT_FALSE(std::filesystem::exists(_dir.file("long.gpk")));
}

} // namespace
