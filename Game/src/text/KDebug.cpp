// The information box and the error box that ends the program; the exit is replaceable so that
// tests can watch the fatal paths without ending.

#include "KDebug.h"

#include "GApp.h"
#include "KMiscTools.h"
#include "KQRN.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kTextSize = 1024;

std::atomic<KDebugExitHandler> g_lpExitHandler{nullptr};

/** What the error box says when its message has no text yet (before a language is loaded). Only
 *  ids whose arguments are known get a format; any other id is named by number. */
const char *fallbackFormat(uint32_t nMessageId) {
    switch (nMessageId) {
    case G_MSG_ERR_FILE:
        return "A game file is missing or cannot be read:\n%s";
    case G_MSG_ERR_CONTENTS:
        return "A game file is damaged:\n%s";
    default:
        return nullptr;
    }
}

} // namespace

void KDebug::info(const char *lpszFormat, ...) {
    char szText[kTextSize];
    va_list args;
    va_start(args, lpszFormat);
    vsnprintf(szText, sizeof(szText), lpszFormat ? lpszFormat : "", args);
    va_end(args);
    KMiscTools::messageBox(GApp::getMessage(G_MSG_INFO_TITLE), szText);
}

void KDebug::abort(uint32_t nMessageId, ...) {
    char szText[kTextSize];
    const char *lpszFormat = GApp::findMessage(nMessageId);
    if (!lpszFormat)
        lpszFormat = fallbackFormat(nMessageId);
    if (lpszFormat) {
        va_list args;
        va_start(args, nMessageId);
        vsnprintf(szText, sizeof(szText), lpszFormat, args);
        va_end(args);
    } else {
        snprintf(szText, sizeof(szText), "The game cannot go on (message %u).", nMessageId);
    }
    KQRN::logMessage("Game: fatal error: %s", szText);
    KMiscTools::messageBox(GApp::getMessage(G_MSG_ERROR_TITLE), szText);
    terminate(kFailureStatus);
}

void KDebug::terminate(int32_t nStatus) {
    KDebugExitHandler lpHandler = g_lpExitHandler.load();
    if (lpHandler)
        lpHandler(nStatus);
    std::exit(nStatus);
}

void KDebug::setExitHandler(KDebugExitHandler lpHandler) { g_lpExitHandler.store(lpHandler); }
