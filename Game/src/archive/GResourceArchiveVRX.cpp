// Mounting a game package: header, directory and the checks that keep a broken or hostile
// package from pointing reads outside the file; lookups and whole-file loads.

#include "GResourceArchiveVRX.h"

#include "GResourceFileVRX.h"
#include "GVRXFormat.h"
#include "KQRN.h"
#include "KResourceNames.h"

#include <cstring>
#include <new>

namespace {

// Mounts a package and answers lookups by name from the directory it keeps in memory. openArchive
// checks the header, has readDirectory turn the masked blocks into a list of entries, and attaches
// the shared reader only once the whole directory has passed. openFile, loadFile and statFile then
// find their entry through findEntry and rely on the offsets and sizes checked at mount time.
// close drops the reader, the handle and the entries; it runs before each mount, when a check
// fails and on destruction, so one object can be mounted again.
constexpr size_t kMaxCompared = 256;

// Bytes outside A to Z pass unchanged, so accented letters in UTF-8 names must match exactly.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

/** Compares at most n characters without regard to ASCII case; true when equal. */
bool equalsNoCase(const char *lpszA, const char *lpszB, size_t n) {
    for (size_t i = 0; i < n; i++) {
        // A shorter name fails here, because its terminator differs from the other name's next
        // character; the test for 0 below ends the loop when both names stop together.
        if (asciiLower(lpszA[i]) != asciiLower(lpszB[i]))
            return false;
        if (lpszA[i] == 0)
            return true;
    }
    return true;
}

bool isAllZero(const uint8_t *lpBlock) {
    for (size_t i = 0; i < GVRXFormat::kBlockSize; i++) {
        if (lpBlock[i])
            return false;
    }
    return true;
}

// Leaves the handle at the end of the file, so the next read must seek first, as readDirectory
// does.
int64_t fileLength(FILE *lpFile) {
    if (fseeko(lpFile, 0, SEEK_END) != 0)
        return -1;
    return ftello(lpFile);
}

} // namespace

GResourceArchiveVRX::~GResourceArchiveVRX() { close(); }

void GResourceArchiveVRX::close() {
    // The reader goes first: it holds the same FILE pointer and must let go of it before fclose
    // ends its life.
    _reader.detach();
    if (_lpFile) {
        fclose(_lpFile);
        _lpFile = nullptr;
    }
    kDeleteAll(_lEntries);
}

KResourceResult GResourceArchiveVRX::openArchive(const char *lpszArchiveName, int32_t, const char *) {
    close();
    if (!lpszArchiveName)
        return K_RES_NOTFOUND;
    _lpFile = fopen(lpszArchiveName, "rb");
    if (!_lpFile)
        return K_RES_NOTFOUND;
    // Every read positions the handle first, so a stream buffer would only add a copy.
    setvbuf(_lpFile, nullptr, _IONBF, 0);

    uint8_t header[GVRXFormat::kHeaderSize];
    // The version byte must lie between 0x81 and 0x83; 0x83, for instance, becomes version 3
    // below.
    if (fread(header, 1, sizeof(header), _lpFile) != sizeof(header) || memcmp(header, "vrx", 3) != 0 ||
        header[3] < GVRXFormat::kVersionBase + GVRXFormat::kMinVersion ||
        header[3] > GVRXFormat::kVersionBase + GVRXFormat::kMaxVersion) {
        close();
        return K_RES_NOMANAGER;
    }
    _nVersion = header[3] - GVRXFormat::kVersionBase;

    int64_t nFirstData = 0;
    if (_nVersion == 3) {
        uint8_t offset[4];
        memcpy(offset, header + 4, 4);
        GVRXFormat::maskOffset(offset);
        // A stored offset of 0x80000000 or more turns negative in this cast and then fails the
        // lower bound in readDirectory.
        nFirstData = static_cast<int32_t>(GVRXFormat::readLE32(offset));
    }
    const int64_t nLength = fileLength(_lpFile);
    if (nLength < 0 || !readDirectory(lpszArchiveName, nLength, nFirstData)) {
        close();
        _nVersion = 1;
        return K_RES_NOMANAGER;
    }

    _reader.attach(_lpFile, nLength);
    const int32_t nCount = _lEntries._nCount;
    KQRN::logMessage("Resource: added VRX%ld archive '%s' with %d %s", static_cast<long>(_nVersion), lpszArchiveName,
                     nCount, nCount == 1 ? "entry" : "entries");
    return K_RES_OK;
}

