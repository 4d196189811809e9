// Whole-file reads through one descriptor: the size is taken from the open file, so a file
// swapped meanwhile cannot pass the check with one size and be read with another.

#include "vrxFile.h"

#include "KSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vrxFile {

// Reads a file in one go: opens it, checks type and size on the descriptor, then loops until that
// many bytes have arrived. szBytes holds the content only for kRead and is empty otherwise, while
// szWhy is written only on failure. readOrKeepAside wraps this and hands files that exist but
// cannot be used to KSafeFile.
vrxRead readWhole(const std::string &szPath, size_t nMaxSize, std::string &szBytes, std::string &szWhy) {
    szBytes.clear();
    const int nFd = open(szPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0) {
        // Saved at once, since later library calls may change errno.
        const int nError = errno;
        szWhy = nError == ENOENT ? "missing" : std::string("cannot be opened: ") + strerror(nError);
        return nError == ENOENT ? vrxRead::kMissing : vrxRead::kFailed;
    }
    struct stat info = {};
    vrxRead result = vrxRead::kRead;
    if (fstat(nFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        szWhy = "not a regular file";
        result = vrxRead::kFailed;
    } else if (static_cast<uint64_t>(info.st_size) > nMaxSize) {
        szWhy = "larger than " + std::to_string(nMaxSize) + " bytes";
        result = vrxRead::kTooLarge;
    } else {
        szBytes.resize(static_cast<size_t>(info.st_size));
        size_t nDone = 0;
        // read may return fewer bytes than asked, so nDone tracks the position. Bytes added to the
        // file after fstat are not read.
        while (nDone < szBytes.size()) {
            const ssize_t nRead = read(nFd, szBytes.data() + nDone, szBytes.size() - nDone);
            if (nRead < 0 && errno == EINTR)
                continue;
            // Zero with bytes still expected means the file shrank after its size was taken.
            if (nRead <= 0) {
                szWhy = nRead == 0 ? "shorter than its size" : std::string("cannot be read: ") + strerror(errno);
                result = vrxRead::kFailed;
                break;
            }
            nDone += static_cast<size_t>(nRead);
        }
    }
    close(nFd);
    if (result != vrxRead::kRead)
        szBytes.clear();
    return result;
}

vrxRead readOrKeepAside(const std::string &szPath, size_t nMaxSize, std::string &szBytes) {
    std::string szWhy;
    const vrxRead result = readWhole(szPath, nMaxSize, szBytes, szWhy);
    // A missing file is left out because there is nothing to set aside.
    if (result == vrxRead::kTooLarge || result == vrxRead::kFailed)
        KSafeFile::keepAside(szPath, szWhy.c_str());
    return result;
}

} // namespace vrxFile
