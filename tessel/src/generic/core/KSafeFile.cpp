// The crash-safe writer. The temporary file is "<name>.tmp-<process>-<number>" beside the
// target, created exclusively (so two threads never share one), with the old file's access
// mode when there is an old file. The order of the steps is what makes it safe: the data
// reaches the disk before the rename makes it visible under the real name, and the folder is
// flushed after the rename so that the new name itself survives a power cut.

#include "KSafeFile.h"

#include "KQRN.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

/** Largest piece handed to one write call; the kernel caps single writes near 2 GiB anyway. */
constexpr size_t kMaxChunk = size_t(1) << 30;
/** Pieces are collected up to this size before they are written. */
constexpr size_t kBufferSize = 64 * 1024;
constexpr int kMaxTempAttempts = 100;

std::atomic<unsigned> g_nTempCounter{0};

std::string folderOf(const std::string &szPath) {
    size_t nSlash = szPath.find_last_of('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : szPath.substr(0, nSlash);
}

/** fsync that goes on when a signal interrupts it. */
int syncFd(int nFd) {
    int nResult;
    do {
        nResult = fsync(nFd);
    } while (nResult != 0 && errno == EINTR);
    return nResult;
}

/** Flushes the folder's entries. File systems that cannot flush a folder (EINVAL) count as
 *  flushed: there is nothing more to do on them. */
int syncFolder(const std::string &szFolder) {
    int nFd = open(szFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nFd < 0)
        return errno;
    int nError = syncFd(nFd) == 0 ? 0 : errno;
    close(nFd);
    return nError == EINVAL ? 0 : nError;
}

} // namespace

bool KSafeFile::write(const char *lpszPath, const void *lpData, size_t nSize) {
    KSafeFile file(lpszPath);
    return file.append(lpData, nSize) && file.commit();
}

KSafeFile::KSafeFile(const char *lpszPath) : _szPath(lpszPath ? lpszPath : "") {
    if (_szPath.empty() || _szPath.back() == '/') {
        fail("no file name", EINVAL);
        return;
    }
    struct stat old = {};
    const bool bHasOld = stat(_szPath.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    for (int nAttempt = 0; nAttempt < kMaxTempAttempts; nAttempt++) {
        _szTemp = _szPath + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(g_nTempCounter++);
        _nFd = open(_szTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (_nFd >= 0 || errno != EEXIST)
            break;
    }
    if (_nFd < 0) {
        int nError = errno;
        _szTemp.clear(); // nothing was made
        fail("making the temporary file", nError);
        return;
    }
    if (bHasOld)
        fchmod(_nFd, old.st_mode & 07777);
}

KSafeFile::~KSafeFile() {
    if (!_bCommitted)
        discard();
}

bool KSafeFile::append(const void *lpData, size_t nSize) {
    if (_bFailed || _bCommitted)
        return false;
    const unsigned char *lpBytes = static_cast<const unsigned char *>(lpData);
    if (_buffer.size() + nSize <= kBufferSize) {
        _buffer.insert(_buffer.end(), lpBytes, lpBytes + nSize);
        return true;
    }
    return flushBuffer() && writeOut(lpBytes, nSize);
}

bool KSafeFile::flushBuffer() {
    bool bWritten = writeOut(_buffer.data(), _buffer.size());
    _buffer.clear();
    return bWritten;
}

bool KSafeFile::writeOut(const unsigned char *lpData, size_t nSize) {
    while (nSize > 0) {
        ssize_t nWritten = ::write(_nFd, lpData, nSize < kMaxChunk ? nSize : kMaxChunk);
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten <= 0) {
            fail("writing", nWritten < 0 ? errno : EIO);
            return false;
        }
        lpData += nWritten;
        nSize -= static_cast<size_t>(nWritten);
    }
    return true;
}

bool KSafeFile::commit() {
    if (_bFailed || _bCommitted || !flushBuffer())
        return false;
    if (syncFd(_nFd) != 0) {
        fail("flushing", errno);
        return false;
    }
    int nClosed = close(_nFd);
    _nFd = -1;
    // A failed close after a successful fsync may still mean lost data on network file systems.
    if (nClosed != 0 && errno != EINTR) {
        fail("closing", errno);
        return false;
    }
    if (rename(_szTemp.c_str(), _szPath.c_str()) != 0) {
        fail("renaming", errno);
        return false;
    }
    _bCommitted = true;
    // The new content is in place now; when the folder cannot be flushed the rename might not
    // survive a power cut, which the caller hears as a failure (the old file may come back).
    if (int nError = syncFolder(folderOf(_szPath))) {
        KQRN::logMessage("System: '%s' written, but its folder could not be flushed: %s", _szPath.c_str(),
                         strerror(nError));
        return false;
    }
    return true;
}

void KSafeFile::fail(const char *lpszStep, int nError) {
    KQRN::logMessage("System: cannot write '%s' (%s: %s)", _szPath.c_str(), lpszStep, strerror(nError));
    _bFailed = true;
    discard();
}

void KSafeFile::discard() {
    _buffer.clear();
    if (_nFd >= 0) {
        close(_nFd);
        _nFd = -1;
    }
    if (!_szTemp.empty()) {
        unlink(_szTemp.c_str());
        _szTemp.clear();
    }
}
