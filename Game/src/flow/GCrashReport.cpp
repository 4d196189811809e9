// The crash report that the entry hands to the engine's exception catcher. On this platform
// the catcher keeps no handler, so the report is only ever made by a direct call.

#include "GStartup.h"

#include "KDebug.h"
#include "KMiscTools.h"
#include "KQRN.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

char g_szReport[GStartup::kCrashReportSize];
char g_szLine[GStartup::kCrashLineSize];

/** Formats one line (at most 255 characters) and appends what fits of it to the report. */
__attribute__((format(printf, 2, 3))) void appendLine(char *lpszReport, const char *lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    vsnprintf(g_szLine, sizeof(g_szLine), lpszFormat, args);
    va_end(args);
    size_t nUsed = strnlen(lpszReport, GStartup::kCrashReportSize - 1);
    snprintf(lpszReport + nUsed, GStartup::kCrashReportSize - nUsed, "%s", g_szLine);
}

const char *rendererLine(int32_t nRenderer) {
    switch (nRenderer) {
    case 0:
        return "Renderer: DirectX8\n\n";
    case K_OPENGL:
        return "Renderer: OpenGL\n\n";
    case 3:
        return "Renderer: DirectX9\n\n";
    default:
        return "";
    }
}

unsigned long asNumber(const void *lpAddress) { return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(lpAddress)); }

} // namespace

namespace GStartup {

void formatCrashReport(char *lpszReport, bool bAssertion, uint32_t nExceptionCode, const char *lpszExceptionName,
                       bool bHasExceptionData, void *lpExceptionData, const char *lpszFileName, int32_t nLine,
                       int32_t nStackDepth, void **lpStackReturnAddr, char **lpStackModule) {
    lpszReport[0] = '\0';
    if (bAssertion) {
        appendLine(lpszReport, "Assertion failed at %s:%ld\n", lpszFileName ? lpszFileName : "?",
                   static_cast<long>(nLine));
    } else {
        appendLine(lpszReport, "Exception 0x%08lx (%s)\n", static_cast<unsigned long>(nExceptionCode),
                   lpszExceptionName ? lpszExceptionName : "?");
        if (bHasExceptionData)
            appendLine(lpszReport, "Exception data: 0x%08lx\n", asNumber(lpExceptionData));
    }
    appendLine(lpszReport, "OS: %s\n", KMiscTools::getOSVersion());
    appendLine(lpszReport, "%s", rendererLine(KQRN::_renderer));
    appendLine(lpszReport, "Stack trace:\n");
    // The trace tables hold at most the engine's deepest trace.
    if (!lpStackReturnAddr || nStackDepth < 0)
        nStackDepth = 0;
    if (nStackDepth > KSysDebug::kMaxStackDepth)
        nStackDepth = KSysDebug::kMaxStackDepth;
    for (int32_t i = 0; i < nStackDepth; i++) {
        const char *lpszModule = lpStackModule && lpStackModule[i] ? lpStackModule[i] : "";
        appendLine(lpszReport, "%ld: 0x%08lx (%s)\n", static_cast<long>(i), asNumber(lpStackReturnAddr[i]),
                   lpszModule);
    }
}

} // namespace GStartup

void sysExceptionHandler(bool bAssertion, uint32_t nExceptionCode, const char *lpszExceptionName,
                         bool bHasExceptionData, void *lpExceptionData, const char *lpszFileName, int32_t nLine,
                         int32_t nStackDepth, void **lpStackReturnAddr, char **lpStackModule) {
    GStartup::formatCrashReport(g_szReport, bAssertion, nExceptionCode, lpszExceptionName, bHasExceptionData,
                                lpExceptionData, lpszFileName, nLine, nStackDepth, lpStackReturnAddr,
                                lpStackModule);
    KQRN::logMessage("Crash\n\n%s", g_szReport);
    KMiscTools::alertBox("Crash report", g_szReport, "Quit", nullptr);
    // A crash is a failure: the program ends with a failure status.
    KDebug::terminate(KDebug::kFailureStatus);
}
