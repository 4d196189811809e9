// The analytics log: its content held in memory from the first append on; each line appended to
// the file, the file written whole through the crash-safe writer only when it is cut back.

#include "vrxAnalyticsLog.h"

#include "KQRN.h"
#include "KSafeFile.h"
#include "vrxDevice.h"
#include "vrxFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace {

std::mutex g_logMutex;
bool g_bLoaded = false;
std::string g_szPath;
/** The file's content: whole lines, each ending in "\n". */
std::string g_szContent;

/** Appends the bytes to the end of the file in one write; a write that fails or falls short is
 *  undone, so the file never keeps a piece of a line. */
bool appendToFile(const std::string &szPath, const std::string &szBytes) {
    const int nFile = ::open(szPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (nFile < 0)
        return false;
    struct stat info {};
    bool bWritten = ::fstat(nFile, &info) == 0;
    if (bWritten) {
        ssize_t nDone;
        do
            nDone = ::write(nFile, szBytes.data(), szBytes.size());
        while (nDone < 0 && errno == EINTR);
        bWritten = nDone == static_cast<ssize_t>(szBytes.size());
        if (!bWritten && nDone > 0 && ::ftruncate(nFile, info.st_size) != 0)
            KQRN::logMessage("vrxlib: analytics log %s could not be cut back after a failed write", szPath.c_str());
    }
    ::close(nFile);
    return bWritten;
}

void loadLocked() {
    g_bLoaded = true;
    g_szContent.clear();
    g_szPath = vrxAnalyticsLog::path();
    if (g_szPath.empty())
        return;
    if (vrxFile::readOrKeepAside(g_szPath, vrxAnalyticsLog::kMaxSize, g_szContent) != vrxFile::vrxRead::kRead)
        return;
    // A log that another hand cut mid-line still gets its next entry on a line of its own.
    if (!g_szContent.empty() && g_szContent.back() != '\n' && appendToFile(g_szPath, "\n"))
        g_szContent += '\n';
}

/** The content with its oldest lines dropped, whole, until nRoom more bytes fit in nLimit. */
std::string newestLines(const std::string &szContent, size_t nRoom, size_t nLimit) {
    size_t nDrop = 0;
    while (szContent.size() - nDrop + nRoom > nLimit) {
        const size_t nEnd = szContent.find('\n', nDrop);
        nDrop = nEnd == std::string::npos ? szContent.size() : nEnd + 1;
    }
    return szContent.substr(nDrop);
}

} // namespace

namespace vrxAnalyticsLog {

std::string path() {
    const std::string szFolder = vrxDevice::stateFolder();
    return szFolder.empty() ? std::string() : szFolder + "/" + kFileName;
}

bool append(const std::string &szLine) {
    if (szLine.find('\n') != std::string::npos) {
        KQRN::logMessage("vrxlib: analytics entry holding a line end not recorded");
        return false;
    }
    if (szLine.size() + 1 > kMaxLineSize) {
        KQRN::logMessage("vrxlib: analytics entry of %zu bytes not recorded (at most %zu)", szLine.size(),
                         kMaxLineSize - 1);
        return false;
    }
    std::lock_guard<std::mutex> guard(g_logMutex);
    if (!g_bLoaded)
        loadLocked();
    if (g_szPath.empty())
        return false;
    const std::string szEntry = szLine + '\n';
    if (g_szContent.size() + szEntry.size() <= kMaxSize) {
        if (!appendToFile(g_szPath, szEntry))
            return false;
        g_szContent += szEntry;
        return true;
    }
    // The log is full: the oldest lines go and the rest is written whole.
    std::string szNext = newestLines(g_szContent, szEntry.size(), kTrimmedSize) + szEntry;
    if (!KSafeFile::write(g_szPath, szNext))
        return false;
    g_szContent = std::move(szNext);
    return true;
}

void reset() {
    std::lock_guard<std::mutex> guard(g_logMutex);
    g_bLoaded = false;
    g_szPath.clear();
    g_szContent.clear();
}

} // namespace vrxAnalyticsLog
