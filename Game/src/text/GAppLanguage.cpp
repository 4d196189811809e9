// Loading the chosen language file ("data/<language>.lng") into the message table, with the
// English texts standing in for texts the game cannot format safely.

#include "GApp.h"
#include "GLanguageParser.h"

#include "KDebug.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"
#include "KSysDebug.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char *kFallbackLanguage = "english";
/** Far more than any language file needs; a bigger size is no language file. */
constexpr int32_t kMaxFileSize = 4 * 1024 * 1024;

/** Language names come from settings and the device: letters, digits, '_' and '-' only, so that
 *  a name can never lead out of the data folder. */
bool isPlainName(const char *lpszName) {
    if (!lpszName || !*lpszName || strlen(lpszName) > 64)
        return false;
    for (const char *p = lpszName; *p; p++) {
        const char c = *p;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    }
    return true;
}

/** Opens data/<language>.lng; the file name goes to lpszFileName. */
bool openLanguageFile(KResource &file, const char *lpszLanguage, char *lpszFileName, size_t nFileNameSize) {
    snprintf(lpszFileName, nFileNameSize, "%s.lng", lpszLanguage);
    char szRelative[320];
    snprintf(szRelative, sizeof(szRelative), "data/%s", lpszFileName);
    return file.open(KMiscTools::makeFilePath(szRelative)) == K_RES_OK;
}

/** Reads the whole file into a zero-ended buffer; null when it cannot be had, with the message
 *  of the error box in nFailure (G_MSG_ERR_FILE: empty or unreadable, G_MSG_ERR_CONTENTS: too large to be a language). */
std::unique_ptr<char[]> readWhole(KResource &file, const char *lpszFileName, int32_t &nSize, uint32_t &nFailure) {
    nSize = 0;
    nFailure = G_MSG_ERR_FILE;
    if (file.seek(K_RES_END, 0) != K_RES_OK || file.tell(nSize) != K_RES_OK || file.seek(K_RES_BEGIN, 0) != K_RES_OK ||
        nSize <= 0)
        return nullptr;
    if (nSize > kMaxFileSize) {
        KQRN::logMessage("Game: language file '%s' is too large (%d bytes)", lpszFileName, nSize);
        nFailure = G_MSG_ERR_CONTENTS;
        return nullptr;
    }
    std::unique_ptr<char[]> lpBuffer(new char[static_cast<size_t>(nSize) + 1]());
    if (file.read(lpBuffer.get(), static_cast<uint32_t>(nSize)) != K_RES_OK)
        return nullptr;
    return lpBuffer;
}

/** The English texts, read when a text of another language cannot be used. */
struct EnglishTexts {
    const char *lpszTexts[GApp::kMessageCount] = {};
    std::unique_ptr<char[]> lpBuffer{new char[GApp::kTextBufferSize]()};
    bool bRead = false;
};

/** Reads the English file into its own table; false with a log line when it cannot be had. */
bool readEnglish(EnglishTexts &english) {
    KResource file;
    char szFileName[300];
    if (!openLanguageFile(file, kFallbackLanguage, szFileName, sizeof(szFileName))) {
        KQRN::logMessage("Game: no English texts to stand in ('%s' missing)", szFileName);
        return false;
    }
    int32_t nSize = 0;
    uint32_t nFailure = 0;
    std::unique_ptr<char[]> lpData = readWhole(file, szFileName, nSize, nFailure);
    GLanguageFile::TextTable table = {english.lpszTexts, english.lpBuffer.get(), GApp::kTextBufferSize, 0};
    if (!lpData || GLanguageFile::parse(lpData.get(), nSize, table).stop != GLanguageFile::Stop::kNone) {
        KQRN::logMessage("Game: '%s' cannot be read to stand in for other texts", szFileName);
        return false;
    }
    english.bRead = true;
    return true;
}

/** True when the text takes exactly the printf arguments the game passes with the message. */
bool takesItsArguments(uint32_t nIndex, const char *lpszText) {
    char szFound[16];
    return lpszText && GApp::readPlaceholders(lpszText, szFound, sizeof(szFound)) &&
           strcmp(szFound, GApp::getPlaceholders(GApp::kFirstMessage + nIndex)) == 0;
}

