/*
 * Makes the inputs of the resource tests and reads results back as strings. TarBuilder appends
 * blocks to one string in memory, which a test writes out itself, while writeZip goes straight to
 * disk and edits the finished file when entries are encrypted. The in-memory kind works through
 * two static members of MemoryArchiveManager: tests fill g_archives before mounting, and each load
 * adds its name to g_asked. ResourceTest clears both, together with the registry, before each
 * test. Its two readers turn a failure into the text "<failed>", so one comparison checks success
 * and content.
 */
#include "ResourceFixtures.h"

#include "KMiscTools.h"
#include "KQRN.h"
#include "KResourceFileZip.h"
#include "KZipCrypto.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace restest {

namespace {

// Tar works in blocks of this size: a header fills one, and data is padded to a multiple of it.
constexpr size_t kBlock = 512;

// Copies at most width bytes and adds no terminator. A shorter text leaves the rest of the field
// as it was, and a longer one is cut.
void putField(std::string &block, size_t offset, size_t width, const std::string &text) {
    memcpy(&block[offset], text.data(), std::min(width, text.size()));
}

// Gives width - 1 digits, so the field's last byte stays free for what the block already holds
// there. For example, octal(12, 10) is "00000000012".
std::string octal(size_t width, uint64_t value) {
    char szText[32];
    snprintf(szText, sizeof(szText), "%0*llo", static_cast<int>(width - 1), static_cast<unsigned long long>(value));
    return szText;
}

// Rounds up to whole blocks: 700 bytes become 1024, 512 stay 512, and empty data adds no block at
// all.
std::string padded(const std::string &data) {
    std::string out = data;
    out.resize((data.size() + kBlock - 1) / kBlock * kBlock, '\0');
    return out;
}

} // namespace

TarBuilder &TarBuilder::header(const Header &header, const std::string &data) {
    std::string block(kBlock, '\0');
    putField(block, 0, 100, header.name);
    putField(block, 100, 8, "0000644");
    putField(block, 108, 8, "0000000");
    putField(block, 116, 8, "0000000");
    // A raw size may disagree with the data on purpose. The data appended below still has its real
    // length.
    putField(block, 124, 12, header.rawSize.empty() ? octal(12, data.size()) : header.rawSize);
    putField(block, 136, 12, octal(12, 1700000000));
    block[156] = header.type;
    // Both magics contain a zero byte, so the length 8 is passed explicitly. The first literal is
    // split because "\000" would be read as a single character.
    if (header.posixMagic)
        putField(block, 257, 8, std::string("ustar\0" "00", 8));
    else
        putField(block, 257, 8, std::string("ustar  \0", 8));
    putField(block, 345, 155, header.prefix);

    // The sum covers the whole header with its own field counted as eight spaces, so it must come
    // after every other field is written. Bytes are added as unsigned, since a signed char would
    // subtract for values above 127.
    unsigned nSum = 0;
    memset(&block[148], ' ', 8);
    for (unsigned char c : block)
        nSum += c;
    if (header.badChecksum)
        nSum++;
    // Six digits are written, and the two bytes after them keep the spaces set above.
    putField(block, 148, 7, octal(7, nSum));
    _bytes += block;
    _bytes += padded(data);
    return *this;
}

TarBuilder &TarBuilder::file(const std::string &name, const std::string &data) {
    return header({name, "", '0', true, "", false}, data);
}

// The name is written as given: no trailing slash is added.
TarBuilder &TarBuilder::folder(const std::string &name) {
    return header({name, "", '5', true, "", false}, "");
}

// The name travels as the data of this entry, with a terminating zero. Call it directly before the
// file or folder it names, whose own name field holds only 100 bytes.
TarBuilder &TarBuilder::longName(const std::string &name) {
    return header({"././@LongLink", "", 'L', false, "", false}, name + std::string(1, '\0'));
}

TarBuilder &TarBuilder::zeroBlock() {
    _bytes += std::string(kBlock, '\0');
    return *this;
}

TarBuilder &TarBuilder::finish() {
    return zeroBlock().zeroBlock();
}

