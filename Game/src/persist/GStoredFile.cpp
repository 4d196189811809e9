// Reading stored files of a fixed size, writing them with the session's failed writes counted,
// and their digest.

#include "GStoredFile.h"

#include "GGame.h"
#include "GSaveStatus.h"
#include "KMd5.h"
#include "KSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace GStoredFile {

namespace {

/** Set by any thread that writes (the focus-loss save has one of its own); read on the main
 *  thread. */
std::atomic<bool> g_bSaveFailed{false};
std::atomic<bool> g_bSaveFailureTold{false};

/** Reads the first nSize bytes when the file's size suits: exactly nSize, or at least nSize
 *  with bLonger. */
GRead readFirst(const std::string &szPath, void *lpBuffer, size_t nSize, bool bLonger, uint64_t &nExtra) {
    nExtra = 0;
    int nFd = open(szPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
        return errno == ENOENT ? GRead::kMissing : GRead::kFailed;
    struct stat info = {};
    GRead result = GRead::kRead;
    const bool bKnown = fstat(nFd, &info) == 0 && S_ISREG(info.st_mode);
    const uint64_t nFileSize = bKnown ? static_cast<uint64_t>(info.st_size) : 0;
    if (!bKnown)
        result = GRead::kFailed;
    else if (nFileSize == 0)
        result = GRead::kEmpty;
    else if (nFileSize < nSize || (!bLonger && nFileSize != nSize))
        result = GRead::kWrongSize;
    uint8_t *lpBytes = static_cast<uint8_t *>(lpBuffer);
    size_t nDone = 0;
    while (result == GRead::kRead && nDone < nSize) {
        ssize_t nRead = read(nFd, lpBytes + nDone, nSize - nDone);
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead <= 0)
            result = GRead::kFailed; // shortened while being read, or an error
        else
            nDone += static_cast<size_t>(nRead);
    }
    close(nFd);
    if (result == GRead::kRead)
        nExtra = nFileSize - nSize;
    return result;
}

} // namespace

GRead readExact(const std::string &szPath, void *lpBuffer, size_t nSize) {
    uint64_t nExtra;
    return readFirst(szPath, lpBuffer, nSize, false, nExtra);
}

GRead readStart(const std::string &szPath, void *lpBuffer, size_t nSize, uint64_t &nExtra) {
    return readFirst(szPath, lpBuffer, nSize, true, nExtra);
}

bool write(const std::string &szPath, const void *lpData, size_t nSize) {
    const bool bWritten = KSafeFile::write(szPath.c_str(), lpData, nSize);
    GSaveStatus::written(bWritten);
    if (!bWritten)
        g_bSaveFailed = true;
    return bWritten;
}

bool failedSaveToTell() { return g_bSaveFailed && !g_bSaveFailureTold.exchange(true); }

void resetFailedSaves() {
    GSaveStatus::reset();
    g_bSaveFailed = false;
    g_bSaveFailureTold = false;
}

void digest(const void *lpData, size_t nSize, uint8_t lpDigest[16]) {
    KMd5 md5;
    const unsigned char *lpBytes = static_cast<const unsigned char *>(lpData);
    // The digest counts in 32-bit pieces.
    constexpr size_t kPiece = size_t(1) << 30;
    for (size_t nDone = 0; nDone < nSize; nDone += kPiece)
        md5.update(lpBytes + nDone, static_cast<uint32_t>(nSize - nDone < kPiece ? nSize - nDone : kPiece));
    md5.final(lpDigest);
}

std::string statePath(const char *lpszFileName) {
    if (!GGame::_szGameStatePath[0])
        return std::string();
    // Joined in full: a long player name must not be cut into another file's name.
    return std::string(GGame::_szGameStatePath) + "/" + lpszFileName;
}

} // namespace GStoredFile
