// The crash-safe writer. The temporary file is "<name>.tmp-<process>-<number>" beside the
// target, created exclusively (so two threads never share one), with the old file's access
// mode when there is an old file. A name too long to take that ending (or a refused file's
// ".bad") within the file system's limit on a name gives a shorter stem instead: its start, cut
// between two UTF-8 characters, then "~" and 16 hexadecimal digits of a digest of the whole
// name, so that every such name fits and names of two files stay apart. The order of
// the steps is what makes it safe: the data reaches the disk before the rename makes it visible
// under the real name, and the folder is flushed after the rename so that the new name itself
// survives a power cut. A writer killed mid-write leaves its temporary file; the next successful
// write of the same file removes it.

#include "KSafeFile.h"

#include "KQRN.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

/** Largest piece handed to one write call; the kernel caps single writes near 2 GiB anyway. */
constexpr size_t kMaxChunk = size_t(1) << 30;
/** Pieces are collected up to this size before they are written. */
constexpr size_t kBufferSize = 64 * 1024;
constexpr int kMaxTempAttempts = 100;
/** The longest ending of a temporary name: ".tmp-", a process number and a counter of 10 digits
 *  each, and the "-" between them. */
constexpr size_t kTempEndingSize = 5 + 10 + 1 + 10;
constexpr const char *kAsideEnding = ".bad";
/** "~" and 16 hexadecimal digits. */
constexpr size_t kDigestTagSize = 17;

std::atomic<unsigned> g_nTempCounter{0};

/** The watcher, called under its lock so that a new one never overlaps a call of the old. */
struct KSafeFileWatch {
    std::mutex mutex;
    KSafeFile::Watcher lpWatcher;
    std::atomic<bool> bSet{false};
};

/** Never destroyed: a save thread may still write while the process's static objects go. */
KSafeFileWatch &watch() {
    static KSafeFileWatch &g_watch = *new KSafeFileWatch;
    return g_watch;
}

void tellWatcher(const std::string &szPath, KSafeFile::Step step) {
    KSafeFileWatch &w = watch();
    if (!w.bSet.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.lpWatcher)
        w.lpWatcher(szPath, step);
}

std::string folderOf(const std::string &szPath) {
    size_t nSlash = szPath.find_last_of('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : szPath.substr(0, nSlash);
}

/** The name without its folder. */
std::string baseOf(const std::string &szPath) {
    size_t nSlash = szPath.find_last_of('/');
    return nSlash == std::string::npos ? szPath : szPath.substr(nSlash + 1);
}

/** The 64-bit FNV-1a digest of a name: stable from run to run, so that the next writer finds
 *  the temporary files of a killed one. */
uint64_t nameDigest(const std::string &szName) {
    uint64_t nHash = 0xcbf29ce484222325ull;
    for (unsigned char c : szName) {
        nHash ^= c;
        nHash *= 0x100000001b3ull;
    }
    return nHash;
}

/** The stem that names made from a file named szBase take before an ending of nEndingSize
 *  bytes: the name itself when the ending fits after it, else its start (never split inside a
 *  UTF-8 character) and the tag of its digest. */
std::string stemFor(const std::string &szBase, size_t nEndingSize) {
    if (szBase.size() + nEndingSize <= NAME_MAX)
        return szBase;
    size_t nCut = NAME_MAX - nEndingSize - kDigestTagSize;
    while (nCut > 0 && (static_cast<unsigned char>(szBase[nCut]) & 0xC0) == 0x80)
        nCut--;
    char szTag[kDigestTagSize + 1];
    snprintf(szTag, sizeof(szTag), "~%016llx", static_cast<unsigned long long>(nameDigest(szBase)));
    return szBase.substr(0, nCut) + szTag;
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

/** The process number in a temporary name "<stem>.tmp-<process>-<number>" made with szStem,
 *  or 0 when lpszEntry is not such a name. */
pid_t tempOwner(const char *lpszEntry, const std::string &szStem) {
    const std::string szPrefix = szStem + ".tmp-";
    if (strncmp(lpszEntry, szPrefix.c_str(), szPrefix.size()) != 0)
        return 0;
    const char *lpszNumbers = lpszEntry + szPrefix.size();
    char *lpszEnd = nullptr;
    long nPid = strtol(lpszNumbers, &lpszEnd, 10);
    if (lpszEnd == lpszNumbers || *lpszEnd != '-' || nPid <= 0)
        return 0;
    const char *lpszCounter = lpszEnd + 1;
    strtoul(lpszCounter, &lpszEnd, 10);
    if (lpszEnd == lpszCounter || *lpszEnd != '\0')
        return 0;
    return static_cast<pid_t>(nPid);
}

/** Removes the temporary files that writers of szPath killed mid-write left behind: those
 *  whose process no longer runs. A living process's temporary file may be a write in flight
 *  and stays, ours included. */
void removeStaleTemps(const std::string &szPath) {
    const std::string szStem = stemFor(baseOf(szPath), kTempEndingSize);
    const std::string szFolder = folderOf(szPath);
    DIR *lpDir = opendir(szFolder.c_str());
    if (!lpDir)
        return;
    while (const dirent *lpEntry = readdir(lpDir)) {
        pid_t nOwner = tempOwner(lpEntry->d_name, szStem);
        if (nOwner == 0 || nOwner == getpid())
            continue;
        if (kill(nOwner, 0) != 0 && errno == ESRCH)
            unlinkat(dirfd(lpDir), lpEntry->d_name, 0);
    }
    closedir(lpDir);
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
    const std::string szBase = baseOf(_szPath);
    const std::string szStem = _szPath.substr(0, _szPath.size() - szBase.size()) + stemFor(szBase, kTempEndingSize);
    for (int nAttempt = 0; nAttempt < kMaxTempAttempts; nAttempt++) {
        _szTemp = szStem + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(g_nTempCounter++);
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
    if (nSize > 0)
        tellWatcher(_szPath, Step::WRITE);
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
    tellWatcher(_szPath, Step::SYNC);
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
    removeStaleTemps(_szPath);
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

void KSafeFile::setWatcher(Watcher lpWatcher) {
    KSafeFileWatch &w = watch();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.bSet.store(static_cast<bool>(lpWatcher), std::memory_order_release);
    w.lpWatcher = std::move(lpWatcher);
}

KSafeFile::Waiting::Waiting(std::string szThread) : _szThread(std::move(szThread)) {
    tellWatcher(_szThread, Step::WAIT);
}

KSafeFile::Waiting::~Waiting() { tellWatcher(_szThread, Step::WAIT_OVER); }

bool KSafeFile::keepAside(const std::string &szPath, const char *lpszWhy) {
    const std::string szBase = baseOf(szPath);
    const std::string szAside =
        szPath.substr(0, szPath.size() - szBase.size()) + stemFor(szBase, strlen(kAsideEnding)) + kAsideEnding;
    const char *lpszReason = lpszWhy ? lpszWhy : "no reason given";
    if (rename(szPath.c_str(), szAside.c_str()) == 0) {
        KQRN::logMessage("System: '%s' refused (%s); kept as '%s'", szPath.c_str(), lpszReason, szAside.c_str());
        return true;
    }
    KQRN::logMessage("System: '%s' refused (%s); it cannot be kept aside: %s", szPath.c_str(), lpszReason,
                     strerror(errno));
    return false;
}
