// Reading stored files whole, their digest, and keeping refused ones.

#include "GStoredFile.h"

#include "GGame.h"
#include "KMd5.h"
#include "KQRN.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace GStoredFile {

GRead readExact(const std::string &szPath, void *lpBuffer, size_t nSize) {
    int nFd = open(szPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
        return errno == ENOENT ? GRead::kMissing : GRead::kFailed;
    struct stat info = {};
    GRead result = GRead::kRead;
    if (fstat(nFd, &info) != 0 || !S_ISREG(info.st_mode))
        result = GRead::kFailed;
    else if (info.st_size == 0)
        result = GRead::kEmpty;
    else if (static_cast<uint64_t>(info.st_size) != nSize)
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
    return result;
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

void keepRefused(const std::string &szPath, const char *lpszWhy) {
    std::string szBad = szPath + ".bad";
    if (rename(szPath.c_str(), szBad.c_str()) == 0)
        KQRN::logMessage("Game: '%s' refused (%s); kept as '%s'", szPath.c_str(), lpszWhy, szBad.c_str());
    else
        KQRN::logMessage("Game: '%s' refused (%s); it cannot be kept aside: %s", szPath.c_str(), lpszWhy,
                         strerror(errno));
}

std::string statePath(const char *lpszFileName) {
    if (!GGame::_szGameStatePath[0])
        return std::string();
    // Joined in full: a long player name must not be cut into another file's name.
    return std::string(GGame::_szGameStatePath) + "/" + lpszFileName;
}

} // namespace GStoredFile