namespace {

// Negative window bits leave out the zlib header and trailer, which zip entries do not have. The
// output is sized by deflateBound, so a single call with Z_FINISH can complete the stream.
std::string rawDeflate(const std::string &data) {
    z_stream stream = {};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

/** The entry's bytes as the traditional cipher leaves them: a 12-byte header, then the data. */
std::string encryptEntry(const ZipItem &item, uLong nCrc) {
    // A reader checks the password by the header's twelfth byte, which must be the top byte of the
    // CRC. The eleven before it are fixed instead of random, so the output is repeatable.
    std::string packed = "0123456789A" + std::string(1, static_cast<char>(nCrc >> 24));
    packed += item.deflate ? rawDeflate(item.data) : item.data;
    // Header and data go through in one call because the cipher's state runs on from one to the
    // other.
    KZipCrypto(item.password.c_str()).encrypt(reinterpret_cast<unsigned char *>(packed.data()), packed.size());
    return packed;
}

/** Sets the encryption flag of the named entries in their local and central headers. */
bool markEncrypted(const std::string &path, const std::vector<std::string> &names) {
    std::vector<uint8_t> bytes = orvtest::readFile(path);
    // Looks for header signatures at every offset. The limit of 46, the size of the fixed central
    // header, keeps the reads below inside the buffer.
    for (size_t i = 0; i + 46 <= bytes.size(); i++) {
        bool bLocal = memcmp(&bytes[i], "PK\3\4", 4) == 0;
        bool bCentral = memcmp(&bytes[i], "PK\1\2", 4) == 0;
        if (!bLocal && !bCentral)
            continue;
        size_t nNameLength = bytes[i + (bLocal ? 26 : 28)] | (bytes[i + (bLocal ? 27 : 29)] << 8);
        size_t nName = i + (bLocal ? 30 : 46);
        if (nName + nNameLength > bytes.size())
            continue;
        // Entries are matched by name, so an encrypted item must not share its name with a plain
        // one. The comparison also passes over signatures that turn up by chance in the data.
        std::string name(bytes.begin() + static_cast<long>(nName), bytes.begin() + static_cast<long>(nName + nNameLength));
        if (std::find(names.begin(), names.end(), name) != names.end())
            bytes[i + (bLocal ? 6 : 8)] |= 1;
    }
    return orvtest::writeFile(path, bytes.data(), bytes.size());
}

} // namespace

bool writeZip(const std::string &path, const std::vector<ZipItem> &items) {
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool bOk = true;
    std::vector<std::string> encrypted;
    for (const ZipItem &item : items) {
        zip_fileinfo info = {};
        // The fields run from seconds to year, and the month counts from 0, so 5 is June.
        info.tmz_date = {10, 30, 12, 15, 5, 2020}; // 2020-06-15 12:30:10
        // Taken over the plain data, before packing or encryption, as the zip format demands. The
        // cipher header and the raw close both use it.
        uLong nCrc = crc32(0, reinterpret_cast<const Bytef *>(item.data.data()), static_cast<uInt>(item.data.size()));
        int nMethod = item.deflate ? Z_DEFLATED : 0;
        int nLevel = item.deflate ? Z_DEFAULT_COMPRESSION : 0;
        // Debian's minizip writer cannot encrypt: encrypted entries are encrypted here, written
        // raw and marked afterwards.
        bool bEncrypt = !item.password.empty();
        if (bEncrypt)
            encrypted.push_back(item.name);
        std::string bytes = bEncrypt ? encryptEntry(item, nCrc) : item.data;
        // The first failing step stops all later ones. A raw entry is written untouched, so its
        // unpacked size and CRC must be handed over when it is closed.
        bOk = bOk &&
              zipOpenNewFileInZip3(zf, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, nMethod, nLevel,
                                   bEncrypt ? 1 : 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, nCrc) == ZIP_OK &&
              zipWriteInFileInZip(zf, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
              (bEncrypt ? zipCloseFileInZipRaw(zf, item.data.size(), nCrc) : zipCloseFileInZip(zf)) == ZIP_OK;
    }
    // zipClose stands first so that it runs after a failure too. It also writes the central
    // directory, which markEncrypted needs to find on disk.
    bOk = zipClose(zf, nullptr) == ZIP_OK && bOk;
    return bOk && (encrypted.empty() || markEncrypted(path, encrypted));
}

// The first match counts, so a stored entry that holds a zip itself would be found before the
// outer directory.
size_t centralHeaderOffset(const std::vector<uint8_t> &zip) {
    for (size_t i = 0; i + 4 <= zip.size(); i++) {
        if (memcmp(&zip[i], "PK\1\2", 4) == 0)
            return i;
    }
    return std::string::npos;
}

std::vector<std::pair<std::string, bool>> listFolder(KResourceArchive &archive, const char *folder) {
    std::vector<std::pair<std::string, bool>> children;
    // A lambda without captures converts to the plain callback pointer, so the list travels
    // through lpUser.
    auto collect = [](const char *lpszName, bool bFolder, void *lpUser) {
        static_cast<std::vector<std::pair<std::string, bool>> *>(lpUser)->emplace_back(lpszName, bFolder);
        return true;
    };
    archive.enumerateFolder(folder, collect, &children);
    return children;
}

std::map<std::string, MemoryFiles> MemoryArchiveManager::g_archives;
std::vector<std::string> MemoryArchiveManager::g_asked;

namespace {

class MemoryArchive : public KResourceArchive {
public:
    KResourceResult openArchive(const char *lpszName, int32_t, const char *) override {
        auto found = MemoryArchiveManager::g_archives.find(lpszName);
        if (found == MemoryArchiveManager::g_archives.end())
            return K_RES_NOMANAGER;
        // The files are copied, so later changes to g_archives do not reach an archive already
        // open.
        _files = found->second;
        return K_RES_OK;
    }
    bool enumerateFolder(const char *, KResourceEnumCallback, void *) override { return true; }
    // Only answers whether the name exists: the stat record is left unfilled and the name is not
    // recorded.
    bool statFile(const char *lpszName, KResourceStat *) override { return _files.count(lpszName) != 0; }
    KResourceFile *openFile(const char *lpszName) override {
        unsigned char *lpData = nullptr;
        uint32_t nSize = 0;
        return loadFile(lpszName, lpData, nSize) ? new KResourceFileZip(lpData, nSize) : nullptr;
    }
    bool loadFile(const char *lpszName, unsigned char *&lpBuffer, uint32_t &nSize) override {
        // Recorded before the lookup, so names that are not found appear too. openFile comes
        // through here as well.
        MemoryArchiveManager::g_asked.push_back(lpszName);
        auto found = _files.find(lpszName);
        if (found == _files.end())
            return false;
        // The buffer passes to the caller, who frees it with delete[].
        lpBuffer = new unsigned char[found->second.size()];
        memcpy(lpBuffer, found->second.data(), found->second.size());
        nSize = static_cast<uint32_t>(found->second.size());
        return true;
    }

private:
    MemoryFiles _files;
};

} // namespace

KResourceArchive *MemoryArchiveManager::createArchive() {
    return new MemoryArchive();
}

LogCapture::LogCapture(const std::string &path) : _path(path) {
    KQRN::enableLog(_path.c_str(), "test", "1", false);
}

LogCapture::~LogCapture() {
    KQRN::disableLog();
}

// Reads the file anew on each call, so a test can look at the log between steps.
std::string LogCapture::text() const {
    std::vector<uint8_t> bytes = orvtest::readFile(_path);
    return std::string(bytes.begin(), bytes.end());
}

void ResourceTest::SetUp() {
    KResource::cleanup();
    KMiscTools::setGameFolder(_bundle.path().c_str());
    MemoryArchiveManager::g_archives.clear();
    MemoryArchiveManager::g_asked.clear();
}

void ResourceTest::TearDown() {
    KResource::cleanup();
}

// A failed ASSERT_TRUE leaves only this helper: the test is marked as failed but runs on.
void ResourceTest::writeBundleFile(const std::string &name, const std::string &data) const {
    ASSERT_TRUE(orvtest::writeFile(bundlePath(name), data));
}

std::string ResourceTest::load(const std::string &path) {
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    if (!KResource::loadResource(path.c_str(), lpData, nSize))
        return "<failed>";
    // Built from the size, so zero bytes survive and an empty file gives "", distinct from
    // "<failed>".
    std::string text(reinterpret_cast<char *>(lpData), nSize);
    delete[] lpData;
    return text;
}

std::string ResourceTest::openAndRead(const std::string &path) {
    KResource file;
    if (file.open(path.c_str()) != K_RES_OK)
        return "<failed>";
    int32_t nSize = 0;
    // The size is found by seeking to the end, and the position must return to the start before
    // reading.
    if (file.seek(K_RES_END, 0) != K_RES_OK || file.tell(nSize) != K_RES_OK || file.seek(K_RES_BEGIN, 0) != K_RES_OK)
        return "<failed>";
    std::string text(static_cast<size_t>(nSize), '\0');
    if (file.read(text.data(), static_cast<uint32_t>(nSize)) != K_RES_OK)
        return "<failed>";
    return text;
}

} // namespace restest