/** Copies a text behind the texts already in the buffer; null when it does not fit. */
const char *appendText(GLanguageFile::TextTable &table, const char *lpszText) {
    const int32_t nLength = static_cast<int32_t>(strlen(lpszText)) + 1;
    if (nLength > table.nBufferSize - table.nUsed)
        return nullptr;
    char *lpszCopy = table.lpBuffer + table.nUsed;
    memcpy(lpszCopy, lpszText, static_cast<size_t>(nLength));
    table.nUsed += nLength;
    return lpszCopy;
}

/** Texts that the game uses as printf formats must take the arguments it passes: one that does
 *  not is replaced by the English text of its message (or dropped when that is no better).
 *  Texts the game never formats are shown as they are, so a "%" in them is plain text. */
void replaceBadFormats(GLanguageFile::TextTable &table, const char *lpszFileName) {
    std::unique_ptr<EnglishTexts> lpEnglish;
    const bool bEnglish = strcmp(GApp::_szLangName, kFallbackLanguage) == 0;
    for (uint32_t i = 0; i < GApp::kMessageCount; i++) {
        const char *lpszText = table.lpszTexts[i];
        if (!lpszText || !*GApp::getPlaceholders(GApp::kFirstMessage + i) || takesItsArguments(i, lpszText))
            continue;
        const char *lpszStandIn = nullptr;
        if (!bEnglish) {
            if (!lpEnglish) {
                lpEnglish = std::make_unique<EnglishTexts>();
                readEnglish(*lpEnglish);
            }
            if (lpEnglish->bRead && takesItsArguments(i, lpEnglish->lpszTexts[i]))
                lpszStandIn = appendText(table, lpEnglish->lpszTexts[i]);
        }
        KQRN::logMessage("Game: text of '%s' in '%s' does not take the arguments the game passes (\"%s\"); %s",
                         GApp::_lpszIdTable[i], lpszFileName, GApp::getPlaceholders(GApp::kFirstMessage + i),
                         lpszStandIn ? "the English text stands in" : "the text is left out");
        table.lpszTexts[i] = lpszStandIn;
    }
}

} // namespace

void GApp::setLanguage(const char *lpszName) {
    char szFileName[300];
    KResource file;
    const bool bPlain = isPlainName(lpszName);
    snprintf(_szLangName, sizeof(_szLangName), "%s", bPlain ? lpszName : kFallbackLanguage);
    bool bOpen = bPlain && openLanguageFile(file, _szLangName, szFileName, sizeof(szFileName));
    if (!bOpen && (!bPlain || strcmp(_szLangName, kFallbackLanguage) != 0)) {
        // Only English ships with every build: another language without its file falls back.
        KQRN::logMessage("Game: no language file for '%s', using %s", lpszName ? lpszName : "", kFallbackLanguage);
        snprintf(_szLangName, sizeof(_szLangName), "%s", kFallbackLanguage);
        bOpen = openLanguageFile(file, _szLangName, szFileName, sizeof(szFileName));
    }
    if (!bOpen) {
        KDebug::info("Missing language file: %s", szFileName);
        KDebug::terminate(KDebug::kFailureStatus);
    }

    int32_t nSize = 0;
    uint32_t nFailure = 0;
    std::unique_ptr<char[]> lpData = readWhole(file, szFileName, nSize, nFailure);
    file.close();
    if (!lpData)
        KDebug::abort(nFailure, szFileName);
    for (const char *&lpszText : _lpszGameText)
        lpszText = nullptr;
    GLanguageFile::TextTable table = {_lpszGameText, _szGameTextBuf, kTextBufferSize, 0};
    const GLanguageFile::Result result = GLanguageFile::parse(lpData.get(), nSize, table);
    if (result.stop == GLanguageFile::Stop::kUnknownName) {
        KDebug::info("Unknown string: %s (%s). Last good: %s", result.szName, _szLangName, result.szLastGood);
        KDebug::terminate(KDebug::kFailureStatus);
    }
    if (result.stop == GLanguageFile::Stop::kDuplicateName) {
        KDebug::info("Duplicate string: %s (%s)", result.szName, _szLangName);
        KDebug::terminate(KDebug::kFailureStatus);
    }
    replaceBadFormats(table, szFileName);
}
