// The analytics log: its content held in memory from the first append on, trimmed from the front
// to its bound, and written whole through the crash-safe writer at each line.

#include "vrxAnalyticsLog.h"

#include "KQRN.h"
#include "KSafeFile.h"
#include "vrxDevice.h"
#include "vrxFile.h"

#include <mutex>

namespace {

std::mutex g_logMutex;
bool g_bLoaded = false;
std::string g_szPath;
/** The file's content: whole lines, each ending in "\n". */
std::string g_szContent;

void loadLocked() {
    g_bLoaded = true;
    g_szContent.clear();
    g_szPath = vrxAnalyticsLog::path();
    if (g_szPath.empty())
        return;
    if (vrxFile::readOrKeepAside(g_szPath, vrxAnalyticsLog::kMaxSize, g_szContent) != vrxFile::vrxRead::kRead)
        return;
    // A log that another hand cut mid-line still gets its next entry on a line of its own.
    if (!g_szContent.empty() && g_szContent.back() != '\n')
        g_szContent += '\n';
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
    // The oldest lines go, whole, until the new one fits.
    size_t nDrop = 0;
    while (g_szContent.size() - nDrop + szLine.size() + 1 > kMaxSize) {
        const size_t nEnd = g_szContent.find('\n', nDrop);
        nDrop = nEnd == std::string::npos ? g_szContent.size() : nEnd + 1;
    }
    std::string szNext = g_szContent.substr(nDrop);
    szNext += szLine;
    szNext += '\n';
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
