#pragma once
// The rules of the game's entry, apart from the entry itself so that they can be checked alone:
// the options record at start, the language from the device's languages, the window's depth
// and mode, and the crash report.

#include "KSysDebug.h"

#include <cstdint>

struct GOptions;

namespace GStartup {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
constexpr const char *kTitle = "Orvalune HD";
constexpr const char *kVersion = "1.0.7";
constexpr int32_t kCrashReportSize = 1024;
constexpr int32_t kCrashLineSize = 256;

/** Opens the log, "log.txt" in the user state folder, unless it is open already; true when it
 *  is open. */
bool openLog();

/** The options record at start: the defaults, then "options.ini" from the user state folder
 *  when there is one. */
void readOptions(GOptions &options);

/** The language of the first device code (a null-terminated list; null is an empty list)
 *  that equals a known code exactly: en and en-GB english, fr french, de german, it italian,
 *  ja japanese, es spanish, sv swedish, nl dutch. "english" when none does. */
const char *languageFor(const char *const *lpCodes);
/** Sets the options' language from the device codes. */
void chooseLanguage(GOptions &options, const char *const *lpCodes);

/** The depth asked of the window: 32 for a full screen at depth 32, else -1. */
int32_t windowDepth(const GOptions &options);
/** A window rather than the full screen. */
bool isWindowed(const GOptions &options);

/** Writes the crash report of a failed assertion or an exception into lpszReport
 *  (kCrashReportSize bytes, always terminated; what does not fit is cut off): its cause, the
 *  system, the renderer and the stack trace. */
void formatCrashReport(char *lpszReport, bool bAssertion, uint32_t nExceptionCode, const char *lpszExceptionName,
                       bool bHasExceptionData, void *lpExceptionData, const char *lpszFileName, int32_t nLine,
                       int32_t nStackDepth, void **lpStackReturnAddr, char **lpStackModule);

} // namespace GStartup

/** The crash handler the entry hands to KSysDebug::catchExceptions: logs and shows the crash
 *  report, then ends the program with a failure status. */
[[noreturn]] void sysExceptionHandler(bool bAssertion, uint32_t nExceptionCode, const char *lpszExceptionName,
                                      bool bHasExceptionData, void *lpExceptionData, const char *lpszFileName,
                                      int32_t nLine, int32_t nStackDepth, void **lpStackReturnAddr,
                                      char **lpStackModule);
