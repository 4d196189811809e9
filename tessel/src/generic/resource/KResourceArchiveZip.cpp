// Mounting a zip archive, looking its entries up and reading them whole.

#include "KResourceArchiveZip.h"

#include "KQRN.h"
#include "KResourceArchiveZipFormat.h"
#include "KResourceFileZip.h"
#include "KTarHeader.h"

#include <cstring>
#include <ctime>
#include <new>
#include <strings.h>

using namespace KZipFormat;

namespace {

/** The most that deflate can expand data. */
constexpr uint64_t kMaxDeflateRatio = 1032;

/** A DOS date and time (date in the high 16 bits) as seconds since 1970, local time. */
uint32_t dosDateToTime(uLong nDosDate) {
    // The fields are packed bit by bit. For 0x58216000 the high half 0x5821 gives year 44, month 1
    // and day 1, the low half 0x6000 gives 12:00:00, so the result is noon on 1 January 2024.
    // Seconds are stored in steps of two.
    struct tm calendar = {};
    calendar.tm_sec = static_cast<int>((nDosDate & 0x1f) * 2);
    calendar.tm_min = static_cast<int>((nDosDate >> 5) & 0x3f);
    calendar.tm_hour = static_cast<int>((nDosDate >> 11) & 0x1f);
    calendar.tm_mday = static_cast<int>((nDosDate >> 16) & 0x1f);
    calendar.tm_mon = static_cast<int>((nDosDate >> 21) & 0x0f) - 1;
    // DOS counts years from 1980 and struct tm from 1900, hence the 80; months start at 1 there
    // and at 0 here.
    calendar.tm_year = static_cast<int>((nDosDate >> 25) & 0x7f) + 80;
    // -1 lets mktime work out daylight saving for that date; 0 would shift summer times by an
    // hour.
    calendar.tm_isdst = -1;
    return static_cast<uint32_t>(mktime(&calendar));
}

/** True when the file begins with a tar header (its checksum adds up and its magic is there).
 *  Such a file is a tar, also when its last member is a zip that the zip reader would find
 *  behind the tar's bytes as it finds a zip behind any leading bytes. */
bool beginsWithTarHeader(const char *lpszArchiveName) {
    KResource file;
    unsigned char block[KTarHeader::kBlockSize];
    // The block is uninitialised until the read succeeds, so the order of the tests matters. A
    // file that cannot be opened or read counts as no tar and goes on to minizip.
    return file.open(lpszArchiveName) == K_RES_OK && file.read(block, sizeof(block)) == K_RES_OK &&
           KTarHeader::classify(block) == KTarHeader::Kind::kValid;
}

} // namespace

KResourceArchiveZip::~KResourceArchiveZip() {
    cleanup();
}

// Takes the lock itself, which is why openArchive calls it before locking. Files already opened
// stay usable, since each holds its own copy of the data.
void KResourceArchiveZip::cleanup() {
    KSysLockGuard guard(_lock);
    if (_zipHandle) {
        unzClose(_zipHandle); // deletes the stream through zipCloseFile
        _zipHandle = nullptr;
    }
    _lpStream = nullptr;
    kDeleteAll(_lEntries);
}

// Whatever was mounted before is dropped first, even when the new archive then fails to open.
KResourceResult KResourceArchiveZip::openArchive(const char *lpszArchiveName, int32_t, const char *lpszPassword) {
    cleanup();
    if (!lpszArchiveName || beginsWithTarHeader(lpszArchiveName))
        return K_RES_NOMANAGER; // a tar is left to the tar kind
    KSysLockGuard guard(_lock);

    zlib_filefunc_def callbacks = {};
    callbacks.zopen_file = zipOpenFile;
    callbacks.zread_file = zipReadFile;
    callbacks.zwrite_file = zipWriteFile;
    callbacks.ztell_file = zipTellFile;
    callbacks.zseek_file = zipSeekFile;
    callbacks.zclose_file = zipCloseFile;
    callbacks.zerror_file = zipErrorFile;
    // zipOpenFile gets this pointer back and stores its stream in _lpStream. Without it readPacked
    // would refuse every stored or encrypted entry.
    callbacks.opaque = this;
    _zipHandle = unzOpen2(lpszArchiveName, &callbacks);
    if (!_zipHandle) {
        _lpStream = nullptr;
        return K_RES_NOMANAGER;
    }

    snprintf(_szArchiveName, sizeof(_szArchiveName), "%s", lpszArchiveName);
    snprintf(_szPassword, sizeof(_szPassword), "%s", lpszPassword ? lpszPassword : "");
    // Stays 0 when the length cannot be found out, and entrySizeIsPlausible then refuses every
    // entry with packed bytes.
    _nArchiveSize = 0;
    int32_t nLength = 0;
    if (_lpStream && _lpStream->seek(K_RES_END, 0) == K_RES_OK && _lpStream->tell(nLength) == K_RES_OK)
        _nArchiveSize = static_cast<uint32_t>(nLength);

    unz_global_info globalInfo = {};
    // The number logged is the zip's own count, so it includes entries that listEntries refuses.
    if (unzGetGlobalInfo(_zipHandle, &globalInfo) == UNZ_OK)
        KResourceNames::logMounted(lpszArchiveName, static_cast<int32_t>(globalInfo.number_entry));
    else
        KQRN::logMessage("Resource: added archive '%s'", lpszArchiveName);
    // A listing that breaks off early does not fail the mount; the entries found until then remain
    // available.
    listEntries();
    return K_RES_OK;
}

