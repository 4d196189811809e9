// Mounting a tar archive: its headers are listed once, checked by checksum and magic, so that a
// file which is no tar is refused instead of mounting as junk.

#include "KResourceArchiveTar.h"

#include "KQRN.h"
#include "KResourceNames.h"
#include "KTarHeader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

// GNU tar stores a name too long for the header field as the data of an extra entry with this
// name, placed before the entry it belongs to.
constexpr char kLongLinkName[] = "././@LongLink";
// One less than the buffer in listEntries, which leaves room for the terminator.
constexpr size_t kMaxLongName = 259;

int64_t roundUpToBlock(int64_t nSize) {
    const int64_t nBlock = static_cast<int64_t>(KTarHeader::kBlockSize);
    // Entry data is padded to whole blocks: with tar's 512-byte blocks, 1 and 512 give 512, 513
    // gives 1024, and 0 stays 0.
    return (nSize + nBlock - 1) / nBlock * nBlock;
}

void logInvalid(const char *lpszArchiveName) {
    KQRN::logMessage("Resource: archive '%s' seems to be invalid, WARNING", lpszArchiveName);
}

} // namespace

// Returns the number of bytes read, which is less than nCount at the end of the file or on an
// error, so callers compare it with what they asked for. pread takes its own offset and leaves the
// shared file position alone, so reads through one stream do not disturb each other.
uint32_t KResourceArchiveTar::readAt(FILE *lpFile, int64_t nOffset, void *lpBuffer, uint32_t nCount) {
    if (!lpFile || nOffset < 0)
        return 0;
    int nFd = fileno(lpFile);
    uint32_t nDone = 0;
    while (nDone < nCount) {
        ssize_t nRead = pread(nFd, static_cast<unsigned char *>(lpBuffer) + nDone, nCount - nDone,
                              static_cast<off_t>(nOffset + nDone));
        // A signal interrupted the call before any byte arrived, so the same read is tried again.
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead <= 0)
            break;
        nDone += static_cast<uint32_t>(nRead);
    }
    return nDone;
}

KResourceArchiveTar::~KResourceArchiveTar() {
    cleanup();
}

// Returns the object to the unmounted state. It may run repeatedly: openArchive calls it first and
// again on failure, and the destructor calls it last.
void KResourceArchiveTar::cleanup() {
    if (_lpFile) {
        fclose(_lpFile);
        _lpFile = nullptr;
    }
    kDeleteAll(_lEntries);
}

KResourceResult KResourceArchiveTar::openArchive(const char *lpszArchiveName, int32_t, const char *) {
    cleanup();
    if (!lpszArchiveName)
        return K_RES_NOTFOUND;
    _lpFile = fopen(lpszArchiveName, "rb");
    if (!_lpFile)
        return K_RES_NOTFOUND;
    struct stat info;
    // The order matters: fstat must fill info before st_size is passed to listEntries. A file that
    // opens but is no tar gives K_RES_NOMANAGER, unlike one that cannot be opened.
    if (fstat(fileno(_lpFile), &info) != 0 || !S_ISREG(info.st_mode) || !listEntries(lpszArchiveName, info.st_size)) {
        cleanup();
        return K_RES_NOMANAGER;
    }
    KResourceNames::logMounted(lpszArchiveName, _lEntries._nCount);
    return K_RES_OK;
}

