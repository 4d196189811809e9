// Loading a language file ("data/<language>.lng") into the message table.
//
// Format: UTF-8, an optional byte-order mark, then entries "[NAME]" followed by their text up to
// the next "[" or the end of the file. Tabs right after "]" are skipped; inside a text CR and LF
// are dropped and "^" is a line break; trailing spaces and tabs are trimmed.

#include "GApp.h"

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
constexpr int32_t kMaxNameLength = 255;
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

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/** Opens data/<language>.lng; the file name goes to lpszFileName. */
bool openLanguageFile(KResource &file, const char *lpszLanguage, char *lpszFileName, size_t nFileNameSize) {
    snprintf(lpszFileName, nFileNameSize, "%s.lng", lpszLanguage);
    char szRelative[320];
    snprintf(szRelative, sizeof(szRelative), "data/%s", lpszFileName);
    return file.open(KMiscTools::makeFilePath(szRelative)) == K_RES_OK;
}

/** Reads the whole file into a zero-ended buffer; ends the program when it is empty or unreadable. */
std::unique_ptr<char[]> readWhole(KResource &file, const char *lpszFileName, int32_t &nSize) {
    nSize = 0;
    if (file.seek(K_RES_END, 0) != K_RES_OK || file.tell(nSize) != K_RES_OK || file.seek(K_RES_BEGIN, 0) != K_RES_OK ||
        nSize <= 0)
        KDebug::abort(1000, lpszFileName);
    if (nSize > kMaxFileSize) {
        KQRN::logMessage("Game: language file '%s' is too large (%d bytes)", lpszFileName, nSize);
        KDebug::abort(1001, lpszFileName);
    }
    std::unique_ptr<char[]> lpBuffer(new char[static_cast<size_t>(nSize) + 1]());
    if (file.read(lpBuffer.get(), static_cast<uint32_t>(nSize)) != K_RES_OK)
        KDebug::abort(1000, lpszFileName);
    return lpBuffer;
}

int32_t findId(const char *lpszName) {
    if (!*lpszName)
        return -1; // the unnamed ids are never matched
    for (int32_t i = 0; GApp::_lpszIdTable[i]; i++) {
        if (strcmp(GApp::_lpszIdTable[i], lpszName) == 0)
            return i;
    }
    return -1;
}

/** Parses the entries of a language file into the message table. */
class GLanguageParser {
public:
    GLanguageParser(const char *lpszData, int32_t nSize) : _lpCur(lpszData), _lpEnd(lpszData + nSize) {}

    void parse() {
        static const unsigned char bom[3] = {0xEF, 0xBB, 0xBF};
        if (_lpEnd - _lpCur >= 3 && memcmp(_lpCur, bom, 3) == 0)
            _lpCur += 3;
        while (true) {
            while (_lpCur < _lpEnd && isBlank(*_lpCur))
                _lpCur++;
            if (_lpCur >= _lpEnd)
                return;
            char szName[kMaxNameLength + 1];
            readName(szName);
            const int32_t nIndex = findId(szName);
            if (nIndex < 0) {
                KDebug::info("Unknown string: %s (%s). Last good: %s", szName, GApp::_szLangName, _szLastGood);
                KDebug::terminate(KDebug::kFailureStatus);
            }
            if (GApp::_lpszGameText[nIndex]) {
                KDebug::info("Duplicate string: %s (%s)", szName, GApp::_szLangName);
                KDebug::terminate(KDebug::kFailureStatus);
            }
            GApp::_lpszGameText[nIndex] = readText();
            snprintf(_szLastGood, sizeof(_szLastGood), "%s", szName);
        }
    }

private:
    /** "[" NAME "]": a missing "[", a line break or the end of the file inside the name and an
     *  overlong name are reported; the name is cut at 255 characters. */
    void readName(char *lpszName) {
        KAssert(*_lpCur == '[');
        _lpCur++;
        int32_t nLength = 0;
        while (_lpCur < _lpEnd && *_lpCur != ']' && *_lpCur != '\n' && *_lpCur != '\r') {
            if (nLength < kMaxNameLength)
                lpszName[nLength++] = *_lpCur;
            else if (nLength == kMaxNameLength)
                KAssert(nLength < kMaxNameLength);
            _lpCur++;
        }
        lpszName[nLength] = 0;
        KAssert(_lpCur < _lpEnd && *_lpCur == ']');
        if (_lpCur < _lpEnd)
            _lpCur++;
        while (_lpCur < _lpEnd && *_lpCur == '\t')
            _lpCur++;
    }

    /** Copies one text into the text buffer and returns it. */
    const char *readText() {
        static char s_szEmpty[1] = {0};
        KAssert(_lpCur < _lpEnd && *_lpCur != '[');
        if (_nOut >= GApp::kTextBufferSize) {
            // No room even for the terminator: the text stays empty.
            KAssert(_nOut < GApp::kTextBufferSize);
            while (_lpCur < _lpEnd && *_lpCur != '[')
                _lpCur++;
            return s_szEmpty;
        }
        char *lpszText = GApp::_szGameTextBuf + _nOut;
        bool bOverflowReported = false;
        for (; _lpCur < _lpEnd && *_lpCur != '['; _lpCur++) {
            const char c = *_lpCur;
            if (c == '\r' || c == '\n')
                continue;
            if (_nOut >= GApp::kTextBufferSize - 1) {
                if (!bOverflowReported)
                    KAssert(_nOut < GApp::kTextBufferSize - 1);
                bOverflowReported = true;
                continue;
            }
            GApp::_szGameTextBuf[_nOut++] = c == '^' ? '\n' : c;
        }
        while (GApp::_szGameTextBuf + _nOut > lpszText &&
               (GApp::_szGameTextBuf[_nOut - 1] == ' ' || GApp::_szGameTextBuf[_nOut - 1] == '\t'))
            _nOut--;
        GApp::_szGameTextBuf[_nOut++] = 0;
        return lpszText;
    }

    const char *_lpCur;
    const char *_lpEnd;
    int32_t _nOut = 0;
    char _szLastGood[kMaxNameLength + 1] = {};
};

/** Stops the program when a text's printf conversions differ from what the game passes with it. */
void checkPlaceholders(const char *lpszFileName) {
    for (uint32_t i = 0; i < GApp::kMessageCount; i++) {
        const char *lpszText = GApp::_lpszGameText[i];
        if (!lpszText)
            continue;
        char szFound[16];
        const char *lpszExpected = GApp::getPlaceholders(GApp::kFirstMessage + i);
        if (!GApp::readPlaceholders(lpszText, szFound, sizeof(szFound)) || strcmp(szFound, lpszExpected) != 0) {
            KQRN::logMessage("Game: text of '%s' in '%s' does not take the arguments the game passes (\"%s\")",
                             GApp::_lpszIdTable[i], lpszFileName, lpszExpected);
            KDebug::abort(1001, lpszFileName);
        }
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
    std::unique_ptr<char[]> lpData = readWhole(file, szFileName, nSize);
    file.close();
    for (const char *&lpszText : _lpszGameText)
        lpszText = nullptr;
    GLanguageParser(lpData.get(), nSize).parse();
    checkPlaceholders(szFileName);
}
