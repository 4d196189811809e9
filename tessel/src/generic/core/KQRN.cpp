// The engine log: time-stamped lines into one file, held in an early buffer until the game
// opens the file. One mutex covers formatting and writing, so lines from the loader thread and
// the main thread never interleave, and the time is read under it, so the times run in order.

#include "KQRN.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace {

constexpr int kMessageSize = 1023;  // at most 1022 characters of message text
constexpr int kLineSize = 1036;     // "hh:mm:ss: " + message + "\n" + terminator
constexpr int kEarlyBufferSize = 8192;

constinit std::mutex g_logMutex;
constinit bool g_bLogToConsole = false;
constinit bool g_bExitHookRegistered = false;
constinit char g_szBufferedLog[kEarlyBufferSize] = {};
constinit int32_t g_nBufferedLogSize = 0;
/** When the first line of the early buffer was made. */
constinit time_t g_nBufferedSince = 0;
using LogClock = time_t (*)();
constinit LogClock g_lpLogClock = nullptr;

time_t logNow() { return g_lpLogClock ? g_lpLogClock() : time(nullptr); }

/** Builds "hh:mm:ss: message\n" from the local time nWhen; returns its length. */
int formatLine(char *lpszLine, const char *lpszMessage, time_t nWhen) {
    struct tm localNow = {};
    localtime_r(&nWhen, &localNow);
    int nLen = snprintf(lpszLine, kLineSize, "%02d:%02d:%02d: %s\n", localNow.tm_hour, localNow.tm_min,
                        localNow.tm_sec, lpszMessage);
    if (nLen < 0)
        return 0;
    return nLen < kLineSize ? nLen : kLineSize - 1;
}

void appendToEarlyBuffer(const char *lpszLine, int nLen, time_t nWhen) {
    if (g_nBufferedLogSize == 0)
        g_nBufferedSince = nWhen;
    int nRoom = kEarlyBufferSize - g_nBufferedLogSize;
    if (nRoom <= 0)
        return;
    int nKeep = nLen < nRoom ? nLen : nRoom;
    memcpy(g_szBufferedLog + g_nBufferedLogSize, lpszLine, static_cast<size_t>(nKeep));
    g_nBufferedLogSize += nKeep;
}

/** Echoes the early buffer to the console one line at a time. */
void echoEarlyBuffer() {
    const char *lpCur = g_szBufferedLog;
    const char *lpEnd = g_szBufferedLog + g_nBufferedLogSize;
    while (lpCur < lpEnd) {
        const char *lpFeed = static_cast<const char *>(memchr(lpCur, '\n', static_cast<size_t>(lpEnd - lpCur)));
        const char *lpLineEnd = lpFeed ? lpFeed + 1 : lpEnd;
        fwrite(lpCur, 1, static_cast<size_t>(lpLineEnd - lpCur), stderr);
        if (!lpFeed)
            fputc('\n', stderr);
        lpCur = lpLineEnd;
    }
}

void disableLogAtExit() {
    KQRN::disableLog();
}

/** Registers the closing of the log at exit, once, at the first line logged. Static objects
 *  log from their constructors, so the hook is registered before they are complete and runs
 *  after their destructors: lines logged while they go away still reach the file. The caller
 *  holds g_logMutex. */
void registerExitHookLocked() {
    if (g_bExitHookRegistered)
        return;
    g_bExitHookRegistered = true;
    atexit(disableLogAtExit);
}

} // namespace

constinit FILE *KQRN::_fLog = nullptr;

/** Writes one finished message as a log line made at nWhen; the caller holds g_logMutex. */
static void writeLineLocked(FILE *lpFile, const char *lpszMessage, time_t nWhen) {
    char szLine[kLineSize];
    int nLen = formatLine(szLine, lpszMessage, nWhen);
    if (lpFile) {
        fwrite(szLine, 1, static_cast<size_t>(nLen), lpFile);
        fflush(lpFile);
    } else {
        appendToEarlyBuffer(szLine, nLen, nWhen);
    }
    if (g_bLogToConsole) {
        fwrite(szLine, 1, static_cast<size_t>(nLen), stderr);
        fflush(stderr);
    }
}

void KQRN::logMessage(const char *lpszFormat, ...) {
    char szMessage[kMessageSize];
    va_list args;
    va_start(args, lpszFormat);
    int nLen = vsnprintf(szMessage, sizeof(szMessage), lpszFormat ? lpszFormat : "", args);
    va_end(args);
    if (nLen < 0)
        szMessage[0] = '\0';

    std::lock_guard<std::mutex> guard(g_logMutex);
    registerExitHookLocked();
    writeLineLocked(_fLog, szMessage, logNow());
}

void KQRN::enableLog(const char *lpszFileName, const char *lpszTitle, const char *lpszVersion, bool bLogToConsole) {
    disableLog();

    std::lock_guard<std::mutex> guard(g_logMutex);
    g_bLogToConsole = bLogToConsole;
    FILE *lpFile = lpszFileName ? fopen(lpszFileName, "wb") : nullptr;
    if (!lpFile)
        return;
    _fLog = lpFile;

    char szStart[kMessageSize];
    snprintf(szStart, sizeof(szStart), "Start log: %s %s", lpszTitle ? lpszTitle : "",
             lpszVersion ? lpszVersion : "");
    // The log started with its first buffered line: the start line takes that line's time.
    writeLineLocked(_fLog, szStart, g_nBufferedLogSize > 0 ? g_nBufferedSince : logNow());

    if (g_nBufferedLogSize > 0) {
        fwrite(g_szBufferedLog, 1, static_cast<size_t>(g_nBufferedLogSize), _fLog);
        // A full buffer ends inside a line: close it, so the next line starts on its own.
        if (g_szBufferedLog[g_nBufferedLogSize - 1] != '\n')
            fputc('\n', _fLog);
        fflush(_fLog);
        if (g_bLogToConsole)
            echoEarlyBuffer();
        g_nBufferedLogSize = 0;
    }

    registerExitHookLocked();
}

void KQRN::disableLog() {
    std::lock_guard<std::mutex> guard(g_logMutex);
    if (!_fLog)
        return;
    writeLineLocked(_fLog, "End log", logNow());
    fclose(_fLog);
    _fLog = nullptr;
}

bool KQRN::isLogOpen() {
    std::lock_guard<std::mutex> guard(g_logMutex);
    return _fLog != nullptr;
}

void KQRN::setLogClock(time_t (*lpClock)()) {
    std::lock_guard<std::mutex> guard(g_logMutex);
    g_lpLogClock = lpClock;
}