// Steps from header to header and adds one KTarEntry per accepted file or folder. Damage before
// the first valid header returns false; damage after it only ends the walk, so the entries found
// so far stay usable.
bool KResourceArchiveTar::listEntries(const char *lpszArchiveName, int64_t nLength) {
    char szLongName[kMaxLongName + 1] = {};
    bool bSawHeader = false;
    int nZeroBlocks = 0;
    unsigned char block[KTarHeader::kBlockSize];

    for (int64_t nOffset = 0; nOffset < nLength;) {
        if (readAt(_lpFile, nOffset, block, sizeof(block)) != sizeof(block)) {
            if (!bSawHeader)
                return false; // a few bytes that hold no header
            break;
        }
        KTarHeader::Kind kind = KTarHeader::classify(block);
        if (kind == KTarHeader::Kind::kZero) {
            // Two zero blocks in a row mark the end of a tar; a single one is stepped over, and
            // any other block restarts the count.
            if (++nZeroBlocks > 1)
                break;
            szLongName[0] = '\0';
            nOffset += KTarHeader::kBlockSize;
            continue;
        }
        nZeroBlocks = 0;
        if (kind == KTarHeader::Kind::kInvalid) {
            if (!bSawHeader)
                return false; // no tar at all
            logInvalid(lpszArchiveName);
            break;
        }
        bSawHeader = true;

        int64_t nSize = 0;
        int64_t nDataOffset = nOffset + static_cast<int64_t>(KTarHeader::kBlockSize);
        // The data must lie inside the archive, because loadFile later allocates by this size
        // without checking again. A header at 0 with size 1000 in a 1024-byte archive ends at 1512
        // and stops the walk. Refusing negative sizes also keeps nOffset moving forward.
        if (!KTarHeader::parseOctal(block + KTarHeader::kSize, KTarHeader::kSizeWidth, nSize) || nSize < 0 ||
            nDataOffset + nSize > nLength) {
            logInvalid(lpszArchiveName);
            break;
        }

        const char *lpszField = reinterpret_cast<const char *>(block + KTarHeader::kName);
        char cType = static_cast<char>(block[KTarHeader::kType]);
        if (strncmp(lpszField, kLongLinkName, KTarHeader::kNameWidth) == 0) {
            // Only the part that fits is read, but the step at the end of the loop uses the full
            // nSize, so a longer name still leads to the right next header.
            uint32_t nWant = static_cast<uint32_t>(std::min<int64_t>(nSize, kMaxLongName));
            uint32_t nGot = readAt(_lpFile, nDataOffset, szLongName, nWant);
            // A short read leaves the text empty, and the next entry then falls back to the name
            // in its own header.
            szLongName[nGot == nWant ? nWant : 0] = '\0';
        } else {
            // '0' and NUL are regular files and '5' is a folder. Other types, such as links, are
            // not listed, but their data is still stepped over.
            if (cType == '0' || cType == '\0' || cType == '5') {
                auto *lpEntry = new KTarEntry();
                // A pending long name takes precedence over the header's own, which holds only a
                // shortened form.
                if (szLongName[0])
                    snprintf(lpEntry->_szName, sizeof(lpEntry->_szName), "%.255s", szLongName);
                else
                    KTarHeader::entryName(block, lpEntry->_szName, sizeof(lpEntry->_szName));
                lpEntry->_bFolder = cType == '5';
                if (!lpEntry->_bFolder) {
                    lpEntry->_nOffset = nDataOffset;
                    lpEntry->_nSize = static_cast<int32_t>(nSize);
                }
                // An unreadable time does not cost the entry; it merely keeps the field's initial
                // value.
                int64_t nModTime = 0;
                if (KTarHeader::parseOctal(block + KTarHeader::kModTime, KTarHeader::kModTimeWidth, nModTime))
                    lpEntry->_nModTime = static_cast<int32_t>(nModTime);
                // Tested on the finished name, so long names and header names pass the same check.
                // An accepted entry belongs to the list, and cleanup deletes it.
                if (KResourceNames::isSafeEntryName(lpEntry->_szName)) {
                    _lEntries.addToTail(lpEntry);
                } else {
                    KQRN::logMessage("Resource: archive '%s': entry '%s' refused (absolute or climbing name)",
                                     lpszArchiveName, lpEntry->_szName);
                    delete lpEntry;
                }
            }
            // A long name serves only the header right after it, even when that entry was skipped
            // or refused; otherwise it would rename a later file.
            szLongName[0] = '\0';
        }
        // For a header at 0 with 700 bytes of data, the data starts at 512 and the next header is
        // at 512 + 1024 = 1536.
        nOffset = nDataOffset + roundUpToBlock(nSize);
    }
    return true;
}

// A linear search that ignores case; of several entries with the same name, the first in the
// archive wins. With bFolders false, a folder cannot hide a file of the same name.
KTarEntry *KResourceArchiveTar::findEntry(const char *lpszFileName, bool bFolders) const {
    if (!_lpFile || !lpszFileName)
        return nullptr;
    for (KTarEntry *lpEntry = _lEntries._lpHead; lpEntry; lpEntry = static_cast<KTarEntry *>(lpEntry->_lpNext)) {
        if (lpEntry->_bFolder && !bFolders)
            continue;
        if (strncasecmp(lpEntry->_szName, lpszFileName, sizeof(lpEntry->_szName)) == 0)
            return lpEntry;
    }
    return nullptr;
}

KResourceFile *KResourceArchiveTar::openFile(const char *lpszFileName) {
    KTarEntry *lpEntry = findEntry(lpszFileName, false);
    if (!lpEntry)
        return nullptr;
    return new KResourceFileTar(_lpFile, lpEntry->_nOffset, lpEntry->_nSize);
}

bool KResourceArchiveTar::loadFile(const char *lpszFileName, unsigned char *&lpBuffer, uint32_t &nSize) {
    KTarEntry *lpEntry = findEntry(lpszFileName, false);
    if (!lpEntry)
        return false;
    // The size was checked against the archive's length when the entry was listed.
    uint32_t nLength = static_cast<uint32_t>(lpEntry->_nSize);
    // An empty entry still gives a non-null array, and reading 0 bytes counts as complete, so it
    // loads with size 0.
    unsigned char *lpData = new (std::nothrow) unsigned char[nLength];
    if (!lpData) {
        KQRN::logMessage("Resource: no memory for '%s' (%u bytes)", lpszFileName, nLength);
        return false;
    }
    // A short read frees the array and leaves the caller's variables untouched, so searchArchives
    // can go on to the next archive.
    if (readAt(_lpFile, lpEntry->_nOffset, lpData, nLength) != nLength) {
        delete[] lpData;
        return false;
    }
    lpBuffer = lpData;
    nSize = nLength;
    return true;
}

bool KResourceArchiveTar::statFile(const char *lpszFileName, KResourceStat *lpStat) {
    // Folders count here, whereas openFile and loadFile look for files only.
    KTarEntry *lpEntry = findEntry(lpszFileName, true);
    if (!lpEntry || !lpStat)
        return false;
    lpStat->bIsFolder = lpEntry->_bFolder;
    lpStat->bInArchive = true;
    lpStat->nSize = static_cast<uint32_t>(lpEntry->_nSize);
    lpStat->nModTime = static_cast<uint32_t>(lpEntry->_nModTime);
    return true;
}

bool KResourceArchiveTar::enumerateFolder(const char *lpszFolderName, KResourceEnumCallback lpCallback,
                                          void *lpUser) {
    return KResourceNames::enumerateEntries(_lEntries, lpszFolderName, lpCallback, lpUser);
}
