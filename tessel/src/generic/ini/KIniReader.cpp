// The ini reader: loading, indexing the section headers, and answering key questions.

#include "KIniReader.h"

#include "KQRN.h"
#include "KResource.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

template <class C> C *skipLineEnds(C *lpCur) {
    while (isLineEnd(*lpCur))
        lpCur++;
    return lpCur;
}

template <class C> C *lineEnd(C *lpCur) {
    while (*lpCur && !isLineEnd(*lpCur))
        lpCur++;
    return lpCur;
}

/** The "]" closing a header that starts at lpLine, on the same line; null when the line is no header. */
char *headerClose(char *lpLine) {
    if (*lpLine != '[')
        return nullptr;
    for (char *lpCur = lpLine + 1; *lpCur && !isLineEnd(*lpCur); lpCur++) {
        if (*lpCur == ']')
            return lpCur;
    }
    return nullptr;
}

/** The 1-based line number of a position in the text; CR, LF and CRLF each end one line. */
int lineNumber(const char *lpszText, const char *lpPos) {
    int nLine = 1;
    for (const char *lpCur = lpszText; lpCur < lpPos; lpCur++) {
        if (*lpCur == '\n' || (*lpCur == '\r' && lpCur[1] != '\n'))
            nLine++;
    }
    return nLine;
}

/** Reads a decimal number like atol: blanks, a sign, digits; saturated to 32 bits. */
int32_t parseDecimal(const char *lpszText) {
    while (isspace(static_cast<unsigned char>(*lpszText)))
        lpszText++;
    bool bNegative = *lpszText == '-';
    if (*lpszText == '-' || *lpszText == '+')
        lpszText++;
    int64_t nValue = 0;
    while (*lpszText >= '0' && *lpszText <= '9') {
        nValue = nValue * 10 + (*lpszText++ - '0');
        if (nValue > static_cast<int64_t>(INT32_MAX) + 1)
            nValue = static_cast<int64_t>(INT32_MAX) + 1;
    }
    if (bNegative)
        nValue = -nValue;
    if (nValue > INT32_MAX)
        nValue = INT32_MAX;
    return static_cast<int32_t>(nValue);
}

} // namespace

KIniReader::~KIniReader() {
    freeIni();
}

void KIniReader::freeIni() {
    delete[] _lpszText;
    delete[] _lpSectionName;
    delete[] _lpSectionBody;
    _lpszText = nullptr;
    _lpSectionName = nullptr;
    _lpSectionBody = nullptr;
    _nSections = 0;
}

bool KIniReader::setIni(const char *lpszFileName) {
    freeIni();
    KResource file;
    if (file.open(lpszFileName, K_RES_READ) != K_RES_OK)
        return false;
    int32_t nSize = 0;
    if (file.seek(K_RES_END, 0) != K_RES_OK || file.tell(nSize) != K_RES_OK || nSize <= 0 ||
        file.seek(K_RES_BEGIN, 0) != K_RES_OK)
        return false;

    char *lpszText = new (std::nothrow) char[static_cast<uint32_t>(nSize) + 1];
    if (!lpszText)
        return false;
    if (file.read(lpszText, static_cast<uint32_t>(nSize)) != K_RES_OK) {
        delete[] lpszText;
        return false;
    }
    lpszText[nSize] = '\0';
    _lpszText = lpszText;
    parse(lpszFileName);
    return true;
}

void KIniReader::parse(const char *lpszFileName) {
    // First pass: count the headers, so the index arrays are allocated once.
    int32_t nCount = 0;
    int32_t nStray = 0;
    const char *lpFirstStray = nullptr;
    for (char *lpLine = _lpszText; *lpLine;) {
        lpLine = skipLineEnds(lpLine);
        if (!*lpLine)
            break;
        if (headerClose(lpLine)) {
            nCount++;
        } else if (*lpLine == '[' && nStray++ == 0) {
            lpFirstStray = lpLine;
        }
        lpLine = lineEnd(lpLine);
    }
    if (nStray > 0)
        KQRN::logMessage("Ini: '%s' line %d: '[' without ']' is no section header and ends the section above "
                         "(%d such lines)",
                         lpszFileName ? lpszFileName : "", lineNumber(_lpszText, lpFirstStray), static_cast<int>(nStray));

    _lpSectionName = new char *[nCount];
    _lpSectionBody = new char *[nCount];
    _nSections = 0;

    // Second pass: terminate each name in place; the "[" of each header becomes the terminator
    // that ends the previous section's body.
    for (char *lpLine = _lpszText; *lpLine && _nSections < nCount;) {
        lpLine = skipLineEnds(lpLine);
        if (!*lpLine)
            break;
        char *lpClose = headerClose(lpLine);
        if (!lpClose) {
            lpLine = lineEnd(lpLine);
            continue;
        }
        *lpLine = '\0';
        *lpClose = '\0';
        _lpSectionName[_nSections] = lpLine + 1;
        char *lpBody = skipLineEnds(lineEnd(lpClose + 1));
        _lpSectionBody[_nSections] = lpBody;
        _nSections++;
        lpLine = lpBody;
    }
}

const char *KIniReader::findSection(const char *lpszSection) const {
    const char *lpBody = nullptr;
    for (int32_t i = 0; i < _nSections; i++) {
        if (strcmp(_lpSectionName[i], lpszSection) == 0)
            lpBody = _lpSectionBody[i];
    }
    return lpBody;
}

bool KIniReader::getString(const char *lpszSection, const char *lpszKey, char *lpszBuffer, uint32_t nBufferSize) {
    if (!lpszBuffer || nBufferSize == 0 || !_lpszText)
        return false;
    lpszBuffer[0] = '\0';
    if (!lpszSection || !lpszKey || _nSections == 0)
        return false;
    const char *lpLine = findSection(lpszSection);
    if (!lpLine)
        return false;

    // A key too long for the pattern would match on its cut form: it is never found.
    int nPattern = snprintf(_szScratch, sizeof(_szScratch), "%s=", lpszKey);
    if (nPattern < 0 || static_cast<size_t>(nPattern) >= sizeof(_szScratch))
        return false;

    // The body runs to the terminator written over the next header's "[", or to a stray line
    // that starts with "[" without being a header.
    while (*lpLine && *lpLine != '[') {
        if (strncmp(lpLine, _szScratch, static_cast<size_t>(nPattern)) == 0) {
            const char *lpValue = lpLine + nPattern;
            size_t nLength = static_cast<size_t>(lineEnd(lpValue) - lpValue);
            if (nLength > nBufferSize - 1)
                nLength = nBufferSize - 1;
            memcpy(lpszBuffer, lpValue, nLength);
            lpszBuffer[nLength] = '\0';
            return true;
        }
        lpLine = skipLineEnds(lineEnd(lpLine));
    }
    return false;
}

int32_t KIniReader::getValue(const char *lpszSection, const char *lpszKey, int32_t nDefault) {
    char szValue[256];
    if (!getString(lpszSection, lpszKey, szValue, sizeof(szValue)))
        return nDefault;
    return parseDecimal(szValue);
}
