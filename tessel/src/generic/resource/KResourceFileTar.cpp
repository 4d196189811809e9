// Reads and seeks on an entry of a tar archive, straight from the archive's file.

#include "KResourceArchiveTar.h"
#include "KResourceWindow.h"

KResourceResult KResourceFileTar::seek(KResourceWhence nWhence, int32_t nOffset) {
    return seekWindow(_nPos, static_cast<uint32_t>(_nSize), nWhence, nOffset);
}

KResourceResult KResourceFileTar::tell(int32_t &nPosition) {
    nPosition = _nPos;
    return K_RES_OK;
}

KResourceResult KResourceFileTar::read(void *lpBuffer, uint32_t nCount) {
    if (!_lpFile)
        return K_RES_NOTOPEN;
    return readWindow(_nPos, static_cast<uint32_t>(_nSize), lpBuffer, nCount,
                      [this](unsigned char *lpDest, uint32_t nOffset, uint32_t nBytes) {
                          return KResourceArchiveTar::readAt(_lpFile, _nOffset + nOffset, lpDest, nBytes);
                      });
}
