// Reading one file of a game package: bounds, the shared handle's lock and the data mask.

#include "GResourceFileVRX.h"

#include <algorithm>
#include <cstring>

namespace {

// Presents one stretch of the package as a file with its own position. seek only moves that
// position and touches no data, so the shared handle can serve several files at once. read turns
// the position into a package offset by adding _nOffset, and cuts the request so that it never
// reaches into a neighbouring file's data.
int32_t clampToInt32(int64_t nValue) {
    return static_cast<int32_t>(std::clamp<int64_t>(nValue, INT32_MIN, INT32_MAX));
}

} // namespace

GResourceFileVRX::GResourceFileVRX(GVRXDataReader *lpReader, int32_t nOffset, int32_t nSize, uint8_t nMask)
    : _lpReader(lpReader), _nOffset(nOffset), _nSize(nSize), _nMask(nMask) {}

GResourceFileVRX::~GResourceFileVRX() {
    // The handle belongs to the package.
    _lpReader = nullptr;
}

KResourceResult GResourceFileVRX::seek(KResourceWhence nWhence, int32_t nOffset) {
    int64_t nBase;
    switch (nWhence) {
    case K_RES_BEGIN:
        nBase = 0;
        break;
    case K_RES_CURRENT:
        nBase = _nPosition;
        break;
    case K_RES_END:
        nBase = _nSize;
        break;
    default:
        return K_RES_IOERROR;
    }
    // Added in 64 bits, so a sum beyond the 32-bit range is seen and refused with the position
    // unchanged.
    const int64_t nTarget = nBase + nOffset;
    if (nTarget < INT32_MIN || nTarget > INT32_MAX)
        return K_RES_IOERROR;
    _nPosition = static_cast<int32_t>(nTarget);
    return K_RES_OK;
}

KResourceResult GResourceFileVRX::tell(int32_t &nPosition) {
    nPosition = _nPosition;
    return K_RES_OK;
}

KResourceResult GResourceFileVRX::read(void *lpBuffer, uint32_t nCount) {
    if (!_lpReader)
        return K_RES_NOTOPEN;
    uint8_t *lpOut = static_cast<uint8_t *>(lpBuffer);
    int64_t nPos = _nPosition;
    int64_t nWanted = nCount;
    int64_t nDelivered = 0;

    // Reading 10 bytes at position -4 gives 4 zeros, then the file's first 6 bytes, and leaves the
    // position at 6.
    if (nPos < 0) {
        // Before the data's start the file reads as zeros.
        const int64_t nZeros = std::min(-nPos, nWanted);
        memset(lpOut, 0, static_cast<size_t>(nZeros));
        lpOut += nZeros;
        nDelivered += nZeros;
        nWanted -= nZeros;
        nPos = 0;
    }
    const int64_t nAvailable = std::max<int64_t>(0, _nSize - nPos);
    const int64_t nToRead = std::min(nWanted, nAvailable);
    if (nToRead > 0) {
        const size_t nRead = _lpReader->readAt(static_cast<int64_t>(_nOffset) + nPos, lpOut,
                                               static_cast<size_t>(nToRead), _nMask);
        nDelivered += static_cast<int64_t>(nRead);
    }

    // Moves by the full count even after a short read: in a file of 100 bytes, 10 bytes from 95
    // deliver 5, return K_RES_IOERROR and leave the position at 105.
    _nPosition = clampToInt32(static_cast<int64_t>(_nPosition) + nCount);
    return nDelivered == static_cast<int64_t>(nCount) ? K_RES_OK : K_RES_IOERROR;
}
