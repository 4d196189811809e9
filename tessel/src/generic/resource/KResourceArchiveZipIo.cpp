// minizip's file callbacks for zip archives: the zip file is read through a KResource handle, so
// it may lie in the folder tree or inside another mounted archive. Nothing is ever written.

#include "KResourceArchiveZip.h"

voidpf ZCALLBACK KResourceArchiveZip::zipOpenFile(voidpf lpOpaque, const char *lpszFileName, int nMode) {
    bool bRead = (nMode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ;
    if (!lpszFileName || !(bRead || (nMode & ZLIB_FILEFUNC_MODE_EXISTING)))
        return nullptr;
    KResource *lpStream = new KResource();
    if (lpStream->open(lpszFileName, K_RES_READ) != K_RES_OK) {
        delete lpStream;
        return nullptr;
    }
    // The archive keeps the stream to read stored entries without minizip's extra copy.
    if (lpOpaque)
        static_cast<KResourceArchiveZip *>(lpOpaque)->_lpStream = lpStream;
    return lpStream;
}

uLong ZCALLBACK KResourceArchiveZip::zipReadFile(voidpf, voidpf lpStream, void *lpBuffer, uLong nSize) {
    if (!lpStream || nSize > UINT32_MAX)
        return 0;
    KResource *lpResource = static_cast<KResource *>(lpStream);
    return lpResource->read(lpBuffer, static_cast<uint32_t>(nSize)) == K_RES_OK ? nSize : 0;
}

uLong ZCALLBACK KResourceArchiveZip::zipWriteFile(voidpf, voidpf, const void *, uLong) {
    return 0;
}

long ZCALLBACK KResourceArchiveZip::zipTellFile(voidpf, voidpf lpStream) {
    int32_t nPosition = 0;
    if (!lpStream || static_cast<KResource *>(lpStream)->tell(nPosition) != K_RES_OK)
        return 0;
    return nPosition;
}

long ZCALLBACK KResourceArchiveZip::zipSeekFile(voidpf, voidpf lpStream, uLong nOffset, int nOrigin) {
    if (!lpStream)
        return 0;
    if (nOrigin != ZLIB_FILEFUNC_SEEK_SET && nOrigin != ZLIB_FILEFUNC_SEEK_CUR && nOrigin != ZLIB_FILEFUNC_SEEK_END)
        return -1;
    // minizip hands negative offsets over as large unsigned ones.
    int64_t nSigned = static_cast<int64_t>(nOffset);
    if (nSigned < INT32_MIN || nSigned > INT32_MAX)
        return -1;
    KResourceResult nResult =
        static_cast<KResource *>(lpStream)->seek(nOrigin, static_cast<int32_t>(nSigned));
    return nResult == K_RES_OK ? 0 : -1;
}

int ZCALLBACK KResourceArchiveZip::zipCloseFile(voidpf lpOpaque, voidpf lpStream) {
    KResource *lpResource = static_cast<KResource *>(lpStream);
    if (lpOpaque && static_cast<KResourceArchiveZip *>(lpOpaque)->_lpStream == lpResource)
        static_cast<KResourceArchiveZip *>(lpOpaque)->_lpStream = nullptr;
    delete lpResource;
    return 0;
}

int ZCALLBACK KResourceArchiveZip::zipErrorFile(voidpf, voidpf) {
    return 0;
}
