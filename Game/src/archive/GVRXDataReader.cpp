// Reads from a game package: from its read-only mapping, or through its shared handle under a lock.

#include "GVRXDataReader.h"

#include "GVRXFormat.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <sys/types.h>

// Serves reads at absolute package offsets between attach and detach. readAt first cuts the
// request to the package length, then copies from the mapping, or falls back to seek and read on
// the handle. After detach the length is 0, so readAt delivers nothing.
GVRXDataReader::~GVRXDataReader() { detach(); }

void GVRXDataReader::attach(FILE *lpFile, int64_t nLength) {
    // Called before the guard below, because detach takes the same lock itself.
    detach();
    KSysLockGuard guard(_lock);
    _lpFile = lpFile;
    _nLength = nLength;
    if (lpFile && nLength > 0) {
        void *lpMap = mmap(nullptr, static_cast<size_t>(nLength), PROT_READ, MAP_SHARED, fileno(lpFile), 0);
        // A failed mapping is no error: the null pointer sends readAt to the handle.
        _lpMap = lpMap == MAP_FAILED ? nullptr : static_cast<const uint8_t *>(lpMap);
    }
}

void GVRXDataReader::detach() {
    KSysLockGuard guard(_lock);
    if (_lpMap)
        munmap(const_cast<uint8_t *>(_lpMap), static_cast<size_t>(_nLength));
    _lpMap = nullptr;
    _lpFile = nullptr;
    _nLength = 0;
}

size_t GVRXDataReader::readAt(int64_t nOffset, uint8_t *lpOut, size_t nCount, uint8_t nMask) {
    if (nOffset < 0 || nOffset >= _nLength)
        return 0;
    nCount = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(nCount), _nLength - nOffset));
    if (_lpMap) {
        if (nMask)
            GVRXFormat::maskCopy(lpOut, _lpMap + nOffset, nCount, nMask);
        else
            memcpy(lpOut, _lpMap + nOffset, nCount);
        return nCount;
    }
    KSysLockGuard guard(_lock);
    if (!_lpFile || fseeko(_lpFile, static_cast<off_t>(nOffset), SEEK_SET) != 0)
        return 0;
    const size_t nRead = fread(lpOut, 1, nCount, _lpFile);
    // Only the bytes that really arrived are unmasked.
    GVRXFormat::maskData(lpOut, nRead, nMask);
    return nRead;
}
