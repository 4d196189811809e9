#pragma once
// The read rule shared by the archive kinds whose files may be positioned anywhere: bytes before
// the start and past the end of the file read as zeros, and such a read answers K_RES_IOERROR.

#include "KResource.h"

#include <algorithm>
#include <cstring>

/** Reads nCount bytes at position nPos of a file of nSize bytes into lpOut and advances nPos by
 *  the whole count. fetch(lpDest, nOffset, nBytes) copies bytes of the file and returns how many
 *  it delivered. */
template <class Fetch>
KResourceResult readWindow(int32_t &nPos, uint32_t nSize, void *lpBuffer, uint32_t nCount, Fetch fetch) {
    if (nCount == 0)
        return K_RES_OK;
    if (!lpBuffer)
        return K_RES_IOERROR;
    unsigned char *lpOut = static_cast<unsigned char *>(lpBuffer);
    int64_t nCur = nPos;
    const int64_t nEnd = nCur + nCount;
    uint32_t nDelivered = 0;

    if (nCur < 0) {
        size_t nZeros = static_cast<size_t>(std::min<int64_t>(nCount, -nCur));
        memset(lpOut, 0, nZeros);
        lpOut += nZeros;
        nCur += static_cast<int64_t>(nZeros);
    }
    if (nCur < nEnd && nCur < nSize) {
        uint32_t nWant = static_cast<uint32_t>(std::min<int64_t>(nEnd, nSize) - nCur);
        nDelivered = std::min(fetch(lpOut, static_cast<uint32_t>(nCur), nWant), nWant);
        lpOut += nDelivered;
        nCur += nDelivered;
    }
    if (nCur < nEnd)
        memset(lpOut, 0, static_cast<size_t>(nEnd - nCur));

    nPos = static_cast<int32_t>(std::clamp<int64_t>(nEnd, INT32_MIN, INT32_MAX));
    return nDelivered == nCount ? K_RES_OK : K_RES_IOERROR;
}

/** Moves a position from the start, the current position or the end (0, 1, 2), without bounds. */
inline KResourceResult seekWindow(int32_t &nPos, uint32_t nSize, KResourceWhence nWhence, int32_t nOffset) {
    int64_t nBase = 0;
    if (nWhence == K_RES_CURRENT)
        nBase = nPos;
    else if (nWhence == K_RES_END)
        nBase = nSize;
    else if (nWhence != K_RES_BEGIN)
        return K_RES_IOERROR;
    int64_t nNew = nBase + nOffset;
    if (nNew < INT32_MIN || nNew > INT32_MAX)
        return K_RES_IOERROR;
    nPos = static_cast<int32_t>(nNew);
    return K_RES_OK;
}
