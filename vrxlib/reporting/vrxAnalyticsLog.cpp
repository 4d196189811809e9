// The analytics log: the lines queued by the callers, and the log's content as the save thread
// last read or wrote it, held in memory from the first save on. One save takes every line queued
// before it; a save is posted by the append that finds the queue empty, since a queue that holds
// lines already has its save waiting.

#include "vrxAnalyticsLog.h"

#include "KQRN.h"
#include "KSafeFile.h"
#include "vrxDevice.h"
#include "vrxFile.h"
#include "vrxSaveThread.h"

#include <mutex>

namespace {

struct vrxAnalyticsLogState {
    /** Guards the queue and the path. */
    std::mutex queueMutex;
    /** The path is taken by the first append (on the caller's thread, where the user state folder
     *  is looked up), until a reset. */
    bool bPathTaken = false;
    std::string szPath;
    /** Lines appended and not yet taken by a save, each ending in "\n". */
    std::string szQueued;

    /** Guards what follows: held by a save from start to end. */
    std::mutex saveMutex;
    bool bLoaded = false;
    /** The log's content: whole lines, each ending in "\n". */
    std::string szContent;
};

/** Never destroyed: a save may still run while the process's static objects go. */
vrxAnalyticsLogState &logState() {
    static auto *lpState = new vrxAnalyticsLogState;
    return *lpState;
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

/** The log as the file holds it; a log that another hand cut mid-line still gets its next entry
 *  on a line of its own. Under the save lock. */
void loadContent(vrxAnalyticsLogState &s, const std::string &szPath) {
    s.bLoaded = true;
    s.szContent.clear();
    if (vrxFile::readOrKeepAside(szPath, vrxAnalyticsLog::kMaxSize, s.szContent) != vrxFile::vrxRead::kRead)
        s.szContent.clear();
    else if (!s.szContent.empty() && s.szContent.back() != '\n')
        s.szContent += '\n';
}

/** Adds one line to the content, its oldest lines dropped when the line would take it past the
 *  bound. */
void addLine(std::string &szContent, const std::string &szEntry) {
    if (szContent.size() + szEntry.size() > vrxAnalyticsLog::kMaxSize)
        szContent = newestLines(szContent, szEntry.size(), vrxAnalyticsLog::kTrimmedSize);
    szContent += szEntry;
}

/** On the save thread: the queued lines added to the log, and the log written whole. */
void saveQueuedLines() {
    vrxAnalyticsLogState &s = logState();
    std::lock_guard<std::mutex> saveGuard(s.saveMutex);
    std::string szLines, szPath;
    {
        std::lock_guard<std::mutex> guard(s.queueMutex);
        szLines.swap(s.szQueued);
        szPath = s.szPath;
    }
    if (szLines.empty() || szPath.empty())
        return;
    if (!s.bLoaded)
        loadContent(s, szPath);
    for (size_t nStart = 0; nStart < szLines.size();) {
        const size_t nEnd = szLines.find('\n', nStart) + 1;
        addLine(s.szContent, szLines.substr(nStart, nEnd - nStart));
        nStart = nEnd;
    }
    // A failure is logged by the writer; the content keeps the lines for the next save.
    KSafeFile::write(szPath, s.szContent);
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
    vrxAnalyticsLogState &s = logState();
    bool bSaveWaiting = false;
    {
        std::lock_guard<std::mutex> guard(s.queueMutex);
        if (!s.bPathTaken) {
            s.bPathTaken = true;
            s.szPath = path();
        }
        if (s.szPath.empty())
            return false;
        bSaveWaiting = !s.szQueued.empty();
        s.szQueued += szLine + '\n';
    }
    if (!bSaveWaiting)
        vrxSaveThread::post(saveQueuedLines);
    return true;
}

void reset() {
    vrxSaveThread::drain();
    vrxAnalyticsLogState &s = logState();
    std::lock_guard<std::mutex> saveGuard(s.saveMutex);
    std::lock_guard<std::mutex> guard(s.queueMutex);
    s.bPathTaken = false;
    s.szPath.clear();
    s.szQueued.clear();
    s.bLoaded = false;
    s.szContent.clear();
}

} // namespace vrxAnalyticsLog
