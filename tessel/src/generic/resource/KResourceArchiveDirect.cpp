// Files of the folder tree, for the resource registry's last lookup.

#include "KResourceArchiveDirect.h"

#include "KQRN.h"

#include <sys/stat.h>

#include <cstdint>
#include <new>

namespace {

/** Opens a regular file for reading; null (with a log line for what is not a file) otherwise. */
FILE *openRegularFile(const char *lpszFileName) {
    FILE *lpFile = fopen(lpszFileName, "rb");
    if (!lpFile)
        return nullptr;
    // fopen with "rb" can succeed on a folder, so the type is tested too. The test uses the open
    // descriptor rather than the name, so it concerns the very file that will be read.
    struct stat info;
    if (fstat(fileno(lpFile), &info) != 0 || !S_ISREG(info.st_mode)) {
        KQRN::logMessage("Resource: '%s' is not a regular file", lpszFileName);
        fclose(lpFile);
        return nullptr;
    }
    return lpFile;
}

} // namespace

KResourceFileDirect::~KResourceFileDirect() {
    if (_lpFile)
        fclose(_lpFile);
}

KResourceResult KResourceFileDirect::seek(KResourceWhence nWhence, int32_t nOffset) {
    if (!_lpFile || nWhence < K_RES_BEGIN || nWhence > K_RES_END)
        return K_RES_IOERROR;
    // The K_RES_ values 0, 1 and 2 equal SEEK_SET, SEEK_CUR and SEEK_END, so nWhence passes
    // through unchanged; renumbering them would break this call.
    return fseek(_lpFile, nOffset, nWhence) == 0 ? K_RES_OK : K_RES_IOERROR;
}

KResourceResult KResourceFileDirect::tell(int32_t &nPosition) {
    if (!_lpFile)
        return K_RES_IOERROR;
    long nPos = ftell(_lpFile);
    // Positions that do not fit the 32-bit result are reported as errors, and nPosition then keeps
    // its old value.
    if (nPos < 0 || nPos > INT32_MAX)
        return K_RES_IOERROR;
    nPosition = static_cast<int32_t>(nPos);
    return K_RES_OK;
}

KResourceResult KResourceFileDirect::read(void *lpBuffer, uint32_t nCount) {
    // Reading nothing succeeds before the other checks, even with a null buffer.
    if (nCount == 0)
        return K_RES_OK;
    if (!_lpFile || !lpBuffer)
        return K_RES_IOERROR;
    // All or nothing: asking for 100 bytes with 60 left is an I/O error, although the 60 bytes are
    // in the buffer and the position has moved.
    return fread(lpBuffer, 1, nCount, _lpFile) == nCount ? K_RES_OK : K_RES_IOERROR;
}

KResourceResult KResourceArchiveDirect::openArchive(const char *, int32_t, const char *) {
    return K_RES_NOTOPEN;
}

bool KResourceArchiveDirect::enumerateFolder(const char *, KResourceEnumCallback, void *) {
    return true;
}

bool KResourceArchiveDirect::statFile(const char *lpszFileName, KResourceStat *lpStat) {
    struct stat info;
    if (!lpszFileName || !lpStat || stat(lpszFileName, &info) != 0)
        return false;
    lpStat->bIsFolder = S_ISDIR(info.st_mode);
    lpStat->bInArchive = false;
    lpStat->nModTime = static_cast<uint32_t>(info.st_mtime);
    lpStat->nSize = static_cast<uint32_t>(info.st_size);
    return true;
}

KResourceFile *KResourceArchiveDirect::openFile(const char *lpszFileName) {
    FILE *lpFile = lpszFileName ? openRegularFile(lpszFileName) : nullptr;
    // The new object takes over the stream and closes it in its destructor, so nothing is closed
    // here.
    return lpFile ? new KResourceFileDirect(lpFile) : nullptr;
}

bool KResourceArchiveDirect::loadFile(const char *lpszFileName, unsigned char *&lpBuffer, uint32_t &nSize) {
    FILE *lpFile = lpszFileName ? openRegularFile(lpszFileName) : nullptr;
    if (!lpFile)
        return false;
    // The whole file goes straight into the caller's array, past the stream's buffer.
    setvbuf(lpFile, nullptr, _IONBF, 0);

    bool bLoaded = false;
    // Stays -1 when the seek to the end fails, which leads into the same refusal as a failing
    // ftell.
    long nLength = -1;
    if (fseek(lpFile, 0, SEEK_END) == 0)
        nLength = ftell(lpFile);
    if (nLength < 0 || nLength > INT32_MAX || fseek(lpFile, 0, SEEK_SET) != 0) {
        KQRN::logMessage("Resource: cannot take the size of '%s'", lpszFileName);
    } else {
        uint32_t nLength32 = static_cast<uint32_t>(nLength);
        // An empty file still gets a non-null array here, so it loads successfully with size 0 and
        // the caller has an array to delete.
        unsigned char *lpData = new (std::nothrow) unsigned char[nLength32];
        if (!lpData) {
            KQRN::logMessage("Resource: no memory for '%s' (%u bytes)", lpszFileName, nLength32);
        } else if (fread(lpData, 1, nLength32, lpFile) != nLength32) {
            delete[] lpData;
        } else {
            // The caller's variables are written only after a complete read; on every failure they
            // keep their values.
            lpBuffer = lpData;
            nSize = nLength32;
            bLoaded = true;
        }
    }
    // All outcomes after a successful open meet here, so the stream is closed exactly once.
    fclose(lpFile);
    return bLoaded;
}
