// Mapping an archive whole, through one descriptor: the size is taken from the open file, so a
// file swapped meanwhile cannot be measured as one and mapped as another.

#include "vrxZipMapping.h"

#include "KQRN.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

/** The largest archive the reader takes: its offsets and sizes are 32-bit. */
constexpr uint64_t kMaxArchiveSize = 0xFFFFFFFFull;

} // namespace

std::shared_ptr<const vrxZipMapping> vrxZipMapping::mapFile(const std::string &szPath) {
    const int nFd = open(szPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0) {
        KQRN::logMessage("vrxlib: zip '%s' cannot be opened: %s", szPath.c_str(), strerror(errno));
        return nullptr;
    }
    struct stat info = {};
    const char *lpszWhy = nullptr;
    void *lpMap = MAP_FAILED;
    if (fstat(nFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        lpszWhy = "it is not a regular file";
    } else if (info.st_size <= 0) {
        lpszWhy = "it is empty";
    } else if (static_cast<uint64_t>(info.st_size) > kMaxArchiveSize) {
        lpszWhy = "it is 4 GB or larger";
    } else {
        // Linux has no uncached mapping; the pages of a mapping are dropped like any file page.
        lpMap = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, nFd, 0);
        if (lpMap == MAP_FAILED)
            lpszWhy = strerror(errno);
    }
    close(nFd); // the mapping keeps the file
    if (lpMap == MAP_FAILED) {
        KQRN::logMessage("vrxlib: zip '%s' cannot be mapped: %s", szPath.c_str(), lpszWhy);
        return nullptr;
    }
    return std::shared_ptr<const vrxZipMapping>(
        new vrxZipMapping(static_cast<const uint8_t *>(lpMap), static_cast<size_t>(info.st_size), true));
}

std::shared_ptr<const vrxZipMapping> vrxZipMapping::copyBytes(const void *lpBytes, size_t nSize) {
    uint8_t *lpCopy = new uint8_t[nSize ? nSize : 1];
    if (nSize)
        memcpy(lpCopy, lpBytes, nSize);
    return std::shared_ptr<const vrxZipMapping>(new vrxZipMapping(lpCopy, nSize, false));
}

vrxZipMapping::~vrxZipMapping() {
    if (_bMapped)
        munmap(const_cast<uint8_t *>(_lpBytes), _nSize);
    else
        delete[] _lpBytes;
}
