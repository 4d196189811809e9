// Shared reading of the level file's sections.

#include "GLevelIni.h"

#include "KQRN.h"

#include <cstdarg>
#include <cstdio>

namespace GLevelIni {

// The detail is formatted first, into 320 bytes, so longer text is cut short. A null file name
// logs as empty; the section name has no such fallback.
void logSection(const char *lpszFile, const char *lpszSection, const char *lpszFormat, ...) {
    char szWhat[320];
    va_list args;
    va_start(args, lpszFormat);
    vsnprintf(szWhat, sizeof(szWhat), lpszFormat, args);
    va_end(args);
    KQRN::logMessage("%s %s, section [%s]: %s", kLogPrefix, lpszFile ? lpszFile : "", lpszSection, szWhat);
}

void logSectionsBeyond(KIniReader *lpReader, const char *lpszFile, const char *lpszFormat, int32_t nFirst,
                       const char *lpszKey) {
    // A gap in the numbering does not end the scan. With nFirst 9, sections 9 to 99 are probed and
    // the message gives 8 as the limit.
    for (int32_t i = nFirst; i <= 99; i++) {
        char szSection[32], szValue[4];
        snprintf(szSection, sizeof(szSection), lpszFormat, i);
        if (lpReader->getString(szSection, lpszKey, szValue, sizeof(szValue)) && szValue[0] != '\0')
            logSection(lpszFile, szSection, "the level holds %d such sections at most; ignored", nFirst - 1);
    }
}

} // namespace GLevelIni
