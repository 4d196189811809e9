// Shared reading of the level file's sections.

#include "GLevelIni.h"

#include <cstdio>

namespace GLevelIni {

bool hasSectionBeyond(KIniReader *lpReader, const char *lpszFormat, int32_t nFirst, const char *lpszKey) {
    for (int32_t i = nFirst; i <= 99; i++) {
        char szSection[32], szValue[4];
        snprintf(szSection, sizeof(szSection), lpszFormat, i);
        if (lpReader->getString(szSection, lpszKey, szValue, sizeof(szValue)) && szValue[0] != '\0')
            return true;
    }
    return false;
}

} // namespace GLevelIni
