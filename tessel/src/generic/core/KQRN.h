#pragma once
// The engine's entry object: the log and (on the platform side) the window factories.
// A class of static operations only.

#include <cstdint>
#include <cstdio>

class KQRN {
public:
    /** Writes one time-stamped log line, printf style; safe from any thread. */
    static void logMessage(const char *lpszFormat, ...) __attribute__((format(printf, 1, 2)));
    /** Opens the log file (truncating it) and writes the lines buffered so far into it. */
    static void enableLog(const char *lpszFileName, const char *lpszTitle, const char *lpszVersion,
                          bool bLogToConsole);
    /** Writes "End log" and closes the log file; a second call does nothing. */
    static void disableLog();

private:
    /** The open log file, or null while lines go to the early buffer. */
    static FILE *_fLog;
};
