// The message lookup and the names kept for reports.

#include "GApp.h"

#include "KQRN.h"
#include "KSysDebug.h"

#include <cstring>

// Holds the table of message texts and the buffer behind them, which setLanguage fills, and
// answers lookups by id. Ids 0 to 7 come from a constant array, so they work before a language
// file is loaded; ids from 1000 index the loaded table. findMessage is the silent lookup, while
// getMessage logs an id that has no loaded text by its name.
const char *GApp::_lpszGameText[GApp::kMessageCount] = {};
char GApp::_szGameTextBuf[GApp::kTextBufferSize] = {};
char GApp::_szLangName[GApp::kNameSize] = {};
char GApp::_szChannelName[GApp::kNameSize] = {};
char GApp::_szOSName[GApp::kNameSize] = {};
char GApp::_szDisplayName[GApp::kNameSize] = {};

namespace {

const char *const g_lpszBuiltInText[GApp::kBuiltInCount] = {
    "Something went wrong.",
    "Out of memory.\nPlease close other applications and try again.",
    "A file of the game is missing.",
    "A file of the game is damaged.",
    "Please reinstall the game.",
    "Orvalune HD error",
    "Orvalune HD information",
    "Orvalune HD",
};

void copyName(char *lpszDest, const char *lpszSrc) {
    if (!lpszSrc)
        lpszSrc = "";
    // lpszDest must hold kNameSize bytes. strncpy leaves a name of 255 or more bytes unterminated,
    // hence the zero set by hand.
    strncpy(lpszDest, lpszSrc, GApp::kNameSize - 1);
    lpszDest[GApp::kNameSize - 1] = 0;
}

} // namespace

const char *GApp::findMessage(uint32_t nId) {
    if (nId < kBuiltInCount)
        return g_lpszBuiltInText[nId];
    if (nId >= kFirstMessage && nId <= kLastMessage)
        return _lpszGameText[nId - kFirstMessage];
    // Ids 8 to 999 lie between the two ranges and end here, also when they come through
    // getMessage.
    return nullptr;
}

const char *GApp::getMessage(uint32_t nId) {
    if (nId < kFirstMessage)
        return findMessage(nId);
    if (nId > kLastMessage) {
        KAssert(nId <= kLastMessage);
        return nullptr;
    }
    const char *lpszText = _lpszGameText[nId - kFirstMessage];
    if (!lpszText) {
        KQRN::logMessage("Game: missing text for '%s'", _lpszIdTable[nId - kFirstMessage]);
        KAssert(lpszText != nullptr);
    }
    return lpszText;
}

void GApp::setChannel(const char *lpszName) { copyName(_szChannelName, lpszName); }

void GApp::setOSName(const char *lpszName) { copyName(_szOSName, lpszName); }

void GApp::setDisplayName(const char *lpszName) { copyName(_szDisplayName, lpszName); }