void KResourceArchiveZip::listEntries() {
    if (unzGoToFirstFile(_zipHandle) != UNZ_OK)
        return;
    do {
        char szName[KResourceNames::kPathSize];
        unz_file_info info = {};
        // minizip adds no terminator when the name fills the space it is given. A name of 300
        // characters is cut to 259, and the line after this call ends it.
        if (unzGetCurrentFileInfo(_zipHandle, &info, szName, sizeof(szName) - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            return;
        szName[sizeof(szName) - 1] = '\0';
        if (!KResourceNames::isSafeEntryName(szName)) {
            KQRN::logMessage("Resource: archive '%s': entry '%s' refused (absolute or climbing name)",
                             _szArchiveName, szName);
            // In a do-while loop this jumps to the condition, so the walk still moves on to the
            // next entry.
            continue;
        }
        unz_file_pos filePos = {};
        if (unzGetFilePos(_zipHandle, &filePos) != UNZ_OK)
            return;
        auto *lpEntry = new KResourceArchiveZipEntry();
        memcpy(lpEntry->_szName, szName, sizeof(szName));
        lpEntry->_nNameLength = static_cast<int32_t>(strlen(szName));
        lpEntry->_bFolder = lpEntry->_nNameLength > 0 && szName[lpEntry->_nNameLength - 1] == '/';
        lpEntry->_fileInfo = info;
        lpEntry->_filePos = filePos;
        _lEntries.addToTail(lpEntry);
    } while (unzGoToNextFile(_zipHandle) == UNZ_OK);
}

// Compares without case, and the first of several equal names wins. Folder names keep their final
// '/', so "maps" does not find "maps/". The entry stays the list's and is valid until cleanup.
KResourceArchiveZipEntry *KResourceArchiveZip::findEntry(const char *lpszFileName, bool bFolders) const {
    if (!_zipHandle || !lpszFileName)
        return nullptr;
    size_t nLength = strlen(lpszFileName);
    for (KResourceArchiveZipEntry *lpEntry = _lEntries._lpHead; lpEntry;
         lpEntry = static_cast<KResourceArchiveZipEntry *>(lpEntry->_lpNext)) {
        if (lpEntry->_bFolder && !bFolders)
            continue;
        if (static_cast<size_t>(lpEntry->_nNameLength) == nLength && strcasecmp(lpEntry->_szName, lpszFileName) == 0)
            return lpEntry;
    }
    return nullptr;
}

// The sizes are only claims made by the zip, so they are tested before readEntry allocates by
// them. 1000 deflated bytes may claim at most 1000 * 1032 + 64 = 1032064.
bool KResourceArchiveZip::entrySizeIsPlausible(const KResourceArchiveZipEntry *lpEntry) const {
    const unz_file_info &info = lpEntry->_fileInfo;
    uint64_t nPacked = info.compressed_size;
    uint64_t nSize = info.uncompressed_size;
    bool bPlausible = nSize <= kMaxEntrySize && nPacked <= _nArchiveSize;
    // Not a test for equality, because an encrypted stored entry also carries its cipher header in
    // the packed size.
    if (info.compression_method == kMethodStored)
        bPlausible = bPlausible && nSize <= nPacked;
    else if (info.compression_method == kMethodDeflated)
        bPlausible = bPlausible && nSize <= nPacked * kMaxDeflateRatio + 64;
    if (!bPlausible)
        KQRN::logMessage("Resource: archive '%s': entry '%s' claims %llu bytes (%llu packed), refused",
                         _szArchiveName, lpEntry->_szName, static_cast<unsigned long long>(nSize),
                         static_cast<unsigned long long>(nPacked));
    return bPlausible;
}

// On success the caller owns the array and frees it with delete[]; on failure both outputs are
// left untouched.
bool KResourceArchiveZip::readEntry(const char *lpszFileName, unsigned char *&lpData, uint32_t &nSize) {
    KResourceArchiveZipEntry *lpEntry = findEntry(lpszFileName, false);
    if (!lpEntry || !entrySizeIsPlausible(lpEntry))
        return false;
    const unz_file_info &info = lpEntry->_fileInfo;
    const bool bEncrypted = (info.flag & kFlagEncrypted) != 0;
    if (bEncrypted && !_szPassword[0]) {
        KQRN::logMessage("Resource: archive '%s': entry '%s' needs a password", _szArchiveName, lpszFileName);
        return false;
    }
    // Encrypted entries are opened raw and decrypted here: minizip would apply a password to
    // every entry, and Debian builds it without decryption.
    unz_file_pos filePos = lpEntry->_filePos;
    // Stored and encrypted entries need this open too: readPacked asks minizip where the open
    // entry's data starts.
    if (unzGoToFilePos(_zipHandle, &filePos) != UNZ_OK ||
        unzOpenCurrentFile2(_zipHandle, nullptr, nullptr, bEncrypted ? 1 : 0) != UNZ_OK)
        return false;

    uint32_t nLength = static_cast<uint32_t>(info.uncompressed_size);
    // An empty entry still gets a non-null array, so null means only that memory ran out.
    unsigned char *lpBytes = new (std::nothrow) unsigned char[nLength];
    // The entry is open in minizip from here on, so each branch, even the one without memory, must
    // run on to the close below.
    bool bRead = false;
    if (!lpBytes)
        KQRN::logMessage("Resource: no memory for '%s' (%u bytes)", lpszFileName, nLength);
    else if (bEncrypted)
        bRead = readEncryptedEntry(lpEntry, lpBytes);
    else if (info.compression_method == kMethodStored)
        bRead = readStoredEntry(lpEntry, lpBytes);
    else
        bRead = unzReadCurrentFile(_zipHandle, lpBytes, nLength) == static_cast<int>(nLength);
    // Closing after a whole read also checks the CRC.
    if (unzCloseCurrentFile(_zipHandle) != UNZ_OK)
        bRead = false;

    if (!bRead) {
        // Lack of memory has been logged already.
        if (lpBytes)
            KQRN::logMessage("Resource: archive '%s': entry '%s' cannot be read", _szArchiveName, lpszFileName);
        delete[] lpBytes;
        return false;
    }
    lpData = lpBytes;
    nSize = nLength;
    return true;
}

KResourceFile *KResourceArchiveZip::openFile(const char *lpszFileName) {
    // Held for the whole read, because finding, opening and reading share minizip's single current
    // entry.
    KSysLockGuard guard(_lock);
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    if (!readEntry(lpszFileName, lpData, nSize))
        return nullptr;
    return new KResourceFileZip(lpData, nSize);
}

bool KResourceArchiveZip::loadFile(const char *lpszFileName, unsigned char *&lpBuffer, uint32_t &nSize) {
    KSysLockGuard guard(_lock);
    return readEntry(lpszFileName, lpBuffer, nSize);
}

// Takes no lock, as it only reads the list, so it must not run alongside openArchive or cleanup.
// The size is the one the zip claims; an entry can be reported here and still be refused by
// readEntry.
bool KResourceArchiveZip::statFile(const char *lpszFileName, KResourceStat *lpStat) {
    KResourceArchiveZipEntry *lpEntry = findEntry(lpszFileName, true);
    if (!lpEntry || !lpStat)
        return false;
    lpStat->bIsFolder = lpEntry->_bFolder;
    lpStat->bInArchive = true;
    lpStat->nSize = static_cast<uint32_t>(lpEntry->_fileInfo.uncompressed_size);
    lpStat->nModTime = dosDateToTime(lpEntry->_fileInfo.dosDate);
    return true;
}

// Only listed entries are reported: with "data/maps/a.txt" but no "data/maps/" entry, "data" shows
// no "maps/". A folder without children gives true.
bool KResourceArchiveZip::enumerateFolder(const char *lpszFolderName, KResourceEnumCallback lpCallback,
                                          void *lpUser) {
    return KResourceNames::enumerateEntries(_lEntries, lpszFolderName, lpCallback, lpUser);
}
