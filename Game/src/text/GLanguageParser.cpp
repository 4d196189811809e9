// Reading the entries of a language file into a text table.

#include "GLanguageParser.h"

#include "GApp.h"
#include "KSysDebug.h"

#include <cstdio>
#include <cstring>

namespace {

using GLanguageFile::kMaxNameLength;

// Turns the bytes of a language file into table entries in one forward pass. For each entry
// readName takes the bracketed name, findId turns it into a table index and readText copies the
// text behind the earlier ones in the table's buffer. The pass ends at the first unknown or
// repeated name, and the entries stored before it stay in the table. The caller must hand in a
// table of null texts, because a filled slot counts as a repeated name.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Returns the id minus 1000, so the name of id 1005 gives 5. Gaps hold "" and not null, so only
// the table's last entry ends the loop.
int32_t findId(const char *lpszName) {
    if (!*lpszName)
        return -1; // the unnamed ids are never matched
    for (int32_t i = 0; GApp::_lpszIdTable[i]; i++) {
        if (strcmp(GApp::_lpszIdTable[i], lpszName) == 0)
            return i;
    }
    return -1;
}

class Parser {
public:
    Parser(const char *lpData, int32_t nSize, GLanguageFile::TextTable &table)
        : _lpCur(lpData), _lpEnd(lpData + nSize), _table(table) {}

    GLanguageFile::Result parse() {
        GLanguageFile::Result result;
        static const unsigned char bom[3] = {0xEF, 0xBB, 0xBF};
        if (_lpEnd - _lpCur >= 3 && memcmp(_lpCur, bom, 3) == 0)
            _lpCur += 3;
        while (true) {
            while (_lpCur < _lpEnd && isBlank(*_lpCur))
                _lpCur++;
            if (_lpCur >= _lpEnd)
                return result;
            readName(result.szName);
            const int32_t nIndex = findId(result.szName);
            if (nIndex < 0) {
                result.stop = GLanguageFile::Stop::kUnknownName;
                return result;
            }
            // readText returns a non-null pointer even for an empty text, so a name whose first
            // text was empty is still caught here.
            if (_table.lpszTexts[nIndex]) {
                result.stop = GLanguageFile::Stop::kDuplicateName;
                return result;
            }
            _table.lpszTexts[nIndex] = readText();
            snprintf(result.szLastGood, sizeof(result.szLastGood), "%s", result.szName);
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
        // Only tabs are skipped: spaces after the name belong to the text.
        while (_lpCur < _lpEnd && *_lpCur == '\t')
            _lpCur++;
    }

    /** Copies one text into the buffer and returns it. */
    const char *readText() {
        static char s_szEmpty[1] = {0};
        KAssert(_lpCur < _lpEnd && *_lpCur != '[');
        char *lpBuffer = _table.lpBuffer;
        int32_t &nOut = _table.nUsed;
        if (nOut >= _table.nBufferSize) {
            // No room even for the terminator: the text stays empty.
            KAssert(nOut < _table.nBufferSize);
            while (_lpCur < _lpEnd && *_lpCur != '[')
                _lpCur++;
            return s_szEmpty;
        }
        char *lpszText = lpBuffer + nOut;
        bool bOverflowReported = false;
        for (; _lpCur < _lpEnd && *_lpCur != '['; _lpCur++) {
            const char c = *_lpCur;
            if (c == '\r' || c == '\n')
                continue;
            // The last byte is kept for the terminator: with 65536 bytes, characters go up to
            // index 65534. The rest of a text that is too long is still consumed, so that the next
            // entry starts at its "[".
            if (nOut >= _table.nBufferSize - 1) {
                if (!bOverflowReported)
                    KAssert(nOut < _table.nBufferSize - 1);
                bOverflowReported = true;
                continue;
            }
            lpBuffer[nOut++] = c == '^' ? '\n' : c;
        }
        // "AB^C " followed by a line break is stored as "AB", a line break and "C"; a break made
        // from '^' is not trimmed.
        while (lpBuffer + nOut > lpszText && (lpBuffer[nOut - 1] == ' ' || lpBuffer[nOut - 1] == '\t'))
            nOut--;
        lpBuffer[nOut++] = 0;
        return lpszText;
    }

    const char *_lpCur;
    const char *_lpEnd;
    GLanguageFile::TextTable &_table;
};

} // namespace

GLanguageFile::Result GLanguageFile::parse(const char *lpData, int32_t nSize, TextTable &table) {
    return Parser(lpData, nSize, table).parse();
}
