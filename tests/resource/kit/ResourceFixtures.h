#pragma once
// Fixtures for the resource tests: a bundle folder of its own per test, a captured log, archive
// files written by the test itself (tar by hand, zip through minizip's writer) and an in-memory
// archive kind that records the names it is asked for.

#include "KResource.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace restest {

/** Builds a tar file block by block. */
class TarBuilder {
public:
    struct Header {
        std::string name;
        std::string prefix;
        char type = '0';
        bool posixMagic = true;     // "ustar\0"; false writes the GNU "ustar  "
        std::string rawSize;        // written into the size field as is when not empty
        bool badChecksum = false;
    };

    TarBuilder &file(const std::string &name, const std::string &data);
    TarBuilder &folder(const std::string &name);
    /** A GNU long-name block naming the next entry. */
    TarBuilder &longName(const std::string &name);
    /** A header with its data (padded), as described. */
    TarBuilder &header(const Header &header, const std::string &data);
    TarBuilder &zeroBlock();
    /** The two zero blocks that end an archive. */
    TarBuilder &finish();
    const std::string &bytes() const { return _bytes; }

private:
    std::string _bytes;
};

struct ZipItem {
    ZipItem(std::string name_, std::string data_, bool deflate_ = true, std::string password_ = "")
        : name(std::move(name_)), data(std::move(data_)), deflate(deflate_), password(std::move(password_)) {}
    std::string name;
    std::string data;
    bool deflate;
    std::string password;
};

/** Writes a zip file through minizip's writer; false when it could not be written. */
bool writeZip(const std::string &path, const std::vector<ZipItem> &items);

/** The offset of the first central-directory header ("PK\1\2") in a zip's bytes, or npos. */
size_t centralHeaderOffset(const std::vector<uint8_t> &zip);

/** The direct children of a folder of an archive: name and folder flag, in list order. */
std::vector<std::pair<std::string, bool>> listFolder(KResourceArchive &archive, const char *folder);

/** Files that a MemoryArchive named like the key serves. */
using MemoryFiles = std::map<std::string, std::string>;

/** An archive kind that accepts the names registered with it and records every name asked. */
class MemoryArchiveManager : public KResourceArchiveManager {
public:
    static std::map<std::string, MemoryFiles> g_archives;
    static std::vector<std::string> g_asked;
    KResourceArchive *createArchive() override;
};

/** Reads the log file the engine writes while the capture lives. */
class LogCapture {
public:
    explicit LogCapture(const std::string &path);
    ~LogCapture();
    std::string text() const;

private:
    std::string _path;
};

/** A fresh bundle folder per test, and an empty registry before and after it. */
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /** The full path of a name in the bundle folder. */
    std::string bundlePath(const std::string &name) const { return _bundle.file(name); }
    void writeBundleFile(const std::string &name, const std::string &data) const;
    /** Loads through KResource::loadResource; "<failed>" when it fails. */
    static std::string load(const std::string &path);
    /** Opens through a KResource handle and reads it whole. */
    static std::string openAndRead(const std::string &path);

    orvtest::TempDir _bundle;
    orvtest::TempDir _scratch;
};

} // namespace restest
