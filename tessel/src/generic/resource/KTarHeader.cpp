// Tar header fields: octal numbers confined to their field, the checksum and the magic, so that
// a file which is no tar is recognised before anything is listed from it.

#include "KTarHeader.h"

#include <cstdio>
#include <cstring>

bool KTarHeader::parseOctal(const unsigned char *lpField, size_t nWidth, int64_t &nValue) {
    size_t i = 0;
    while (i < nWidth && lpField[i] == ' ')
        i++;
    bool bNegative = false;
    if (i < nWidth && (lpField[i] == '-' || lpField[i] == '+'))
        bNegative = lpField[i++] == '-';
    size_t nDigits = 0;
    int64_t nResult = 0;
    for (; i < nWidth && lpField[i] >= '0' && lpField[i] <= '7'; i++, nDigits++) {
        nResult = nResult * 8 + (lpField[i] - '0');
        if (nResult > INT32_MAX)
            return false;
    }
    // The number must end inside the field, with a NUL or a blank.
    if (nDigits == 0 || i >= nWidth || (lpField[i] != '\0' && lpField[i] != ' '))
        return false;
    nValue = bNegative ? -nResult : nResult;
    return true;
}

KTarHeader::Kind KTarHeader::classify(const unsigned char *lpBlock) {
    uint32_t nUnsigned = 0;
    int32_t nSigned = 0;
    bool bAllZero = true;
    for (size_t i = 0; i < kBlockSize; i++) {
        unsigned char c = (i >= kChecksum && i < kChecksum + kChecksumWidth) ? ' ' : lpBlock[i];
        bAllZero = bAllZero && lpBlock[i] == 0;
        nUnsigned += c;
        nSigned += static_cast<signed char>(c);
    }
    if (bAllZero)
        return Kind::kZero;
    int64_t nStored = 0;
    if (!parseOctal(lpBlock + kChecksum, kChecksumWidth, nStored))
        return Kind::kInvalid;
    // Old writers summed signed bytes; both sums are accepted.
    if (nStored != nUnsigned && nStored != nSigned)
        return Kind::kInvalid;
    if (memcmp(lpBlock + kMagic, "ustar", 5) != 0)
        return Kind::kInvalid;
    return Kind::kValid;
}

bool KTarHeader::hasPosixMagic(const unsigned char *lpBlock) {
    return memcmp(lpBlock + kMagic, "ustar", 6) == 0;
}

void KTarHeader::entryName(const unsigned char *lpBlock, char *lpszOut, size_t nOutSize) {
    char szName[kNameWidth];
    memcpy(szName, lpBlock + kName, kNameWidth - 1);
    szName[kNameWidth - 1] = '\0';

    char szPrefix[kPrefixWidth + 1] = {};
    if (hasPosixMagic(lpBlock))
        memcpy(szPrefix, lpBlock + kPrefix, kPrefixWidth);
    if (szPrefix[0])
        snprintf(lpszOut, nOutSize, "%s/%s", szPrefix, szName);
    else
        snprintf(lpszOut, nOutSize, "%s", szName);
}