bool GResourceArchiveVRX::readDirectory(const char *lpszArchiveName, int64_t nFileLength, int64_t nFirstData) {
    using namespace GVRXFormat;
    if (_nVersion == 3 && (nFirstData < static_cast<int64_t>(kHeaderSize) || nFirstData > nFileLength)) {
        KQRN::logMessage("Resource: broken VRX archive '%s': data offset %lld outside the file", lpszArchiveName,
                         static_cast<long long>(nFirstData));
        return false;
    }
    int64_t nBlockPos = kHeaderSize;
    int64_t nRunningData = nFirstData;
    uint8_t block[kBlockSize];
    for (;;) {
        if (nBlockPos + static_cast<int64_t>(kBlockSize) > nFileLength ||
            fseeko(_lpFile, static_cast<off_t>(nBlockPos), SEEK_SET) != 0 ||
            fread(block, 1, kBlockSize, _lpFile) != kBlockSize)
            break; // the end of the file ends the directory
        // From here on nBlockPos is the end of this block, which in versions 1 and 2 is where the
        // entry's data begins.
        nBlockPos += kBlockSize;
        maskBlock(block);
        if (isAllZero(block))
            break;

        GVRXEntry *lpEntry = new GVRXEntry();
        memcpy(lpEntry->_szName, block, kNameSize);
        lpEntry->_szName[kNameSize] = 0;
        // The entry joins the list before its size is checked, so that after a broken entry close
        // still finds it and deletes it.
        _lEntries.addToTail(lpEntry);

        int64_t nSize = 0;
        const int64_t nDataPos = _nVersion == 3 ? nRunningData : nBlockPos;
        // parseSizeField has to run first, since it fills nSize. The sums are made in 64 bits and
        // held to kMaxFileOffset, so both casts below keep their value.
        if (!parseSizeField(block, nSize) || nDataPos + nSize > nFileLength || nDataPos + nSize > kMaxFileOffset) {
            KQRN::logMessage("Resource: broken VRX archive '%s': entry '%s' runs past the end of the file",
                             lpszArchiveName, lpEntry->_szName);
            return false;
        }
        lpEntry->_nOffset = static_cast<int32_t>(nDataPos);
        lpEntry->_nSize = static_cast<int32_t>(nSize);
        // A file of 20 bytes takes up 32. In version 3 that moves only the data position, as the
        // blocks follow each other directly; in versions 1 and 2 it leads to the next block.
        if (_nVersion == 3)
            nRunningData += paddedSize(nSize);
        else
            nBlockPos += paddedSize(nSize);
    }
    // nBlockPos now lies behind the last block read, the all-zero one included. Two entries and an
    // end block give 16 + 3 * 128 = 400, the lowest data offset accepted for them.
    if (_nVersion == 3 && nFirstData < nBlockPos && _lEntries._nCount > 0) {
        KQRN::logMessage("Resource: broken VRX archive '%s': data overlaps the directory", lpszArchiveName);
        return false;
    }
    return true;
}

GVRXEntry *GResourceArchiveVRX::findEntry(const char *lpszFileName) const {
    if (!lpszFileName)
        return nullptr;
    for (GVRXEntry *lpEntry = _lEntries._lpHead; lpEntry; lpEntry = static_cast<GVRXEntry *>(lpEntry->_lpNext)) {
        // Stored names end at index 100 at the latest, so the limit of 256 never cuts a comparison
        // short. Of two entries with the same name, the one listed first wins.
        if (equalsNoCase(lpEntry->_szName, lpszFileName, kMaxCompared))
            return lpEntry;
    }
    return nullptr;
}

KResourceFile *GResourceArchiveVRX::openFile(const char *lpszFileName) {
    const GVRXEntry *lpEntry = findEntry(lpszFileName);
    if (!lpEntry || !_lpFile)
        return nullptr;
    // The new file keeps a pointer to _reader, so it must not be read after this archive object is
    // gone.
    return new GResourceFileVRX(&_reader, lpEntry->_nOffset, lpEntry->_nSize,
                                GVRXFormat::dataMaskOf(_nVersion));
}

bool GResourceArchiveVRX::loadFile(const char *lpszFileName, unsigned char *&lpBuffer, uint32_t &nSize) {
    const GVRXEntry *lpEntry = findEntry(lpszFileName);
    if (!lpEntry || !_lpFile)
        return false;
    // The size was checked against the file's length at mount time.
    const size_t nBytes = static_cast<size_t>(lpEntry->_nSize);
    // An empty file still gets a buffer of one byte, and its read of 0 bytes counts as a success.
    unsigned char *lpData = new (std::nothrow) unsigned char[nBytes ? nBytes : 1];
    if (!lpData) {
        KQRN::logMessage("Resource: out of memory loading '%s' (%zu bytes)", lpszFileName, nBytes);
        return false;
    }
    const size_t nRead = _reader.readAt(lpEntry->_nOffset, lpData, nBytes, GVRXFormat::dataMaskOf(_nVersion));
    if (nRead != nBytes) {
        KQRN::logMessage("Resource: failed to read '%s' from VRX archive", lpszFileName);
        delete[] lpData;
        return false;
    }
    // The outputs are set only on success. The buffer comes from new[] and passes to the caller.
    lpBuffer = lpData;
    nSize = static_cast<uint32_t>(nBytes);
    return true;
}

bool GResourceArchiveVRX::statFile(const char *lpszFileName, KResourceStat *lpStat) {
    const GVRXEntry *lpEntry = findEntry(lpszFileName);
    if (!lpEntry || !lpStat)
        return false;
    lpStat->bIsFolder = false;
    lpStat->bInArchive = true;
    lpStat->nModTime = 0;
    lpStat->nSize = static_cast<uint32_t>(lpEntry->_nSize);
    return true;
}

bool GResourceArchiveVRX::enumerateFolder(const char *lpszFolderName, KResourceEnumCallback lpCallback, void *lpUser) {
    // False is kept for a callback that stops the walk; missing arguments give true, just like a
    // folder with no matches.
    if (!lpszFolderName || !lpCallback)
        return true;
    for (GVRXEntry *lpEntry = _lEntries._lpHead; lpEntry; lpEntry = static_cast<GVRXEntry *>(lpEntry->_lpNext)) {
        const char *lpszRest = KResourceNames::directChild(lpszFolderName, lpEntry->_szName);
        if (lpszRest && !lpCallback(lpszRest, false, lpUser))
            return false;
    }
    return true;
}
