#pragma once
// What the level file's section readers share: strings of at most 255 characters, and the
// check that a file holds no numbered section beyond what the level has room for.

#include "KIniReader.h"

#include <cstdint>

namespace GLevelIni {

/** A key's text, "" when missing. */
struct Text {
    char sz[256] = {};
    Text(KIniReader *lpReader, const char *lpszSection, const char *lpszKey) {
        lpReader->getString(lpszSection, lpszKey, sz, sizeof(sz));
    }
    bool isEmpty() const { return sz[0] == '\0'; }
};

/** True when a section named with the format from nFirst up to 99 holds the key that makes such
 *  a section count: more sections than the level has room for, which is bad content rather than
 *  something to drop. */
bool hasSectionBeyond(KIniReader *lpReader, const char *lpszFormat, int32_t nFirst, const char *lpszKey);

} // namespace GLevelIni
