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
std::unique_ptr<char[]> readWhole(KResource &file, int32_t &nSize, uint32_t &nFailure) {
    nSize = 0;
    nFailure = G_MSG_ERR_FILE;
    if (file.seek(K_RES_END, 0) != K_RES_OK || file.tell(nSize) != K_RES_OK || file.seek(K_RES_BEGIN, 0) != K_RES_OK ||
        nSize <= 0)
        return nullptr;
    if (nSize > kMaxFileSize) {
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
    std::unique_ptr<char[]> lpData = readWhole(file, nSize, nFailure);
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

/** What reading one language file into the game's table gave. */
struct Loaded {
    bool bOpened = false;
    /** The error box's message when the file could not be read whole; 0 when it was read. */
    uint32_t nReadFailure = 0;
    GLanguageFile::Result parsed;
    GLanguageFile::TextTable table = {GApp::_lpszGameText, GApp::_szGameTextBuf, GApp::kTextBufferSize, 0};

    bool isGood() const { return bOpened && !nReadFailure && parsed.stop == GLanguageFile::Stop::kNone; }
};

/** Opens data/<language>.lng (its name goes to lpszFileName) and reads its texts into the
 *  game's table, which starts out empty. */
Loaded loadFile(const char *lpszLanguage, char *lpszFileName, size_t nFileNameSize) {
    Loaded loaded;
    KResource file;
    loaded.bOpened = openLanguageFile(file, lpszLanguage, lpszFileName, nFileNameSize);
    if (!loaded.bOpened)
        return loaded;
    int32_t nSize = 0;
    std::unique_ptr<char[]> lpData = readWhole(file, nSize, loaded.nReadFailure);
    file.close();
    if (!lpData)
        return loaded;
    loaded.nReadFailure = 0;
    for (const char *&lpszText : GApp::_lpszGameText)
        lpszText = nullptr;
    loaded.parsed = GLanguageFile::parse(lpData.get(), nSize, loaded.table);
    return loaded;
}

/** The one log line that says why a language other than English gave way to it. */
void logFallback(const char *lpszLanguage, const char *lpszFileName, const Loaded &loaded) {
    if (!loaded.bOpened) {
        KQRN::logMessage("Game: no language file for '%s', using %s", lpszLanguage, kFallbackLanguage);
    } else if (loaded.nReadFailure) {
        KQRN::logMessage("Game: language file '%s' %s, using %s", lpszFileName,
                         loaded.nReadFailure == G_MSG_ERR_CONTENTS ? "is too large" : "is empty or cannot be read",
                         kFallbackLanguage);
    } else {
        KQRN::logMessage("Game: language file '%s' is damaged (%s string '%s'), using %s", lpszFileName,
                         loaded.parsed.stop == GLanguageFile::Stop::kUnknownName ? "unknown" : "repeated",
                         loaded.parsed.szName, kFallbackLanguage);
    }
}

} // namespace

void GApp::setLanguage(const char *lpszName) {
    char szFileName[300];
    const bool bPlain = isPlainName(lpszName);
    if (bPlain && strcmp(lpszName, kFallbackLanguage) != 0) {
        snprintf(_szLangName, sizeof(_szLangName), "%s", lpszName);
        Loaded loaded = loadFile(_szLangName, szFileName, sizeof(szFileName));
        if (loaded.isGood()) {
            replaceBadFormats(loaded.table, szFileName);
            return;
        }
        // Only English ships with every build and is read the way the game stops on: any other
        // language that cannot be had gives way to it.
        logFallback(lpszName, szFileName, loaded);
    } else if (!bPlain) {
        KQRN::logMessage("Game: no language file for '%s', using %s", lpszName ? lpszName : "", kFallbackLanguage);
    }

    snprintf(_szLangName, sizeof(_szLangName), "%s", kFallbackLanguage);
    Loaded loaded = loadFile(_szLangName, szFileName, sizeof(szFileName));
    if (!loaded.bOpened) {
        KDebug::info("Missing language file: %s", szFileName);
        KDebug::terminate(KDebug::kFailureStatus);
    }
    if (loaded.nReadFailure) {
        if (loaded.nReadFailure == G_MSG_ERR_CONTENTS)
            KQRN::logMessage("Game: language file '%s' is too large", szFileName);
        KDebug::abort(loaded.nReadFailure, szFileName);
    }
    if (loaded.parsed.stop == GLanguageFile::Stop::kUnknownName) {
        KDebug::info("Unknown string: %s (%s). Last good: %s", loaded.parsed.szName, _szLangName,
                     loaded.parsed.szLastGood);
        KDebug::terminate(KDebug::kFailureStatus);
    }
    if (loaded.parsed.stop == GLanguageFile::Stop::kDuplicateName) {
        KDebug::info("Duplicate string: %s (%s)", loaded.parsed.szName, _szLangName);
        KDebug::terminate(KDebug::kFailureStatus);
    }
    replaceBadFormats(loaded.table, szFileName);
}
