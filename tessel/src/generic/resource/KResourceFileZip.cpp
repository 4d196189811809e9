// Reads and seeks on an entry of a zip archive held in memory.

#include "KResourceFileZip.h"

#include "KResourceWindow.h"

KResourceResult KResourceFileZip::seek(KResourceWhence nWhence, int32_t nOffset) {
    return seekWindow(_nPos, _nSize, nWhence, nOffset);
}

KResourceResult KResourceFileZip::tell(int32_t &nPosition) {
    nPosition = _nPos;
    return K_RES_OK;
}

KResourceResult KResourceFileZip::read(void *lpBuffer, uint32_t nCount) {
    return readWindow(_nPos, _nSize, lpBuffer, nCount,
                      [this](unsigned char *lpDest, uint32_t nOffset, uint32_t nBytes) {
                          memcpy(lpDest, _lpData + nOffset, nBytes);
                          return nBytes;
                      });
}
