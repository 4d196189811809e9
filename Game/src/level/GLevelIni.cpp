// Shared reading of the level file's sections.

#include "GLevelIni.h"

#include <cstdio>

namespace GLevelIni {

bool hasSectionBeyond(KIniReader *lpReader, const char *lpszFormat, int32_t nFirst, const char *const *lpszKeys,
                      int32_t nKeys) {
    for (int32_t i = nFirst; i <= 99; i++) {
        char szSection[32];
        snprintf(szSection, sizeof(szSection), lpszFormat, i);
        for (int32_t k = 0; k < nKeys; k++) {
            char szValue[4];
            if (lpReader->getString(szSection, lpszKeys[k], szValue, sizeof(szValue)))
                return true;
        }
    }
    return false;
}

} // namespace GLevelIni
